/*
 * Plays its animation as a coroutine that other sequences can await, with Play as the plain call
 * that starts it.
 */
#include "game/screens/UITransitions.h"

#include "platform/animation/Animator.h"
#include "platform/assets/ClassFields.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(UITransitions) {
  // The name "PlayTransition" is bound to Play, which returns nothing and starts the coroutine
  // itself.
  type.Field("playDuration", &UITransitions::playDuration).Operation("PlayTransition", &UITransitions::Play);
}

static const bool kClassFields =
    ClassFields::Add("UITransitions.instance", [] { return ClassFields::PathOf(UITransitions::instance); });

void UITransitions::Awake() { instance = this; }

void UITransitions::Start() { animator = GetComponent<Animator>(); }

void UITransitions::OnDestroy() {
  if (instance == this) instance = nullptr;
}

Sequence UITransitions::PlayTransition() {
  if (animator) animator->SetTrigger("Start");
  else Log::Error("UITransitions on '" + gameObject()->Path() + "' has no Animator");
  // Waits even when the animator is missing, so an awaiting caller keeps the same timing.
  co_await WaitForSeconds{playDuration};
}

void UITransitions::Play() { StartCoroutine(PlayTransition()); }
