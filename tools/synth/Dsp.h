// Sample-level building blocks of the sound tool: deterministic maths, oscillators, envelopes,
// filters, a small reverb and buffer helpers. Standard library only; mono float samples in [-1, 1].
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 22050;
using Buffer = std::vector<float>;

// The maths below is built from + - * / and exact operations (floor, ldexp) only, never from the
// C library's sin/exp, whose last bit may differ between a constant folded by the compiler and a
// call at run time. So every build (any optimisation level, sanitizers or not) renders the same
// samples and the committed sound files can be checked byte for byte.
double Sin2Pi(double cycles);  // sin(2π·cycles), any finite argument
double Cos2Pi(double cycles);
double Exp(double x);  // e^x; arguments are clamped to [-700, 700]
double Log(double x);  // natural log; 0 and below give -700
double DbToGain(double db);
double MidiToHz(double note);  // 69 is A4 = 440 Hz

inline std::size_t Samples(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

// Waveforms of a phase in cycles. SoftSquare and SoftSaw are a few harmonics added up, dropping
// any above 0.45·sample rate for the given fundamental, so they never alias; both peak near 1.
double Sine(double phase);
double Triangle(double phase);
double SoftSquare(double phase, double hz);
double SoftSaw(double phase, double hz);

// Phase accumulator; Step returns the phase for this sample, then advances by hz.
class Phase {
 public:
  explicit Phase(double start = 0.0) : _p(start) {}
  double Step(double hz);

 private:
  double _p;
};

// White noise from a 32-bit xorshift; the seed fixes the sequence (0 is replaced by 1).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _s(seed == 0 ? 1u : seed) {}
  double Next();  // uniform in [-1, 1)

 private:
  std::uint32_t _s;
};

// Amplitude envelope in seconds. Attack is a raised-cosine rise; decay falls exponentially towards
// sustain with time constant `decay`; after `gate` seconds the release falls to exactly 0 over
// `release` seconds, so a note rendered for gate + release never ends in a step.
struct Adsr {
  double attack = 0.01;
  double decay = 0.2;
  double sustain = 0.0;
  double release = 0.3;
  double At(double t, double gate) const;
  double Length(double gate) const { return gate + release; }
};

class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(double hz);
  double Process(double x);

 private:
  double _a;
  double _z = 0.0;
};

// Zero-delay state-variable filter (Simper's form): stable at any cutoff below Nyquist and
// cheap to retune per sample, which sweeps need. q around 0.7 is flat; higher rings.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  void Set(double hz, double q);
  Out Process(double x);

 private:
  double _g = 0.0, _k = 1.4, _a1 = 0.0, _a2 = 0.0, _a3 = 0.0;
  double _ic1 = 0.0, _ic2 = 0.0;
};

// A small Schroeder-Moorer room: four damped combs in parallel into two allpasses in series.
// `size` in [0, 1) sets the comb feedback (longer tail), `damp` in [0, 1) darkens the tail.
class Reverb {
 public:
  Reverb(double size, double damp);
  double Process(double x);  // wet signal only

 private:
  struct Comb {
    std::vector<double> line;
    std::size_t pos = 0;
    double store = 0.0;
  };
  struct Allpass {
    std::vector<double> line;
    std::size_t pos = 0;
  };
  std::vector<Comb> _combs;
  std::vector<Allpass> _allpasses;
  double _feedback, _damp;
};

// Buffer helpers. Mix grows dst as needed; MixCyclic wraps whatever runs past the end of dst back
// to its start, which is how a music loop gets tails that ring on into its first bar.
void Mix(Buffer& dst, const Buffer& src, std::size_t offset, double gain = 1.0);
void MixCyclic(Buffer& dst, const Buffer& src, std::size_t offset, double gain = 1.0);
// Adds `wet` of the reverb to the buffer, first extending it by `tail` seconds of silence.
void AddReverb(Buffer& buf, double wet, double size, double damp, double tail);
// Reverb for a loop: runs the loop through the room twice and keeps the second pass, so the tail
// of the last bar is already sounding at the first sample, just as it is when the loop repeats.
void AddReverbCyclic(Buffer& buf, double wet, double size, double damp);
// Removes DC (and rumble below ~20 Hz) with a gentle one-pole high-pass.
void HighPass20(Buffer& buf);
void SubtractMean(Buffer& buf);
// Raised-cosine fades; the first and last samples become exactly 0.
void FadeEdges(Buffer& buf, double inSeconds, double outSeconds);
// Scales so the largest magnitude equals the given level; a silent buffer is left alone.
void NormalisePeak(Buffer& buf, double peakDb);
double Peak(const Buffer& buf);
double Rms(const Buffer& buf);

}  // namespace synth
