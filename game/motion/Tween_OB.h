// The title screen's choreographer: the start button pops up, banner, social buttons and title
// tiles fly in and the background fades up (1.25 s); on start everything leaves within 1.5 s,
// the start button bouncing first and shrinking away last. Like every choreographer it poses
// objects at the call and schedules tweens, and cancels nothing.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

class GameObject;
class Tween_OB_Objects;

class Tween_OB : public Component {
  WH_COMPONENT(Tween_OB)
 public:
  // Fetched from the same object on creation.
  Tween_OB_Objects* tweenObjects = nullptr;
  EaseKind scaleEaseInType = EaseKind::once;
  EaseKind scaleEaseOutType = EaseKind::once;
  EaseKind positionEaseInType = EaseKind::once;
  EaseKind positionEaseOutType = EaseKind::once;
  EaseKind alphaEaseInType = EaseKind::linear;
  EaseKind alphaEaseOutType = EaseKind::linear;

  void Tween_In();
  void Tween_Out();
  void Tween_StartOB_Out();
  void Tween_BannerOB_Out();
  void Tween_SocialOB_Out();
  void Tween_LumenOB_Out();
  void Tween_TesselOB_Out();
  void Tween_BG_Out();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Tween_StartOB_In();
  void Tween_BannerOB_In();
  void Tween_SocialOB_In();
  void Tween_LumenOB_In();
  void Tween_TesselOB_In();
  void Tween_BG_In();
  void Button_Press(GameObject* _obj);
};
