// The easing table against values worked out separately from the published equations (Penner's
// form with start 0, change 1, duration 1) and from our own spring, shake and punch formulas.
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

struct CurveCase {
  EaseKind kind;
  float at[3];  // t = 0.25, 0.5, 0.75
};

// One row per member, in value order (each row checks its own value).
const CurveCase kCurveCases[] = {
    {EaseKind::notUsed, {0.25, 0.5, 0.75}},
    {EaseKind::linear, {0.25, 0.5, 0.75}},
    {EaseKind::easeOutQuad, {0.4375, 0.75, 0.9375}},
    {EaseKind::easeInQuad, {0.0625, 0.25, 0.5625}},
    {EaseKind::easeInOutQuad, {0.125, 0.5, 0.875}},
    {EaseKind::easeInCubic, {0.015625, 0.125, 0.421875}},
    {EaseKind::easeOutCubic, {0.578125, 0.875, 0.984375}},
    {EaseKind::easeInOutCubic, {0.0625, 0.5, 0.9375}},
    {EaseKind::easeInQuart, {0.00390625, 0.0625, 0.31640625}},
    {EaseKind::easeOutQuart, {0.68359375, 0.9375, 0.99609375}},
    {EaseKind::easeInOutQuart, {0.03125, 0.5, 0.96875}},
    {EaseKind::easeInQuint, {0.0009765625, 0.03125, 0.237304688}},
    {EaseKind::easeOutQuint, {0.762695312, 0.96875, 0.999023438}},
    {EaseKind::easeInOutQuint, {0.015625, 0.5, 0.984375}},
    {EaseKind::easeInSine, {0.0761204675, 0.292893219, 0.617316568}},
    {EaseKind::easeOutSine, {0.382683432, 0.707106781, 0.923879533}},
    {EaseKind::easeInOutSine, {0.146446609, 0.5, 0.853553391}},
    {EaseKind::easeInExpo, {0.00552427173, 0.03125, 0.176776695}},
    {EaseKind::easeOutExpo, {0.823223305, 0.96875, 0.994475728}},
    {EaseKind::easeInOutExpo, {0.015625, 0.5, 0.984375}},
    {EaseKind::easeInCirc, {0.0317541634, 0.133974596, 0.338562172}},
    {EaseKind::easeOutCirc, {0.661437828, 0.866025404, 0.968245837}},
    {EaseKind::easeInOutCirc, {0.0669872981, 0.5, 0.933012702}},
    {EaseKind::easeInBounce, {0.02734375, 0.234375, 0.52734375}},
    {EaseKind::easeOutBounce, {0.47265625, 0.765625, 0.97265625}},
    {EaseKind::easeInOutBounce, {0.1171875, 0.5, 0.8828125}},
    {EaseKind::easeInBack, {-0.0641365625, -0.0876975, 0.182590312}},
    {EaseKind::easeOutBack, {0.817409688, 1.0876975, 1.06413656}},
    {EaseKind::easeInOutBack, {-0.0996818437, 0.5, 1.09968184}},
    {EaseKind::easeInElastic, {-0.00552427173, -0.015625, 0.0883883476}},
    {EaseKind::easeOutElastic, {0.911611652, 1.015625, 1.00552427}},
    {EaseKind::easeInOutElastic, {0.0119694444, 0.5, 0.988030556}},
    {EaseKind::easeSpring, {1.15460904, 0.982397613, 1.00106281}},
    {EaseKind::easeShake, {0.117417479, 0.375, 0.705805826}},
    {EaseKind::punch, {1.15625413, 0.928246856, 1.01828972}},
    {EaseKind::once, {0.25, 0.5, 0.75}},
    {EaseKind::clamp, {0.25, 0.5, 0.75}},
    {EaseKind::pingPong, {0.25, 0.5, 0.75}},
    {EaseKind::animationCurve, {0.25, 0.5, 0.75}},
};

TEST(Ease, EveryCurveMatchesItsFormula) {
  for (size_t i = 0; i < std::size(kCurveCases); ++i) {
    const CurveCase& c = kCurveCases[i];
    EXPECT_EQ(static_cast<int>(c.kind), static_cast<int>(i));
    const float ts[] = {0.25f, 0.5f, 0.75f};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(Ease::Evaluate(c.kind, ts[k]), c.at[k], 2e-6f) << "kind " << i << " at t = " << ts[k];
  }
}

TEST(Ease, EndsAreExactForEveryValue) {
  // Expo, elastic and the spring do not reach 0 and 1 by their formulas alone.
  for (int kind = -2; kind <= 40; ++kind) {
    EXPECT_EQ(Ease::Evaluate(kind, 0.0f), 0.0f) << kind;
    EXPECT_EQ(Ease::Evaluate(kind, 1.0f), 1.0f) << kind;
    EXPECT_EQ(Ease::Evaluate(kind, -0.5f), 0.0f) << kind;
    EXPECT_EQ(Ease::Evaluate(kind, 1.5f), 1.0f) << kind;
  }
}

TEST(Ease, ValuesThatAreNoCurveAreLinear) {
  // Scene data stores eases as ints; anything outside 1..34 must not index past the curves.
  for (int kind : {0, 35, 36, 37, 38, 39, -1, 1000, -1000})
    for (float t : {0.1f, 0.25f, 0.6f, 0.9f}) EXPECT_EQ(Ease::Evaluate(kind, t), t) << kind;
}

}  // namespace
