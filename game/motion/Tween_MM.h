// The main menu's choreographer: the title drops in tile by tile, the six buttons spin and grow
// out of the centre into a ring, the banner rises; a press bounces its button and sends title,
// banner and buttons away. It only poses objects at the call and schedules tweens; nothing is
// cancelled, so a press during the entrance turns the objects back from wherever they are.
#pragma once

#include <array>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/Ease.h"

class GameObject;
class Tween_MM_Objects;

class Tween_MM : public Component {
  WH_COMPONENT(Tween_MM)
 public:
  // Fetched from the same object on creation.
  Tween_MM_Objects* tweenObjects = nullptr;
  EaseKind scaleEaseInType = EaseKind::once;
  EaseKind scaleEaseOutType = EaseKind::once;
  EaseKind positionEaseInType = EaseKind::once;
  EaseKind positionEaseOutType = EaseKind::once;
  EaseKind alphaEaseInType = EaseKind::linear;
  EaseKind alphaEaseOutType = EaseKind::linear;
  EaseKind rotateEaseInType = EaseKind::once;
  EaseKind rotateEaseOutType = EaseKind::once;

  // The entrance; the last tween ends 2.5 s after the call.
  void Tween_In();
  // Title and banner leave (not the buttons).
  void Tween_LumenOB_Out();
  void Tween_TesselOB_Out();
  void Tween_BannerOB_Out();
  // Each bounces its own button, then empties the menu (the last button is gone 1.55 s later).
  void Button_Press_Casual();
  void Button_Press_Daily();
  void Button_Press_Challenge();
  void Button_Press_Credit();
  void Button_Press_Back();
  void Button_Press_Options();
  void Tween_BG_Out();

  // The ring position of each button, in the order they come in (casual, daily, credits, back,
  // options, challenge).
  static constexpr float kRing[6][2] = {{0, 200}, {200, 100}, {200, -100}, {0, -200}, {-200, -100}, {-200, 100}};

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Tween_LumenOB_In();
  void Tween_TesselOB_In();
  void Tween_BannerOB_In();
  void Tween_Buttons_In();
  void Tween_Out();
  void Tween_Buttons_Out();
  void Press(GameObject* button);
  Sequence PressSequence();
  // The six buttons in entrance order; missing ones are null.
  std::array<GameObject*, 6> Buttons() const;
};
