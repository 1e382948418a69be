// The press motion the result popups and the pause popup give their buttons: three linear scale
// tweens, to 0.95 at once, to 1.05 after 0.155 s and back to 1 after 0.35 s, 0.15 s each, so the
// button shrinks a little, swells a little and settles within half a second.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

inline void ButtonPulse(GameObject* button, EaseKind ease = EaseKind::animationCurve) {
  if (!button) return;
  Tween::Scale(button, {0.95f, 0.95f, 0.95f}, 0.15f).SetEase(ease);
  Tween::Scale(button, {1.05f, 1.05f, 1.05f}, 0.15f).SetDelay(0.155f).SetEase(ease);
  Tween::Scale(button, {1, 1, 1}, 0.15f).SetDelay(0.35f).SetEase(ease);
}
