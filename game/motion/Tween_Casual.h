// The game screen's choreographer: brings the screen in when the scene starts (Tween_In), takes
// it out when a board is won (Tween_Out) and gives every popup of the game screen its grow-in and
// shrink-out (Tween_Panel_In / Tween_Panel_Out). It only sets start poses and schedules tweens;
// the tween layer moves things. The two arrival sounds go through the audio player. Depends on
// platform/tween, the object holder on the object tagged "Tween_Casual" and the audio player.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/Ease.h"

class Tween_Casual_Objects;

class Tween_Casual : public Component {
  WH_COMPONENT(Tween_Casual)
 public:
  // The choreographer of the current game scene; null once it is destroyed.
  static inline Tween_Casual* instance = nullptr;

  Tween_Casual_Objects* tweenObjects = nullptr;
  // Scene data may pick other curves; the defaults all ease linearly (`once` is no curve).
  EaseKind scaleEaseInType = EaseKind::once;
  EaseKind scaleEaseOutType = EaseKind::once;
  EaseKind positionEaseInType = EaseKind::once;
  EaseKind positionEaseOutType = EaseKind::once;
  EaseKind alphaEaseInType = EaseKind::linear;
  EaseKind alphaEaseOutType = EaseKind::linear;
  EaseKind rotateEaseInType = EaseKind::once;
  EaseKind rotateEaseOutType = EaseKind::once;

  // The entrance, 1.75 s: every script below in this order. Delays count from this call.
  void Tween_In();
  // The exit after a won board, 1.75 s.
  void Tween_Out();

  void Tween_WordGrid_In();
  void Tween_BannerOB_In();
  void Tween_ToolsButtons_In();
  void Tween_Timer_In();
  void Tween_CategoryLabel_In();
  void Tween_SearchingWords_In();
  void Tween_CategoryOB_In();

  void Tween_WordGrid_Out();
  void Tween_BannerOB_Out();
  void Tween_ToolsButtons_Out();
  void Tween_Timer_Out();
  void Tween_CategoryLabel_Out();
  void Tween_SearchingWords_Out();
  void Tween_CategoryOB_Out();

  // A popup's motions, 0.3 s each. In snaps the object to zero size first, also when it is
  // already shown; neither shows nor hides it. A null object is ignored.
  void Tween_Panel_In(GameObject* obj);
  void Tween_Panel_Out(GameObject* obj);

  // Wait _sec seconds of game time, then the arrival sound of the grid / of the word list.
  Sequence Delay_Grid(float _sec);
  Sequence Delay_SearchiList(float _sec);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
