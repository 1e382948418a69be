#include "game/motion/Tween_OB.h"

#include "game/motion/MenuMotion.h"
#include "game/motion/Tween_OB_Objects.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

using MenuMotion::EaseValue;

WH_REGISTER_COMPONENT(Tween_OB) {
  type.Field("scaleEaseInType", &Tween_OB::scaleEaseInType)
      .Field("scaleEaseOutType", &Tween_OB::scaleEaseOutType)
      .Field("positionEaseInType", &Tween_OB::positionEaseInType)
      .Field("positionEaseOutType", &Tween_OB::positionEaseOutType)
      .Field("alphaEaseInType", &Tween_OB::alphaEaseInType)
      .Field("alphaEaseOutType", &Tween_OB::alphaEaseOutType)
      .Operation("Tween_In", &Tween_OB::Tween_In)
      .Operation("Tween_Out", &Tween_OB::Tween_Out)
      .Operation("Tween_StartOB_Out", &Tween_OB::Tween_StartOB_Out)
      .Operation("Tween_BannerOB_Out", &Tween_OB::Tween_BannerOB_Out)
      .Operation("Tween_SocialOB_Out", &Tween_OB::Tween_SocialOB_Out)
      .Operation("Tween_LumenOB_Out", &Tween_OB::Tween_LumenOB_Out)
      .Operation("Tween_TesselOB_Out", &Tween_OB::Tween_TesselOB_Out)
      .Operation("Tween_BG_Out", &Tween_OB::Tween_BG_Out);
}

namespace {
// The social buttons' resting x; they rise from 200 below.
constexpr float kSocialX[3] = {-120, 0, 120};
// Shared by entrance and exit, so the social buttons leave to the same height they came from.
constexpr float kSocialDropY = -200;
}  // namespace

void Tween_OB::Awake() {
  tweenObjects = GetComponent<Tween_OB_Objects>();
  // A missing holder is logged once here; afterwards Tween_In and the exit steps return early.
  if (!tweenObjects) Log::Error("Tween_OB on '" + gameObject()->Path() + "' has no Tween_OB_Objects beside it");
}

void Tween_OB::Start() { Tween_In(); }

void Tween_OB::Tween_In() {
  if (!tweenObjects) return;
  Tween_StartOB_In();
  Tween_BannerOB_In();
  Tween_SocialOB_In();
  Tween_LumenOB_In();
  Tween_TesselOB_In();
  Tween_BG_In();
}

void Tween_OB::Tween_StartOB_In() {
  GameObject* start = tweenObjects->start_bt;
  if (!start) return;
  // Posed at a tenth of its size at the call, so it stays that small until the first tween begins
  // at 0.2 s. The last tween ends at 0.5 s with the button at full size.
  start->transform().localScale = {0.1f, 0.1f, 0.1f};
  Tween::Scale(start, {1.1f, 1.1f, 1.1f}, 0.25f).SetDelay(0.2f).SetEase(scaleEaseInType);
  Tween::Scale(start, {1, 1, 1}, 0.25f).SetDelay(0.25f).SetEase(scaleEaseInType);
}

void Tween_OB::Tween_BannerOB_In() {
  // MenuMotion takes the result of EaseValue, while tweens scheduled directly in this class take
  // the EaseKind field itself.
  MenuMotion::BannerIn(tweenObjects->obj_bg0, tweenObjects->obj_bg1, tweenObjects->obj_text,
                       EaseValue(positionEaseInType), EaseValue(scaleEaseInType));
}

// The array order ties each button to its kSocialX place and its delay. The outer two rise from
// 0.25 to 0.5 s, the middle one from 0.35 to 0.6 s.
void Tween_OB::Tween_SocialOB_In() {
  GameObject* buttons[3] = {tweenObjects->obj_facebook, tweenObjects->obj_linkedin, tweenObjects->obj_instagram};
  const float delays[3] = {0.25f, 0.35f, 0.25f};
  for (int i = 0; i < 3; ++i) {
    // Needed because the next line reaches into the transform to set the start pose.
    if (!buttons[i]) continue;
    buttons[i]->transform().localPosition = {kSocialX[i], kSocialDropY, 0};
    Tween::MoveLocal(buttons[i], {kSocialX[i], 0, 0}, 0.25f).SetDelay(delays[i]).SetEase(positionEaseInType);
  }
}

void Tween_OB::Tween_LumenOB_In() { MenuMotion::LumenIn(tweenObjects->titleLetters, EaseValue(positionEaseInType)); }

void Tween_OB::Tween_TesselOB_In() { MenuMotion::TesselIn(tweenObjects->titleLetters, EaseValue(positionEaseInType)); }

void Tween_OB::Tween_BG_In() {
  if (GameObject* lines = tweenObjects->obj_lines) {
    // The lines start 100 to the left and wait there until 0.35 s, then slide to local zero by 0.6
    // s.
    lines->transform().localPosition = {-100, 0, 0};
    Tween::MoveLocal(lines, {0, 0, 0}, 0.25f).SetDelay(0.35f).SetEase(positionEaseInType);
  }
  // No ease is set on this one: it fades up linearly from whatever opacity the scene gives.
  if (tweenObjects->obj_background) Tween::Alpha(tweenObjects->obj_background, 1, 0.5f).SetDelay(0.35f);
}

// The steps only queue tweens, so calling them one after another starts them on one shared clock;
// their delays set the real order.
void Tween_OB::Tween_Out() {
  if (!tweenObjects) return;
  Tween_StartOB_Out();
  Tween_BannerOB_Out();
  Tween_SocialOB_Out();
  Tween_LumenOB_Out();
  Tween_TesselOB_Out();
  Tween_BG_Out();
}

void Tween_OB::Tween_StartOB_Out() {
  if (!tweenObjects) return;
  // The bounce is queued first, and the shrink waits until 1.25 s, ending at zero size at 1.45 s.
  Button_Press(tweenObjects->start_bt);
  Tween::Scale(tweenObjects->start_bt, {0, 0, 0}, 0.2f).SetDelay(1.25f).SetEase(scaleEaseOutType);
}

void Tween_OB::Button_Press(GameObject* _obj) { MenuMotion::PressBounce(_obj, EaseValue(scaleEaseOutType)); }

void Tween_OB::Tween_BannerOB_Out() {
  if (!tweenObjects) return;
  // The first strip leaves with the entrance ease, the others with the exit ease.
  MenuMotion::BannerOut(tweenObjects->obj_bg0, tweenObjects->obj_bg1, tweenObjects->obj_text,
                        EaseValue(positionEaseInType), EaseValue(positionEaseOutType));
}

void Tween_OB::Tween_SocialOB_Out() {
  if (!tweenObjects) return;
  GameObject* buttons[3] = {tweenObjects->obj_facebook, tweenObjects->obj_linkedin, tweenObjects->obj_instagram};
  const float delays[3] = {1.0f, 1.25f, 1.0f};
  for (int i = 0; i < 3; ++i)
    Tween::MoveLocal(buttons[i], {kSocialX[i], kSocialDropY, 0}, 0.25f)
        .SetDelay(delays[i])
        .SetEase(positionEaseOutType);
}

// Lumen and Tessel steps receive the same titleLetters list; which tiles each one moves is decided
// in MenuMotion.
void Tween_OB::Tween_LumenOB_Out() {
  if (tweenObjects) MenuMotion::LumenOut(tweenObjects->titleLetters, EaseValue(positionEaseOutType));
}

void Tween_OB::Tween_TesselOB_Out() {
  if (tweenObjects) MenuMotion::TesselOut(tweenObjects->titleLetters, EaseValue(positionEaseOutType));
}

void Tween_OB::Tween_BG_Out() {
  if (!tweenObjects) return;
  Tween::Alpha(tweenObjects->obj_background, 1, 0.5f).SetDelay(0.35f).SetEase(alphaEaseInType);
  // Slides the lines back to the x = -100 start pose of the entrance, from 0.35 to 0.6 s.
  Tween::MoveLocal(tweenObjects->obj_lines, {-100, 0, 0}, 0.25f).SetDelay(0.35f).SetEase(positionEaseOutType);
}
