#include "game/audio/SoundManager.h"

#include "game/events/GameEvents.h"
#include "platform/scene/GameObject.h"

SoundManager* SoundManager::instance = nullptr;

WH_REGISTER_COMPONENT(SoundManager) {
  type.Operation("ToggleBGM", &SoundManager::ToggleBGM).Operation("ToggleSFX", &SoundManager::ToggleSFX);
}

void SoundManager::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(this);
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
  // A copy removed in Awake is still here until the end of the frame; it must not play.
  if (instance != this) return;
  _audioSource = GetComponent<AudioSource>();
  if (AudioSource* source = _audioSource.Get()) source->Play();
}

void SoundManager::OnDestroy() {
  // A copy that removed itself also ends up here, and it must not clear the pointer to the live
  // manager.
  if (instance == this) instance = nullptr;
}

void SoundManager::ToggleBGM() {
  // The switch flips even when there is no live source, so isBGMMuted still follows each press.
  _muteBGM = !_muteBGM;
  AudioSource* source = _audioSource.Get();
  if (!source) return;
  if (!_muteBGM) source->Play();
  else source->Stop();
}

void SoundManager::ToggleSFX() {
  _muteSFX = !_muteSFX;
  GameEvents::OnToggleSFXMethod();
}

void SoundManager::MuteBGM(bool mute) {
  if (_muteBGM) return;
  if (AudioSource* source = _audioSource.Get()) source->SetVolume(mute ? 0.0f : 1.0f);
}
