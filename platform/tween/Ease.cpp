#include "platform/tween/Ease.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979323846f;
// Sets how far the back curves pass their ends: OutBack peaks at about 1.1 near t = 0.58.
constexpr float kBack = 1.70158f;
// The in-out form halves each side, so the larger constant keeps its overshoot at about 10 % too.
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) { return t; }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2 - t); }
// Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  float u = t - 1;
  return u * u * u + 1;
}
float InOutCubic(float t) {
  if (t < 0.5f) return 4 * t * t * t;
  float u = 2 * t - 2;
  return 0.5f * u * u * u + 1;
}

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
  float u = t - 1;
  // An even power of the negative u is positive, so it is subtracted; OutCubic and OutQuint add
  // their odd powers.
  return 1 - u * u * u * u;
}
float InOutQuart(float t) {
  if (t < 0.5f) return 8 * t * t * t * t;
  float u = t - 1;
  return 1 - 8 * u * u * u * u;
}

float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
  float u = t - 1;
  return u * u * u * u * u + 1;
}
float InOutQuint(float t) {
  // The factor is 2^4, so that 16 * 0.5^5 = 0.5 where the halves join.
  if (t < 0.5f) return 16 * t * t * t * t * t;
  float u = t - 1;
  return 16 * u * u * u * u * u + 1;
}

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

// Starts at 2^-10, about 0.001, not at 0; OutExpo misses 1 by the same amount.
float InExpo(float t) { return std::exp2(10 * (t - 1)); }
float OutExpo(float t) { return 1 - std::exp2(-10 * t); }
float InOutExpo(float t) {
  if (t < 0.5f) return 0.5f * std::exp2(20 * t - 10);
  return 0.5f * (2 - std::exp2(-20 * t + 10));
}

// The root needs t within -1 to 1; beyond that the result is NaN.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t) {
  float u = t - 1;
  return std::sqrt(1 - u * u);
}
float InOutCirc(float t) {
  if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
  float u = 2 * t - 2;
  return 0.5f * (std::sqrt(1 - u * u) + 1);
}

float OutBounce(float t) {
  // n is d squared, so the first parabola reaches 1 exactly at t = 1/d.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Centres the next parabola on its lowest point, 0.75. At either edge t is 0.5/d away, which
    // adds 0.25 and meets 1 again; the later bounces work alike with 0.0625 and 0.015625.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) {
  if (t < 0.5f) return 0.5f * InBounce(2 * t);
  return 0.5f * OutBounce(2 * t - 1) + 0.5f;
}

float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float OutBack(float t) {
  float u = t - 1;
  return u * u * ((kBack + 1) * u + kBack) + 1;
}
float InOutBack(float t) {
  float u = 2 * t;
  if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
  u -= 2;
  return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
}

// Amplitude 1, so the phase shift s is a quarter of the period p.
float InElastic(float t) {
  // With this shift the sine is -1 at u = 0, so the curve arrives at exactly 1 in theory.
  constexpr float p = 0.3f, s = p / 4;
  float u = t - 1;
  return -std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / p);
}
float OutElastic(float t) {
  constexpr float p = 0.3f, s = p / 4;
  return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
float InOutElastic(float t) {
  constexpr float p = 0.45f, s = p / 4;
  // Runs from -1 to 1, so the period here is measured over half the tween; both branches give 0.5
  // at u = 0.
  float u = 2 * t - 1;
  if (u < 0) return -0.5f * std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / p);
  return 0.5f * std::exp2(-10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
}

float Spring(float t) { return 1 - std::cos(4.5f * kPi * t) * std::exp(-6 * t) * (1 - t); }
float Shake(float t) { return t + 0.25f * (1 - t) * std::sin(7 * kPi * t); }
float Punch(float t) {
  // Both pieces give 1 at t = 0.2; the first swing then peaks near 1.25 at t = 1/3.
  if (t < 0.2f) return 5 * t;
  float u = (t - 0.2f) / 0.8f;
  return 1 + 0.3f * (1 - u) * std::sin(3 * kPi * u);
}
}  // namespace

namespace Ease {
const EaseCurve kCurves[39] = {
    Linear,  // notUsed
    Linear,  // linear
    OutQuad,   InQuad,     InOutQuad,    InCubic,  OutCubic,  InOutCubic,  InQuart, OutQuart, InOutQuart,
    InQuint,   OutQuint,   InOutQuint,   InSine,   OutSine,   InOutSine,   InExpo,  OutExpo,  InOutExpo,
    InCirc,    OutCirc,    InOutCirc,    InBounce, OutBounce, InOutBounce, InBack,  OutBack,  InOutBack,
    InElastic, OutElastic, InOutElastic, Spring,   Shake,     Punch,
    Linear,  // once
    Linear,  // clamp
    Linear,  // pingPong
    Linear,  // animationCurve
};

float Evaluate(int kind, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  // Comes after the end tests, so unknown kinds also stop at 0 and 1, and before the look-up, so
  // the index stays inside the table.
  if (kind < 1 || kind > 34) return t;
  return kCurves[kind](t);
}
}  // namespace Ease
