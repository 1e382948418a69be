// A one-shot animation of a screen element: PlayTransition sets "Start" on the animator of its
// own object and waits playDuration. No code of the game starts it; a control may.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class Animator;

class UITransitions : public Component {
  WH_COMPONENT(UITransitions)
 public:
  static inline UITransitions* instance = nullptr;

  // Taken from the own object when the scene starts.
  Animator* animator = nullptr;
  float playDuration = 1.5f;

  Sequence PlayTransition();
  // PlayTransition started on this component, for controls of the scene.
  void Play();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
