#include "game/audio/AudioPlayer.h"

#include "game/audio/AudioController.h"
#include "platform/assets/ClassFields.h"
#include "platform/scene/GameObject.h"

AudioPlayer* AudioPlayer::instance = nullptr;
static const bool kClassFields =
    ClassFields::Add("AudioPlayer.instance", [] { return ClassFields::PathOf(AudioPlayer::instance); });

WH_REGISTER_COMPONENT(AudioPlayer) {
  type.Operation("PlayMenuMusic", &AudioPlayer::PlayMenuMusic)
      .Operation("StopMenuMusic", &AudioPlayer::StopMenuMusic)
      .Operation("PlayGameMusic", &AudioPlayer::PlayGameMusic)
      .Operation("StopGameMusic", &AudioPlayer::StopGameMusic)
      .Operation("Play_SFX", &AudioPlayer::Play_SFX)
      .Operation("Stop_SFX", &AudioPlayer::Stop_SFX);
}

void AudioPlayer::Awake() {
  if (instance && instance != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void AudioPlayer::OnDestroy() {
  // A discarded copy is destroyed too, and must not clear the pointer to the player still in use.
  if (instance == this) instance = nullptr;
}

// Every request goes to the controller's instance; without a live controller (a scene built
// without the audio template) a request is dropped rather than crashing the screen that made it.
void AudioPlayer::PlayMenuMusic() {
  _playMusic = true;
  if (AudioController::instance) AudioController::instance->PlayAudio(AudioType::Menu_Music, true, 0.0f);
  // Records the request, not the sound: it turns true even when no controller took the call.
  _isPlaying = true;
}

void AudioPlayer::StopMenuMusic() {
  _playMusic = false;
  if (AudioController::instance) AudioController::instance->StopAudio(AudioType::Menu_Music, true, 0.0f);
  _isPlaying = false;
}

void AudioPlayer::PlayGameMusic() {
  _playMusic = true;
  // Menu music is not stopped here; if both share a source, the controller drops the menu job and
  // puts the new clip on that source.
  if (AudioController::instance) AudioController::instance->PlayAudio(AudioType::Game_Music, true, 0.0f);
  _isPlaying = true;
}

void AudioPlayer::StopGameMusic() {
  _playMusic = false;
  if (AudioController::instance) AudioController::instance->StopAudio(AudioType::Game_Music, true, 0.0f);
  _isPlaying = false;
}

void AudioPlayer::PlayMenuSFX(AudioType audioType) {
  if (!_playSfx || !AudioController::instance) return;
  AudioController::instance->PlayAudio(audioType, false, 0.0f);
}

void AudioPlayer::PlayGameSFX(AudioType) {
  if (!_playSfx || !AudioController::instance) return;
  AudioController::instance->PlayAudio(AudioType::Game_SFX, false, 0.0f);
}

void AudioPlayer::Play_SFX() { _playSfx = true; }
// Blocks later effect requests only; an effect already playing is not stopped.
void AudioPlayer::Stop_SFX() { _playSfx = false; }
