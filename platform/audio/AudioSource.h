// A player of one clip at a time with its own volume, attached to an object. It speaks to the
// current backend (Audio.h) through a voice it takes on first use; every Play, Stop and volume
// change is also written to the audio recording when that is on.
#pragma once

#include <memory>

#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioClip.h"

enum class AudioCall;

class AudioSource : public Component {
  WH_COMPONENT(AudioSource)
 public:
  ~AudioSource() override;

  // What the next Play starts; changing it does not touch a sound already playing.
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  // Starts the clip when the scene starts (Start).
  bool playOnAwake = false;
  // This source's share of the mix (0..1), applied on top of volume, which fades move: the
  // sources that can sound together are staged so that their sum stays below full scale.
  float mixGain = 1;

  float volume() const { return _volume; }
  // Clamped to 0..1; applies at once, also to a sound already playing.
  void SetVolume(float volume);
  // Starts clip from its beginning (a sound already playing is cut). Without a clip, stops.
  void Play();
  void Stop();
  // True while a started clip has not ended (a looping one until Stop).
  bool isPlaying() const;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  int Voice();
  void Write(AudioCall call, const std::string& clipName);
  float _volume = 1;
  int _voice = -1;
  uint32_t _generation = 0;
};
