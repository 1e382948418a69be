#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Time constant of the gain's recovery after a peak.
constexpr float kReleaseSeconds = 0.08f;
constexpr float kFullScale = 32768.0f;
}  // namespace

MixLimiter::MixLimiter(int sampleRate) : _release(1.0f - std::exp(-1.0f / (kReleaseSeconds * sampleRate))) {}

void MixLimiter::Process(int16_t* stereo, size_t frames) {
  const float makeup = 1.0f / kVoiceHeadroom;
  const float limit = kThreshold * kFullScale;
  for (size_t f = 0; f < frames; ++f) {
    float left = stereo[2 * f] * makeup;
    float right = stereo[2 * f + 1] * makeup;
    float peak = std::max(std::fabs(left), std::fabs(right));
    _gain += (1.0f - _gain) * _release;
    if (peak * _gain > limit) _gain = limit / peak;
    stereo[2 * f] = static_cast<int16_t>(std::lround(std::clamp(left * _gain, -limit, limit)));
    stereo[2 * f + 1] = static_cast<int16_t>(std::lround(std::clamp(right * _gain, -limit, limit)));
  }
}
