// The category screen's choreographer: brings the title tiles, banner, back button, category
// holder and title label in when the scene starts, and sends them away when the menu navigation
// leaves the screen. It only sets start poses and schedules tweens; delays count from the call.
// The connectivity panels of the screen borrow its scaleEaseInType. Its object is tagged
// "Tween_CT" and also carries Tween_CT_Objects, fetched on creation.
#pragma once

#include "game/motion/Tween_CT_Objects.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/tween/Ease.h"

class Tween_CT : public Component {
  WH_COMPONENT(Tween_CT)
 public:
  Tween_CT_Objects* tweenObjects = nullptr;

  // `once` eases linearly; scene data may set any EaseKind value (as its number).
  EaseKind scaleEaseInType = EaseKind::once;
  EaseKind scaleEaseOutType = EaseKind::once;
  EaseKind positionEaseInType = EaseKind::once;
  EaseKind positionEaseOutType = EaseKind::once;
  EaseKind alphaEaseInType = EaseKind::linear;
  EaseKind alphaEaseOutType = EaseKind::linear;
  EaseKind rotateEaseInType = EaseKind::once;
  EaseKind rotateEaseOutType = EaseKind::once;

  // The entrance (ends 1.25 s after the call) and the exit (ends 1.5 s after the call). Without
  // a holder they do nothing; a missing object in the holder skips only its own tweens.
  void Tween_In();
  void Tween_Out();

  void Tween_Back_Button_In();
  void Tween_CategoryHolder_In();
  void Tween_CategoryTitle_In();

  void Tween_LumenOB_Out();
  void Tween_BannerOB_Out();
  void Tween_Back_Button_Out();
  void Tween_CategoryHolder_Out();
  void Tween_CategoryTitle_Out();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Tween_LumenOB_In();
  void Tween_BannerOB_In();
  GameObject* Tile(int index) const;
};
