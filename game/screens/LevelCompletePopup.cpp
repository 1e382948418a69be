#include "game/screens/LevelCompletePopup.h"

#include "game/ads/AdCounter.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/GameEvents.h"
#include "game/motion/ButtonPulse.h"
#include "game/motion/Tween_Casual.h"
#include "game/puzzle/ScoreManager.h"
#include "game/puzzle/Timer.h"
#include "game/screens/GameUIHandler.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(LevelCompletePopup) {
  type.Field("nextBtn", &LevelCompletePopup::nextBtn)
      .Field("winPopup", &LevelCompletePopup::winPopup)
      .Field("scoreBarImage", &LevelCompletePopup::scoreBarImage)
      .Field("scoreTextAmount", &LevelCompletePopup::scoreTextAmount)
      .Field("stars", &LevelCompletePopup::stars)
      .Operation("ShowWinPopup", &LevelCompletePopup::ShowWinPopup)
      .Operation("Btn_NextLevel", &LevelCompletePopup::Btn_NextLevel)
      .Operation("Btn_Menu", &LevelCompletePopup::Btn_Menu)
      .Operation("Stars", &LevelCompletePopup::Stars)
      .Operation("Tween_Btn", &LevelCompletePopup::Tween_Btn);
}

namespace {
void Play(AudioType sound) {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(sound);
}
}  // namespace

void LevelCompletePopup::Awake() { instance = this; }

void LevelCompletePopup::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelCompletePopup::OnEnable() { GameEvents::OnBoardCompleted.Subscribe(this, &LevelCompletePopup::ShowWinPopup); }

void LevelCompletePopup::OnDisable() {
  GameEvents::OnBoardCompleted.Unsubscribe(this, &LevelCompletePopup::ShowWinPopup);
}

void LevelCompletePopup::Start() {
  if (GameObject* o = GameObject::FindWithTag("GameUIHandler")) gameUIHandler = o->GetComponent<GameUIHandler>();
  if (GameObject* o = GameObject::FindWithTag("ScoreManager")) scoreManager = o->GetComponent<ScoreManager>();
  if (GameObject* o = GameObject::FindWithTag("Timer")) timer = o->GetComponent<Timer>();
  if (winPopup) winPopup->SetActive(false);
}

void LevelCompletePopup::ShowWinPopup() {
  StartCoroutine(WinSequence());
  if (timer) timer->StopTimer();
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Out();
}

Sequence LevelCompletePopup::WinSequence() {
  if (winPopup) winPopup->SetActive(true);
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Panel_In(winPopup);
  co_await WaitForSeconds{0.15f};
  // The label's text as it stands, unchanged: the popup shows what the game screen showed.
  if (scoreTextAmount && scoreManager && scoreManager->scoreText) scoreTextAmount->text = scoreManager->scoreText->text;
  if (scoreBarImage && scoreManager) scoreBarImage->fillAmount = scoreManager->SliderValue();
  Play(AudioType::Menu_SFX_WinPopup);
  Stars();
  if (AdManager::instance) AdManager::instance->HideBannerAd();
}

int LevelCompletePopup::StarsFor(float percentage) { return ScoreManager::StarsFor(percentage); }

void LevelCompletePopup::Stars() {
  const int lit = StarsFor(scoreManager ? scoreManager->Percentage() : 0);
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < lit);
}

void LevelCompletePopup::Tween_Btn() { ButtonPulse(nextBtn); }

void LevelCompletePopup::Btn_NextLevel() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  Tween_Btn();
  StartCoroutine(NextSequence());
}

Sequence LevelCompletePopup::NextSequence() {
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Panel_Out(winPopup);
  co_await WaitForSeconds{0.5f};
  if (gameUIHandler) gameUIHandler->LCPopup_Button_Next();
  if (winPopup) winPopup->SetActive(false);
}

void LevelCompletePopup::Btn_Menu() {
  if (AdCounter::instance) AdCounter::instance->ShowRewardedAd();
  Play(AudioType::Menu_SFX_UIButtonPress);
  if (gameUIHandler) gameUIHandler->Load_Categories();
}
