/*
 * Plays overlay transitions by setting an animator trigger and waiting. The three named sequences
 * differ in their trigger and share SetAndWait; the Play_ operations start them as coroutines on
 * this component.
 */
#include "game/screens/SceneTransitions.h"

#include "platform/animation/Animator.h"
#include "platform/assets/ClassFields.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(SceneTransitions) {
  type.Field("trans_animation", &SceneTransitions::trans_animation)
      .Field("transitionObject", &SceneTransitions::transitionObject)
      .Operation("Play_FadeOut", &SceneTransitions::Play_FadeOut)
      .Operation("Play_Split_Close", &SceneTransitions::Play_Split_Close)
      .Operation("Play_Split_Open", &SceneTransitions::Play_Split_Open);
}

// Registers a function rather than a value, so the path is worked out from whatever instance holds
// when it is asked for.
static const bool kClassFields =
    ClassFields::Add("SceneTransitions.instance", [] { return ClassFields::PathOf(SceneTransitions::instance); });

void SceneTransitions::Awake() {
  instance = this;
  if (transitionObject) transitionObject->SetActive(true);
  if (sceneIndex == 4 || sceneIndex == 5 || sceneIndex == 6) (void)Trans_Split_Open();  // never started
}

void SceneTransitions::OnDestroy() {
  if (instance == this) instance = nullptr;
}

Sequence SceneTransitions::SetAndWait(const char* trigger) {
  if (trans_animation) trans_animation->SetTrigger(trigger);
  else Log::Error(std::string("SceneTransitions: no animator for the trigger '") + trigger + "'");
  // Waits even without an animator, so a sequence lasts as long either way and whatever follows it
  // keeps its timing.
  co_await WaitForSeconds{transitionDuration};
}

// The trigger names must match the animator's exactly, including case: "end" is lower case, the
// other two are capitalised.
Sequence SceneTransitions::FadeOut_Animation() { return SetAndWait("end"); }
Sequence SceneTransitions::Trans_Split_Close() { return SetAndWait("Close"); }
Sequence SceneTransitions::Trans_Split_Open() { return SetAndWait("Open"); }
void SceneTransitions::Play_FadeOut() { StartCoroutine(FadeOut_Animation()); }
void SceneTransitions::Play_Split_Close() { StartCoroutine(Trans_Split_Close()); }
void SceneTransitions::Play_Split_Open() { StartCoroutine(Trans_Split_Open()); }
