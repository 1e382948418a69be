/*
 * Passes pause and resume requests on to the play timer. Awake decides which copy is the live one,
 * and a rejected copy ignores requests. A resume also depends on the name of the active scene,
 * read at each attempt.
 */
#include "game/screens/PauseController.h"

#include "game/puzzle/Timer.h"
#include "platform/assets/ClassFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

static const bool kClassFields =
    ClassFields::Add("PauseController.instance", [] { return ClassFields::PathOf(PauseController::instance); });

WH_REGISTER_COMPONENT(PauseController) {
  type.Field("currentSceneName", &PauseController::currentSceneName)
      .Operation("Pause", &PauseController::Pause)
      .Operation("Pause_Timer", &PauseController::Pause_Timer)
      .Operation("Resume", &PauseController::Resume)
      .Operation("Resume_Timer", &PauseController::Resume_Timer);
}

void PauseController::Awake() {
  if (instance && instance != this) {
    // Calls that reach this copy before it is gone must not touch the timer.
    _duplicate = true;
    GameObject::Destroy(this);
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void PauseController::OnDestroy() {
  // A rejected copy being destroyed must leave the live controller's pointer alone.
  if (instance == this) instance = nullptr;
}

void PauseController::Pause() { Pause_Timer(); }

void PauseController::Pause_Timer() {
  if (_duplicate) return;
  if (Timer::instance) Timer::instance->PauseTimer();
}

void PauseController::Resume() {
  if (_duplicate) return;
  Resume_Timer();
  StartCoroutine(ResumeAgain());
}

void PauseController::Resume_Timer() {
  if (_duplicate) return;
  if (SceneManager::GetActiveSceneName() != currentSceneName) return;
  if (Timer::instance) Timer::instance->ResumeTimer();
}

// The scene is tested again after the wait, so a change to another scene within that half second
// leaves its timer alone.
Sequence PauseController::ResumeAgain() {
  co_await WaitForSeconds{0.5f};
  Resume_Timer();
}
