// The per-scene game manager: every menu and game scene carries one on the object tagged
// "GameManager" (with a DataSaver). All scene changes go through it, at once or after a delay
// with the button sound; it quits the program and forwards the music and effects switches of the
// settings screen and the pause popup to the audio player. It does not survive scene loads:
// `instance` is overwritten by each new scene's manager.
#pragma once

#include <string>

#include "game/audio/AudioType.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameManager : public Component {
  WH_COMPONENT(GameManager)
 public:
  // The most recently created manager; null once it is destroyed and no newer one exists.
  static inline GameManager* instance = nullptr;

  // The active scene's name, recorded when the scene starts and by GetScene.
  std::string sceneName;
  // Default delay of a load asked for through `instance` (the no-internet panel); not scene data.
  float waitTime = 3.0f;
  // The switches as the audio settings file held them when the scene started.
  bool playMusic = false;
  bool playSfx = false;

  // Loads the scene at the end of this frame. A name the build does not contain logs an error
  // and the current scene stays.
  void LoadScene(const std::string& sceneName);
  // Button sound now, then the load after `_delay` seconds of game time. Nothing guards against
  // repeats: every call plays the sound and starts its own wait; the first to finish loads.
  void LoadScene_Delay(const std::string& name, float _delay);
  // Button sound, then after 1 s of game time a clean quit of the program.
  void ExitApplication();
  std::string GetScene();
  // True: the audio player's menu music starts (again); false: it stops.
  void PlayMusic(bool _playMusic);
  // Sets the audio player's effects switch, nothing else; `_sfx` plays no part.
  void PlaySfx(bool _playSfx);
  void PlaySfx(AudioType _sfx, bool _playSfx);
  void Save_AudioData(bool _playMusic, bool _playSfx);
  void HideBannerAd();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sequence LoadSceneEnum(std::string name, float delay);
  Sequence ExitApplicationEnum();
  void PlayButtonSound();
  // Registered as GetScene: bindable operations return nothing.
  void GetSceneOperation() { GetScene(); }
};
