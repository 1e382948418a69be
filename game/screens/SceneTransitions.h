// A transition overlay between scenes: a fade and a two-part split, authored as animator states
// of the overlay. Each sequence only sets its trigger and waits transitionDuration; no code of
// the game starts one, a control or an animation of the scene may. On creation the overlay
// object is activated; what it shows then is the animator's default state.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class Animator;
class GameObject;

class SceneTransitions : public Component {
  WH_COMPONENT(SceneTransitions)
 public:
  static inline SceneTransitions* instance = nullptr;

  Animator* trans_animation = nullptr;
  // Not scene data.
  float transitionDuration = 1.0f;
  GameObject* transitionObject = nullptr;
  // Nothing sets it; the opening split for scenes 4 to 6 therefore never plays.
  int sceneIndex = 0;

  // "end", "Close", "Open" on trans_animation, then a wait of transitionDuration.
  Sequence FadeOut_Animation();
  Sequence Trans_Split_Close();
  Sequence Trans_Split_Open();
  // The same, started on this component, for controls of the scene.
  void Play_FadeOut();
  void Play_Split_Close();
  void Play_Split_Open();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Sequence SetAndWait(const char* trigger);
};
