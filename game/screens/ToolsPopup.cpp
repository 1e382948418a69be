#include "game/screens/ToolsPopup.h"

#include "game/audio/AudioPlayer.h"
#include "game/puzzle/FirstLetterHint.h"
#include "game/screens/GameUIHandler.h"
#include "game/screens/PauseController.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(ToolsPopup) {
  type.Field("toolsPopup", &ToolsPopup::toolsPopup)
      .Field("hintInfoText", &ToolsPopup::hintInfoText)
      .Field("hintButtonLabel", &ToolsPopup::hintButtonLabel)
      .Operation("Btn_ShowFirstLetter", &ToolsPopup::Btn_ShowFirstLetter)
      .Operation("Show_ToolsPopup", &ToolsPopup::Show_ToolsPopup)
      .Operation("Hide_ToolsPopup", &ToolsPopup::Hide_ToolsPopup)
      .Operation("Btn_Back", &ToolsPopup::Btn_Back)
      .Operation("Btn_OK", &ToolsPopup::Btn_OK);
}

void ToolsPopup::Awake() {
  instance = this;
  if (GameObject* o = GameObject::FindWithTag("GameUIHandler")) gameUIHandler = o->GetComponent<GameUIHandler>();
}

void ToolsPopup::OnDestroy() {
  // Another panel may have registered itself since; its pointer must stay.
  if (instance == this) instance = nullptr;
}

void ToolsPopup::Show_ToolsPopup() {
  if (gameUIHandler) gameUIHandler->Hide_GamePlayObjects();
  if (PauseController::instance) PauseController::instance->Pause();
  if (toolsPopup) toolsPopup->SetActive(true);
  FirstLetterHint* hint = FirstLetterHint::instance;
  const bool free = hint && hint->FreeHintLeft();
  if (hintInfoText)
    hintInfoText->text = free ? "One hint on this board is free: the first letter of a word pulses until you find it."
                              : "This board's free hint is spent. Watch an advert for another.";
  if (hintButtonLabel) hintButtonLabel->text = free ? "SHOW A FIRST LETTER" : "WATCH AD FOR A HINT";
}

void ToolsPopup::Btn_ShowFirstLetter() {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(AudioType::Menu_SFX_UIButtonPress);
  if (FirstLetterHint* hint = FirstLetterHint::instance)
    if (hint->ShowFirstLetter() == FirstLetterHint::Ask::NeedsAdvert) hint->ShowFirstLetterAfterAdvert();
  Hide_ToolsPopup();
}

void ToolsPopup::Hide_ToolsPopup() {
  if (toolsPopup) toolsPopup->SetActive(false);
  // A step added to Show_ToolsPopup needs its counterpart here.
  if (gameUIHandler) gameUIHandler->Show_GamePlayObjects();
  if (PauseController::instance) PauseController::instance->Resume();
}
