#include "platform/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// A stereo sine of the given peak (fraction of full scale as the mixer sums it, at half level).
std::vector<int16_t> Sine(float peak, size_t frames) {
  std::vector<int16_t> out(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    float v = peak * kVoiceHeadroom * 32767.0f * std::sin(2.0f * 3.14159265f * 440.0f * f / 44100.0f);
    out[2 * f] = out[2 * f + 1] = static_cast<int16_t>(std::lround(v));
  }
  return out;
}

int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(MixLimiter, QuietPassesAtItsLevelAndLoudNeverPassesTheThreshold) {
  struct Case {
    float peak;    // of the summed voices, before the limiter
    bool limited;  // above the threshold
  } cases[] = {{0.3f, false}, {0.85f, false}, {1.4f, true}, {1.98f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    MixLimiter limiter;
    std::vector<int16_t> s = Sine(c.peak, 44100 / 4);
    limiter.Process(s.data(), s.size() / 2);
    const int limit = static_cast<int>(std::lround(MixLimiter::kThreshold * 32768.0f));
    EXPECT_LE(Peak(s), limit);
    if (!c.limited) EXPECT_NEAR(Peak(s), c.peak * 32767.0f, 40.0f) << "back at its level, untouched";
    else EXPECT_GT(Peak(s), limit - 400) << "held at the threshold, not far below";
  }
}

TEST(MixLimiter, TheGainRecoversAfterALoudBurst) {
  MixLimiter limiter;
  std::vector<int16_t> loud = Sine(1.9f, 4410);
  limiter.Process(loud.data(), loud.size() / 2);
  EXPECT_LT(limiter.gain(), 0.5f);
  std::vector<int16_t> quiet = Sine(0.3f, 44100 / 2);
  limiter.Process(quiet.data(), quiet.size() / 2);
  EXPECT_GT(limiter.gain(), 0.99f) << "half a second later";
}
}  // namespace
