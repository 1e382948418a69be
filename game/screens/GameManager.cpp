#include "game/screens/GameManager.h"

#include "game/ads/AdManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/progress/DataManager.h"
#include "platform/assets/ClassFields.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

WH_REGISTER_COMPONENT(GameManager) {
  type.Field("sceneName", &GameManager::sceneName)
      .Field("playMusic", &GameManager::playMusic)
      .Field("playSfx", &GameManager::playSfx)
      .Operation("ExitApplication", &GameManager::ExitApplication)
      .Operation("HideBannerAd", &GameManager::HideBannerAd)
      .Operation("GetScene", &GameManager::GetSceneOperation);
}

static const bool kClassFields =
    ClassFields::Add("GameManager.instance", [] { return ClassFields::PathOf(GameManager::instance); });

void GameManager::Awake() { instance = this; }

// Only records the saved switches; nothing here applies them to the audio player.
void GameManager::Start() {
  sceneName = SceneManager::GetActiveSceneName();
  // Creates the file with both switches on when there is none.
  Audio_Data data = DataManager::Load_AudioData();
  playMusic = data.playMusic;
  playSfx = data.playSfx;
}

void GameManager::OnDestroy() {
  // Leaves the pointer alone when a newer manager has already replaced this one.
  if (instance == this) instance = nullptr;
}

void GameManager::LoadScene(const std::string& name) {
  // Checked here so that delayed loads are covered too; for those, an unknown name is logged only
  // after the wait.
  if (!SceneManager::Exists(name)) {
    Log::Error("GameManager: there is no scene named '" + name + "'; staying on '" +
               SceneManager::GetActiveSceneName() + "'");
    return;
  }
  SceneManager::LoadScene(name);
}

void GameManager::LoadScene_Delay(const std::string& name, float _delay) {
  PlayButtonSound();
  SceneManager::Foresee(name);
  StartCoroutine(LoadSceneEnum(name, _delay));
}

// The name is taken by value because the sequence resumes after its caller has returned, when a
// reference could dangle.
Sequence GameManager::LoadSceneEnum(std::string name, float delay) {
  co_await WaitForSeconds{delay};
  LoadScene(name);
}

void GameManager::ExitApplication() {
  PlayButtonSound();
  StartCoroutine(ExitApplicationEnum());
}

Sequence GameManager::ExitApplicationEnum() {
  co_await WaitForSeconds{1.0f};
  // The frame loop ends after this frame; the program then saves the preferences and shuts the
  // scene down in order. Every data file is written whole and renamed, so nothing is cut short.
  Application::Quit();
}

// Refreshes the sceneName field as well as returning it.
std::string GameManager::GetScene() {
  sceneName = SceneManager::GetActiveSceneName();
  return sceneName;
}

// Acts on the player alone: the playMusic field and the settings file stay as they are, and
// keeping the choice takes a separate Save_AudioData call.
void GameManager::PlayMusic(bool _playMusic) {
  AudioPlayer* player = AudioPlayer::instance;
  if (!player) return;
  if (_playMusic) player->PlayMenuMusic();
  else player->StopMenuMusic();
}

void GameManager::PlaySfx(bool _playSfx) {
  AudioPlayer* player = AudioPlayer::instance;
  if (!player) return;
  if (_playSfx) player->Play_SFX();
  else player->Stop_SFX();
}

void GameManager::PlaySfx(AudioType, bool _playSfx) { PlaySfx(_playSfx); }

// Writes the values passed in, not the playMusic and playSfx fields, which keep what Start read.
void GameManager::Save_AudioData(bool _playMusic, bool _playSfx) { DataManager::Save_AudioData(_playMusic, _playSfx); }

void GameManager::HideBannerAd() {
  if (AdManager::instance) AdManager::instance->HideBannerAd();
}

void GameManager::PlayButtonSound() {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(AudioType::Menu_SFX_UIButtonPress);
}
