// Easing curves for tweens: plain functions of t in [0, 1], kept in one table indexed by EaseKind.
// Depends on nothing but <cmath>; the tween runner (Tween.h) samples them.
#pragma once

// The ease setting of a tween, stored as an int in scene data. Values 1 to 34 name a curve;
// notUsed and the loop modes (35 to 38) are not curves and ease linearly.
enum class EaseKind : int {
  notUsed = 0,
  linear = 1,
  easeOutQuad = 2,
  easeInQuad = 3,
  easeInOutQuad = 4,
  easeInCubic = 5,
  easeOutCubic = 6,
  easeInOutCubic = 7,
  easeInQuart = 8,
  easeOutQuart = 9,
  easeInOutQuart = 10,
  easeInQuint = 11,
  easeOutQuint = 12,
  easeInOutQuint = 13,
  easeInSine = 14,
  easeOutSine = 15,
  easeInOutSine = 16,
  easeInExpo = 17,
  easeOutExpo = 18,
  easeInOutExpo = 19,
  easeInCirc = 20,
  easeOutCirc = 21,
  easeInOutCirc = 22,
  easeInBounce = 23,
  easeOutBounce = 24,
  easeInOutBounce = 25,
  easeInBack = 26,
  easeOutBack = 27,
  easeInOutBack = 28,
  easeInElastic = 29,
  easeOutElastic = 30,
  easeInOutElastic = 31,
  easeSpring = 32,
  easeShake = 33,
  punch = 34,
  once = 35,
  clamp = 36,
  pingPong = 37,
  animationCurve = 38,
};

using EaseCurve = float (*)(float t);

namespace Ease {
// Entries 2 to 31 are Penner's equations with the classic constants (back overshoot 1.70158;
// elastic amplitude 1, period 0.3 for In and Out and 0.45 for InOut, phase a quarter period).
// The three curves of our own, all ending on the target:
//   spring (32)  1 - cos(4.5 pi t) e^(-6t) (1 - t): overshoots by about 23 % near t = 0.19 and
//                settles with smaller wobbles, like a released spring.
//   shake (33)   t + 0.25 (1 - t) sin(7 pi t): moves steadily to the target while swinging
//                three and a half times about the straight path, the swings fading out.
//   punch (34)   reaches the target linearly in the first fifth (5t), then rings about it:
//                1 + 0.3 (1 - u) sin(3 pi u) with u = (t - 0.2) / 0.8.
// The table covers every member of EaseKind; the members that are no curve hold linear.
// Entries do not force their ends; Evaluate does.
extern const EaseCurve kCurves[39];

// The curve at t: exactly 0 for t <= 0 and exactly 1 for t >= 1, so that a tween always ends on
// its target whatever the rounding of the formula. An int outside 1..34 (notUsed, the loop
// modes, or any unknown value from scene data) eases linearly.
float Evaluate(int kind, float t);
inline float Evaluate(EaseKind kind, float t) { return Evaluate(static_cast<int>(kind), t); }
}  // namespace Ease
