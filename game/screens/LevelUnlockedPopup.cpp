#include "game/screens/LevelUnlockedPopup.h"

#include "game/audio/AudioPlayer.h"
#include "game/events/GameEvents.h"
#include "game/motion/ButtonPulse.h"
#include "game/motion/Tween_Casual.h"
#include "game/progress/CategoryPictures.h"
#include "game/puzzle/Timer.h"
#include "game/puzzle/WordChecker.h"
#include "game/screens/GameUIHandler.h"
#include "platform/core/Log.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(LevelUnlockedPopup) {
  type.Field("categoryBtn", &LevelUnlockedPopup::categoryBtn)
      .Field("unlockPopup", &LevelUnlockedPopup::unlockPopup)
      .Field("categoryNameText", &LevelUnlockedPopup::categoryNameText)
      .Field("categorySpriteList", &LevelUnlockedPopup::categorySpriteList)
      .Field("categoryImage", &LevelUnlockedPopup::categoryImage)
      .Field("imageIndex", &LevelUnlockedPopup::imageIndex)
      .Operation("OnUnlockNextCategory", &LevelUnlockedPopup::OnUnlockNextCategory)
      .Operation("Button_Category", &LevelUnlockedPopup::Button_Category)
      .Operation("Tween_Btn", &LevelUnlockedPopup::Tween_Btn);
}

namespace {
void Play(AudioType sound) {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(sound);
}
}  // namespace

void LevelUnlockedPopup::OnEnable() {
  GameEvents::OnUnlockNextCategory.Subscribe(this, &LevelUnlockedPopup::OnUnlockNextCategory);
  GameEvents::OnBoardCompleted.Subscribe(this, &LevelUnlockedPopup::OnBoardCompleted);
}

void LevelUnlockedPopup::OnDisable() {
  GameEvents::OnUnlockNextCategory.Unsubscribe(this, &LevelUnlockedPopup::OnUnlockNextCategory);
  GameEvents::OnBoardCompleted.Unsubscribe(this, &LevelUnlockedPopup::OnBoardCompleted);
}

void LevelUnlockedPopup::Start() {
  if (GameObject* o = GameObject::FindWithTag("Timer")) timer = o->GetComponent<Timer>();
  if (GameObject* o = GameObject::FindWithTag("GameUIHandler")) gameUIHandler = o->GetComponent<GameUIHandler>();
  if (GameObject* o = GameObject::FindWithTag("WordsGrid")) wordChecker = o->GetComponent<WordChecker>();
  if (unlockPopup) unlockPopup->SetActive(false);
}

void LevelUnlockedPopup::OnBoardCompleted() {
  // The category is known from the win on: shown in the closed popup already, its picture and
  // name are made while the win popup is up, not in the frame the popup opens.
  if (WordChecker::unlockNextCategory) ShowNextCategory();
}

void LevelUnlockedPopup::ShowNextCategory() {
  const std::string name = wordChecker ? wordChecker->nextCategoryName : std::string();
  if (categoryNameText) categoryNameText->text = name;
  SetBackground();
}

void LevelUnlockedPopup::OnUnlockNextCategory() {
  ShowNextCategory();
  StartCoroutine(UnlockedSequence());
}

void LevelUnlockedPopup::SetBackground() {
  const int index = CategoryPictureIndex(wordChecker ? wordChecker->nextCategoryName : std::string());
  if (index >= 0) imageIndex = index;
  SetSprite();
}

void LevelUnlockedPopup::SetSprite() {
  if (!categoryImage) return;
  if (imageIndex < 0 || imageIndex >= static_cast<int>(categorySpriteList.size())) {
    Log::Warning("LevelUnlockedPopup: no category picture " + std::to_string(imageIndex));
    return;
  }
  categoryImage->sprite = categorySpriteList[static_cast<size_t>(imageIndex)];
}

Sequence LevelUnlockedPopup::UnlockedSequence() {
  if (unlockPopup) unlockPopup->SetActive(true);
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Panel_In(unlockPopup);
  co_await WaitForSeconds{0.15f};
  Play(AudioType::Menu_SFX_UnlockPopup);
  if (timer) timer->StopTimer();
}

void LevelUnlockedPopup::Tween_Btn() { ButtonPulse(categoryBtn); }

void LevelUnlockedPopup::Button_Category() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  Tween_Btn();
  StartCoroutine(LeaveSequence());
}

Sequence LevelUnlockedPopup::LeaveSequence() {
  if (unlockPopup) unlockPopup->SetActive(true);
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Panel_Out(unlockPopup);
  co_await WaitForSeconds{0.5f};
  if (gameUIHandler) gameUIHandler->Load_Categories();
  if (timer) timer->StopTimer();
}
