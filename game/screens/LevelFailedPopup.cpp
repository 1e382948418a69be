#include "game/screens/LevelFailedPopup.h"

#include "game/audio/AudioPlayer.h"
#include "game/events/GameEvents.h"
#include "game/screens/GameUIHandler.h"
#include "platform/render/Button.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(LevelFailedPopup) {
  type.Field("levelFailedPopup", &LevelFailedPopup::levelFailedPopup)
      .Field("retryBtn", &LevelFailedPopup::retryBtn)
      .Operation("ShowLevelFailedPopup", &LevelFailedPopup::ShowLevelFailedPopup)
      .Operation("ShowLevelFailed", &LevelFailedPopup::ShowLevelFailed)
      .Operation("WatchAdBtn", &LevelFailedPopup::WatchAdBtn)
      .Operation("Button_Retry", &LevelFailedPopup::Button_Retry)
      .Operation("Button_Quit", &LevelFailedPopup::Button_Quit);
}

namespace {
void Play(AudioType sound) {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(sound);
}
}  // namespace

void LevelFailedPopup::Start() {
  if (GameObject* o = GameObject::FindWithTag("GameUIHandler")) gameUIHandler = o->GetComponent<GameUIHandler>();
  if (levelFailedPopup) levelFailedPopup->SetActive(false);
  GameEvents::OnGameOver.Subscribe(this, &LevelFailedPopup::ShowLevelFailedPopup);
}

void LevelFailedPopup::OnDisable() {
  GameEvents::OnGameOver.Unsubscribe(this, &LevelFailedPopup::ShowLevelFailedPopup);
}

void LevelFailedPopup::SetRetryClickable(bool clickable) {
  if (Button* button = retryBtn ? retryBtn->GetComponent<Button>() : nullptr) button->interactable = clickable;
}

void LevelFailedPopup::ShowLevelFailedPopup() { StartCoroutine(FailedSequence()); }

Sequence LevelFailedPopup::FailedSequence() {
  co_await WaitForSeconds{0.5f};
  ShowLevelFailed();
}

void LevelFailedPopup::ShowLevelFailed() {
  if (levelFailedPopup) levelFailedPopup->SetActive(true);
  SetRetryClickable(false);
}

void LevelFailedPopup::WatchAdBtn() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  StartCoroutine(RetrySequence());
}

Sequence LevelFailedPopup::RetrySequence() {
  co_await WaitForSeconds{1.0f};
  if (retryBtn) retryBtn->SetActive(false);
  co_await WaitForSeconds{0.15f};
  if (retryBtn) retryBtn->SetActive(true);
  SetRetryClickable(true);
}

void LevelFailedPopup::Button_Retry() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  if (levelFailedPopup) levelFailedPopup->SetActive(false);
  if (gameUIHandler) gameUIHandler->Load_Game();
}

void LevelFailedPopup::Button_Quit() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  if (levelFailedPopup) levelFailedPopup->SetActive(false);
  if (gameUIHandler) gameUIHandler->Load_Categories();
}
