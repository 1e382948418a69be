// The one entry point through which screens ask for sounds. It knows which requests fade (music)
// and which do not (effects), and holds the effects switch: while it is off (as it is at start),
// effect requests are dropped before they reach the controller. It lives on an object that
// survives scene loads; a copy brought by a later scene removes itself with its whole object.
#pragma once

#include "game/audio/AudioType.h"
#include "platform/assets/ComponentRegistry.h"

class AudioPlayer : public Component {
  WH_COMPONENT(AudioPlayer)
 public:
  // The live audio player; null before the first one is created.
  static AudioPlayer* instance;

  void PlayMenuMusic();
  void StopMenuMusic();
  void PlayGameMusic();
  void StopGameMusic();
  // Only while effects are on: plays audioType, no fade, no delay.
  void PlayMenuSFX(AudioType audioType);
  // Only while effects are on: plays Game_SFX whatever the argument names.
  void PlayGameSFX(AudioType audioType);
  void Play_SFX();
  void Stop_SFX();

  // True after a music start, false after a music stop.
  bool playMusic() const { return _playMusic; }
  bool isPlaying() const { return _isPlaying; }
  bool playSfx() const { return _playSfx; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _playMusic = false;
  bool _isPlaying = false;
  bool _playSfx = false;
};
