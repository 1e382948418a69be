/*
 * Animates the main menu with delayed tweens on the objects of the holder beside it. Start runs
 * the entrance, which poses title, banner and buttons and queues their arrival. The button
 * operations go through Press, which bounces the button and starts a coroutine that sends title
 * and banner off first and the buttons 0.15 s later. Title and banner motions are delegated to
 * MenuMotion, while the button ring is timed here. Awake must find the holder before Start, and
 * the private entrance steps rely on Tween_In having checked it.
 */
#include "game/motion/Tween_MM.h"

#include "game/motion/MenuMotion.h"
#include "game/motion/Tween_MM_Objects.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

using MenuMotion::EaseValue;

WH_REGISTER_COMPONENT(Tween_MM) {
  type.Field("scaleEaseInType", &Tween_MM::scaleEaseInType)
      .Field("scaleEaseOutType", &Tween_MM::scaleEaseOutType)
      .Field("positionEaseInType", &Tween_MM::positionEaseInType)
      .Field("positionEaseOutType", &Tween_MM::positionEaseOutType)
      .Field("alphaEaseInType", &Tween_MM::alphaEaseInType)
      .Field("alphaEaseOutType", &Tween_MM::alphaEaseOutType)
      .Field("rotateEaseInType", &Tween_MM::rotateEaseInType)
      .Field("rotateEaseOutType", &Tween_MM::rotateEaseOutType)
      .Operation("Tween_In", &Tween_MM::Tween_In)
      .Operation("Tween_LumenOB_Out", &Tween_MM::Tween_LumenOB_Out)
      .Operation("Tween_TesselOB_Out", &Tween_MM::Tween_TesselOB_Out)
      .Operation("Tween_BannerOB_Out", &Tween_MM::Tween_BannerOB_Out)
      .Operation("Button_Press_Casual", &Tween_MM::Button_Press_Casual)
      .Operation("Button_Press_Daily", &Tween_MM::Button_Press_Daily)
      .Operation("Button_Press_Challenge", &Tween_MM::Button_Press_Challenge)
      .Operation("Button_Press_Credit", &Tween_MM::Button_Press_Credit)
      .Operation("Button_Press_Back", &Tween_MM::Button_Press_Back)
      .Operation("Button_Press_Options", &Tween_MM::Button_Press_Options)
      .Operation("Tween_BG_Out", &Tween_MM::Tween_BG_Out);
}

void Tween_MM::Awake() {
  tweenObjects = GetComponent<Tween_MM_Objects>();
  // Only reports the missing holder; the component stays alive, and its scripts then return
  // without moving anything.
  if (!tweenObjects) Log::Error("Tween_MM on '" + gameObject()->Path() + "' has no Tween_MM_Objects beside it");
}

void Tween_MM::Start() { Tween_In(); }

void Tween_MM::Tween_In() {
  if (!tweenObjects) return;
  Tween_LumenOB_In();
  Tween_TesselOB_In();
  Tween_BannerOB_In();
  Tween_Buttons_In();
}

void Tween_MM::Tween_LumenOB_In() { MenuMotion::LumenIn(tweenObjects->titleLetters, EaseValue(positionEaseInType)); }

void Tween_MM::Tween_TesselOB_In() { MenuMotion::TesselIn(tweenObjects->titleLetters, EaseValue(positionEaseInType)); }

void Tween_MM::Tween_BannerOB_In() {
  MenuMotion::BannerIn(tweenObjects->obj_bg0, tweenObjects->obj_bg1, tweenObjects->obj_text,
                       EaseValue(positionEaseInType), EaseValue(scaleEaseInType));
}

// The index into this array also picks the ring position and the delay, so its order must match
// kRing. It dereferences the holder unchecked; callers test tweenObjects first.
std::array<GameObject*, 6> Tween_MM::Buttons() const {
  const Tween_MM_Objects& o = *tweenObjects;
  return {o.obj_bt_casual, o.obj_bt_daily, o.obj_bt_credits, o.obj_bt_back, o.obj_bt_options, o.obj_bt_challenge};
}

void Tween_MM::Tween_Buttons_In() {
  auto buttons = Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    GameObject* b = buttons[i];
    // A missing button still uses up its index, so the others keep their own ring place and start
    // time.
    if (!b) continue;
    // Buttons start a quarter second apart: the first at 0.25 s, the sixth at 1.5 s.
    float d = 0.25f * static_cast<float>(i + 1);
    b->transform().localScale = {0, 0, 0};
    b->transform().localPosition = {0, 0, 0};
    b->transform().localEulerAngles = {0, 0, 180};
    // 180 -> 360 runs back down to 0 by the nearest-angle rule.
    Tween::RotateLocal(b, {0, 0, 360}, 1.0f).SetDelay(d).SetEase(rotateEaseInType);
    // Growth and travel start a quarter second into the spin and end a quarter second before it.
    // For the sixth button they run from 1.75 to 2.25 s, inside a spin from 1.5 to 2.5 s.
    Tween::Scale(b, {1, 1, 1}, 0.5f).SetDelay(d + 0.25f).SetEase(scaleEaseInType);
    Tween::MoveLocal(b, {kRing[i][0], kRing[i][1], 0}, 0.5f).SetDelay(d + 0.25f).SetEase(positionEaseInType);
  }
}

// Leaves the buttons out because PressSequence sends them after its wait.
void Tween_MM::Tween_Out() {
  Tween_LumenOB_Out();
  Tween_TesselOB_Out();
  Tween_BannerOB_Out();
}

// Registered as an operation and so callable on its own, which is why it checks the holder itself,
// unlike the entrance steps.
void Tween_MM::Tween_LumenOB_Out() {
  if (tweenObjects) MenuMotion::LumenOut(tweenObjects->titleLetters, EaseValue(positionEaseOutType));
}

void Tween_MM::Tween_TesselOB_Out() {
  if (tweenObjects) MenuMotion::TesselOut(tweenObjects->titleLetters, EaseValue(positionEaseOutType));
}

void Tween_MM::Tween_BannerOB_Out() {
  if (!tweenObjects) return;
  // The two ease arguments are separate so that the first strip can differ from the rest; here
  // both are the exit ease.
  MenuMotion::BannerOut(tweenObjects->obj_bg0, tweenObjects->obj_bg1, tweenObjects->obj_text,
                        EaseValue(positionEaseOutType), EaseValue(positionEaseOutType));
}

void Tween_MM::Tween_Buttons_Out() {
  if (!tweenObjects) return;
  auto buttons = Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    GameObject* b = buttons[i];
    if (!b) continue;
    // Buttons leave in entrance order, 0.1 s apart: the first starts turning at 0.3 s, the sixth
    // at 0.8 s.
    float e = 0.3f + 0.1f * static_cast<float>(i);
    Tween::RotateLocal(b, {0, 0, -180}, 0.5f).SetDelay(e).SetEase(rotateEaseOutType);
    Tween::Scale(b, {0, 0, 0}, 0.5f).SetDelay(e + 0.1f).SetEase(scaleEaseOutType);
    Tween::MoveLocal(b, {0, 0, 0}, 0.5f).SetDelay(e + 0.1f).SetEase(positionEaseOutType);
  }
}

// Common path of the six button operations. The button passed in only decides which one bounces;
// the departure that follows is the same for each.
void Tween_MM::Press(GameObject* button) {
  if (!tweenObjects) return;
  MenuMotion::PressBounce(button, EaseValue(scaleEaseOutType));
  StartCoroutine(PressSequence());
}

Sequence Tween_MM::PressSequence() {
  Tween_Out();
  // Delays in Tween_Buttons_Out count from after this wait, so the sixth button is gone at 0.15 +
  // 0.8 + 0.1 + 0.5 = 1.55 s.
  co_await WaitForSeconds{0.15f};
  Tween_Buttons_Out();
}

// The test avoids reading through a missing holder; Press then returns on its own check, before
// the null button is used.
void Tween_MM::Button_Press_Casual() { Press(tweenObjects ? tweenObjects->obj_bt_casual : nullptr); }
void Tween_MM::Button_Press_Daily() { Press(tweenObjects ? tweenObjects->obj_bt_daily : nullptr); }
void Tween_MM::Button_Press_Challenge() { Press(tweenObjects ? tweenObjects->obj_bt_challenge : nullptr); }
void Tween_MM::Button_Press_Credit() { Press(tweenObjects ? tweenObjects->obj_bt_credits : nullptr); }
void Tween_MM::Button_Press_Back() { Press(tweenObjects ? tweenObjects->obj_bt_back : nullptr); }
void Tween_MM::Button_Press_Options() { Press(tweenObjects ? tweenObjects->obj_bt_options : nullptr); }

// Not part of Tween_Out, so a button press does not trigger it; it is registered as an operation
// of its own.
void Tween_MM::Tween_BG_Out() {
  if (!tweenObjects) return;
  Tween::Alpha(tweenObjects->obj_background, 1, 0.5f).SetDelay(0.35f).SetEase(alphaEaseOutType);
  Tween::MoveLocal(tweenObjects->obj_lines, {-100, 0, 0}, 0.25f).SetDelay(0.35f).SetEase(positionEaseOutType);
}
