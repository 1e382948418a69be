/*
 * Opens and closes the tools panel as a matched pair: whatever Show_ToolsPopup hides or pauses,
 * Hide_ToolsPopup shows or resumes. Both buttons end in the same closing method, so neither has an
 * effect of its own.
 */
#include "game/screens/ToolsPopup.h"

#include "game/screens/GameUIHandler.h"
#include "game/screens/PauseController.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(ToolsPopup) {
  type.Field("toolsPopup", &ToolsPopup::toolsPopup)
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
}

void ToolsPopup::Hide_ToolsPopup() {
  if (toolsPopup) toolsPopup->SetActive(false);
  // A step added to Show_ToolsPopup needs its counterpart here.
  if (gameUIHandler) gameUIHandler->Show_GamePlayObjects();
  if (PauseController::instance) PauseController::instance->Resume();
}
