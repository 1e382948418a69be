// The last stage of the mix: SDL_mixer sums its channels with clamping, so the channels are
// played at half their level (kVoiceHeadroom) to leave room in the sum, and this stage brings the
// level back (makeup) and holds every sample under the threshold: the gain drops at once where a
// sample would pass it and recovers over tens of milliseconds. Nothing the mixer can sum ever
// reaches full scale; quiet passages go through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

// Channel volumes are scaled by this, and the limiter's makeup undoes it.
inline constexpr float kVoiceHeadroom = 0.5f;

class MixLimiter {
 public:
  // Highest output, as a fraction of full scale.
  static constexpr float kThreshold = 0.89f;

  explicit MixLimiter(int sampleRate = 44100);
  // Interleaved stereo 16-bit samples, in place.
  void Process(int16_t* stereo, size_t frames);
  float gain() const { return _gain; }

 private:
  float _gain = 1;
  float _release;  // share of the way back to 1 per frame
};
