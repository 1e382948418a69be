// The backend with no device. It implements the whole voice state (clip, volume, loop, playing)
// so that game logic behaves as with sound: a non-looping clip stops playing once its length has
// passed in game time (Time::time()). It produces no samples.
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

class AudioBackendSilent : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  int CreateVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

 private:
  struct Voice {
    bool used = false;
    bool playing = false;
    bool loop = false;
    float volume = 1;
    float length = 0;
    double startTime = 0;
  };
  Voice* Find(int voice);
  std::vector<Voice> _voices;
};
