#include "game/screens/GameCompletedPopup.h"

#include "game/ads/AdManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/GameEvents.h"
#include "game/motion/ButtonPulse.h"
#include "game/motion/Tween_Casual.h"
#include "game/screens/GameUIHandler.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(GameCompletedPopup) {
  type.Field("homeBtn", &GameCompletedPopup::homeBtn)
      .Field("completedPopup", &GameCompletedPopup::completedPopup)
      .Operation("ShowCompletedPopup", &GameCompletedPopup::ShowCompletedPopup)
      .Operation("Btn_Menu", &GameCompletedPopup::Btn_Menu)
      .Operation("Tween_Btn", &GameCompletedPopup::Tween_Btn);
}

namespace {
void Play(AudioType sound) {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(sound);
}
}  // namespace

void GameCompletedPopup::OnEnable() {
  GameEvents::OnLastBoardCompleted.Subscribe(this, &GameCompletedPopup::ShowCompletedPopup);
}

void GameCompletedPopup::OnDisable() {
  GameEvents::OnLastBoardCompleted.Unsubscribe(this, &GameCompletedPopup::ShowCompletedPopup);
}

void GameCompletedPopup::Start() {
  if (GameObject* o = GameObject::FindWithTag("GameUIHandler")) gameUIHandler = o->GetComponent<GameUIHandler>();
  if (completedPopup) completedPopup->SetActive(false);
}

void GameCompletedPopup::ShowCompletedPopup() { StartCoroutine(CompletedSequence()); }

// The sound comes 0.5 s after the popup starts to grow (the level-complete popup waits 0.15 s).
Sequence GameCompletedPopup::CompletedSequence() {
  if (completedPopup) completedPopup->SetActive(true);
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Panel_In(completedPopup);
  co_await WaitForSeconds{0.5f};
  Play(AudioType::Menu_SFX_GameCompletePopup);
  if (AdManager::instance) AdManager::instance->HideBannerAd();
}

void GameCompletedPopup::Tween_Btn() { ButtonPulse(homeBtn); }

void GameCompletedPopup::Btn_Menu() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  Tween_Btn();
  StartCoroutine(MenuSequence());
}

Sequence GameCompletedPopup::MenuSequence() {
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Panel_Out(completedPopup);
  co_await WaitForSeconds{0.5f};
  if (gameUIHandler) gameUIHandler->GCPopup_Button_Menu();
}
