/*
 * Opens the popup by a timed coroutine and closes it from a button. Start launches StartInfoEnum,
 * which hides the play area, waits, then shows the panel and pauses; Btn_Start reverses these
 * effects. The screen controller is looked up once in Awake, and a missing controller, panel or
 * pause controller just skips its own step.
 */
#include "game/screens/StartPopup.h"

#include "game/progress/PreferenceKeys.h"
#include "game/screens/GameUIHandler.h"
#include "game/screens/PauseController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"

WH_REGISTER_COMPONENT(StartPopup) {
  type.Field("startPopup", &StartPopup::startPopup)
      .Field("firstPlayThru", &StartPopup::firstPlayThru)
      .Field("waitTime", &StartPopup::waitTime)
      .Operation("Btn_Start", &StartPopup::Btn_Start)
      .Operation("ResetFirstPlayThru", &StartPopup::ResetFirstPlayThru);
}

void StartPopup::Awake() {
  instance = this;
  if (GameObject* o = GameObject::FindWithTag("GameUIHandler")) gameUIHandler = o->GetComponent<GameUIHandler>();
}

void StartPopup::OnDestroy() {
  // Clears the pointer only while it is still this popup's, so one destroyed late cannot wipe out
  // a newer popup's registration.
  if (instance == this) instance = nullptr;
}

void StartPopup::Start() { StartCoroutine(StartInfoEnum()); }

Sequence StartPopup::StartInfoEnum() {
  if (gameUIHandler) gameUIHandler->Hide_GamePlayObjects();
  co_await WaitForSeconds{waitTime};
  if (startPopup) startPopup->SetActive(true);
  // Pause is asked for only after the wait, together with the panel that can undo it.
  if (PauseController::instance) PauseController::instance->Pause();
}

void StartPopup::Btn_Start() {
  if (startPopup) startPopup->SetActive(false);
  if (PauseController::instance) PauseController::instance->Resume();
  if (gameUIHandler) gameUIHandler->Show_GamePlayObjects();
}

void StartPopup::ResetFirstPlayThru() {
  PlayerPrefs::SetInt(PreferenceKeys::FirstPlayThru, 1);
  Log::Info("Play Through Reset");
  Log::Info(std::to_string(firstPlayThru));
}
