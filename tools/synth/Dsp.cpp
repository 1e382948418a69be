// Deterministic maths, oscillators, envelopes, filters and the room used by every sound.
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLn10 = 2.30258509299404568402;

// 1/n!, evaluated by the compiler with plain IEEE arithmetic.
constexpr double InvFactorial(int n) {
  double f = 1.0;
  for (int i = 2; i <= n; ++i) f *= i;
  return 1.0 / f;
}

}  // namespace

double Sin2Pi(double cycles) {
  // Reduce to a quarter wave around 0, where the odd Taylor series to x^23 is exact to ~1e-16.
  double c = cycles - std::floor(cycles);
  if (c >= 0.5) c -= 1.0;
  if (c > 0.25) c = 0.5 - c;
  if (c < -0.25) c = -0.5 - c;
  const double x = 2.0 * kPi * c;
  const double x2 = x * x;
  double s = InvFactorial(23);
  for (int n = 21; n >= 1; n -= 2) {
    s = InvFactorial(n) - x2 * s;
  }
  // The loop builds 1 - x²/3! + ... with alternating signs folded in by the subtraction.
  return x * s;
}

double Cos2Pi(double cycles) { return Sin2Pi(cycles + 0.25); }

double Exp(double x) {
  x = std::clamp(x, -700.0, 700.0);
  const double k = std::floor(x / kLn2 + 0.5);
  const double r = x - k * kLn2;  // |r| <= ln2 / 2
  double s = InvFactorial(14);
  for (int n = 13; n >= 0; --n) {
    s = InvFactorial(n) + r * s;
  }
  return std::ldexp(s, static_cast<int>(k));
}

double Log(double x) {
  if (!(x > 0.0)) return -700.0;
  int e = 0;
  double m = std::frexp(x, &e);  // x = m·2^e, m in [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2.0;
    --e;
  }
  // log m = 2·atanh(z) with |z| <= 0.172, so the odd series to z^29 is exact to the last bit.
  const double z = (m - 1.0) / (m + 1.0);
  const double z2 = z * z;
  double s = 1.0 / 29.0;
  for (int n = 27; n >= 1; n -= 2) s = 1.0 / n + z2 * s;
  return 2.0 * z * s + e * kLn2;
}

double DbToGain(double db) { return Exp(db * kLn10 / 20.0); }

double MidiToHz(double note) { return 440.0 * Exp((note - 69.0) / 12.0 * kLn2); }

double Sine(double phase) { return Sin2Pi(phase); }

double Triangle(double phase) {
  const double c = phase - std::floor(phase);
  return c < 0.5 ? 4.0 * c - 1.0 : 3.0 - 4.0 * c;
}

namespace {

// Sum of w[n-1]·sin(2π·n·phase) for the harmonics below 0.45·sample rate. Higher harmonics come
// from the recurrence sin((n+1)θ) = 2·cos θ·sin nθ − sin((n−1)θ), so a note costs two sines per
// sample however many harmonics it has.
template <std::size_t N>
double Harmonics(double phase, double hz, const double (&w)[N], int step) {
  const double s1 = Sin2Pi(phase);
  const double c2 = 2.0 * Cos2Pi(phase);
  double prev = 0.0, cur = s1, sum = 0.0;
  std::size_t k = 0;
  for (int n = 1; k < N; ++n) {
    if (hz * n > 0.45 * kSampleRate) break;
    if ((n - 1) % step == 0) sum += w[k++] * cur;
    const double next = c2 * cur - prev;
    prev = cur;
    cur = next;
  }
  return sum;
}

constexpr double kSquareWeights[] = {1.0, 0.7 / 3.0, 0.45 / 5.0, 0.25 / 7.0, 0.12 / 9.0};
constexpr double kSawWeights[] = {1.0, 0.91 / 2, 0.82 / 3, 0.73 / 4, 0.64 / 5, 0.55 / 6, 0.46 / 7, 0.37 / 8};

}  // namespace

double SoftSquare(double phase, double hz) { return 0.9 * Harmonics(phase, hz, kSquareWeights, 2); }

double SoftSaw(double phase, double hz) { return 0.6 * Harmonics(phase, hz, kSawWeights, 1); }

double Phase::Step(double hz) {
  const double p = _p;
  _p += hz / kSampleRate;
  // Kept within [0, 1) so long notes do not lose phase resolution.
  _p -= std::floor(_p);
  return p;
}

double Noise::Next() {
  _s ^= _s << 13;
  _s ^= _s >> 17;
  _s ^= _s << 5;
  return static_cast<double>(_s) / 2147483648.0 - 1.0;
}

double Adsr::At(double t, double gate) const {
  if (t < 0.0) return 0.0;
  auto held = [this](double u) {
    if (u < attack) return 0.5 - 0.5 * Cos2Pi(0.5 * u / attack);
    if (decay <= 0.0) return sustain;
    return sustain + (1.0 - sustain) * Exp(-(u - attack) / decay);
  };
  if (t < gate) return held(t);
  const double r = t - gate;
  if (r >= release) return 0.0;
  // Exponential fall shaped by a half cosine that lands exactly on zero at the release's end.
  return std::max(0.0, held(gate) * Exp(-3.0 * r / release) * (0.5 + 0.5 * Cos2Pi(0.5 * r / release)));
}

OnePoleLowPass::OnePoleLowPass(double hz) : _a(1.0 - Exp(-2.0 * kPi * hz / kSampleRate)) {}

double OnePoleLowPass::Process(double x) {
  _z += _a * (x - _z);
  return _z;
}

void Svf::Set(double hz, double q) {
  hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
  const double half = 0.5 * hz / kSampleRate;  // tan(π·hz/sr) = sin/cos of half a cycle-fraction
  _g = Sin2Pi(half) / Cos2Pi(half);
  _k = 1.0 / std::max(q, 0.05);
  _a1 = 1.0 / (1.0 + _g * (_g + _k));
  _a2 = _g * _a1;
  _a3 = _g * _a2;
}

Svf::Out Svf::Process(double x) {
  const double v3 = x - _ic2;
  const double v1 = _a1 * _ic1 + _a2 * v3;
  const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
  _ic1 = 2.0 * v1 - _ic1;
  _ic2 = 2.0 * v2 - _ic2;
  return {v2, v1, x - _k * v1 - v2};
}

Reverb::Reverb(double size, double damp)
    : _feedback(0.7 + 0.28 * std::clamp(size, 0.0, 0.99)), _damp(std::clamp(damp, 0.0, 0.99)) {
  // Mutually prime lengths (25 to 31 ms) so the combs' echoes never line up into a flutter.
  for (std::size_t len : {557u, 593u, 641u, 677u}) _combs.push_back({std::vector<double>(len), 0, 0.0});
  for (std::size_t len : {277u, 219u}) _allpasses.push_back({std::vector<double>(len), 0});
}

double Reverb::Process(double x) {
  const double in = 0.2 * x;
  double sum = 0.0;
  for (Comb& c : _combs) {
    const double out = c.line[c.pos];
    c.store = out * (1.0 - _damp) + c.store * _damp;
    c.line[c.pos] = in + c.store * _feedback;
    c.pos = (c.pos + 1) % c.line.size();
    sum += out;
  }
  for (Allpass& a : _allpasses) {
    const double delayed = a.line[a.pos];
    a.line[a.pos] = sum + delayed * 0.5;
    a.pos = (a.pos + 1) % a.line.size();
    sum = delayed - sum;
  }
  return sum;
}

void Mix(Buffer& dst, const Buffer& src, std::size_t offset, double gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) {
    dst[offset + i] += static_cast<float>(gain * src[i]);
  }
}

void MixCyclic(Buffer& dst, const Buffer& src, std::size_t offset, double gain) {
  if (dst.empty()) return;
  for (std::size_t i = 0; i < src.size(); ++i) {
    dst[(offset + i) % dst.size()] += static_cast<float>(gain * src[i]);
  }
}

void AddReverb(Buffer& buf, double wet, double size, double damp, double tail) {
  buf.resize(buf.size() + Samples(tail), 0.0f);
  Reverb room(size, damp);
  for (float& s : buf) s = static_cast<float>(s + wet * room.Process(s));
}

void AddReverbCyclic(Buffer& buf, double wet, double size, double damp) {
  Reverb room(size, damp);
  for (float s : buf) room.Process(s);
  for (float& s : buf) s = static_cast<float>(s + wet * room.Process(s));
}

void HighPass20(Buffer& buf) {
  OnePoleLowPass lp(20.0);
  for (float& s : buf) s = static_cast<float>(s - lp.Process(s));
}

void SubtractMean(Buffer& buf) {
  if (buf.empty()) return;
  double sum = 0.0;
  for (float s : buf) sum += s;
  const double mean = sum / static_cast<double>(buf.size());
  for (float& s : buf) s = static_cast<float>(s - mean);
}

namespace {

// Raised-cosine gain for position i of n: exactly 0 at i = 0, rising to 1 at n.
double FadeGain(std::size_t i, std::size_t n) {
  return std::clamp(0.5 - 0.5 * Cos2Pi(0.5 * static_cast<double>(i) / static_cast<double>(n)), 0.0, 1.0);
}

}  // namespace

void FadeEdges(Buffer& buf, double inSeconds, double outSeconds) {
  const std::size_t n = buf.size();
  const std::size_t in = std::min(Samples(inSeconds), n);
  const std::size_t out = std::min(Samples(outSeconds), n);
  for (std::size_t i = 0; i < in; ++i) {
    buf[i] = static_cast<float>(buf[i] * FadeGain(i, in));
  }
  for (std::size_t i = 0; i < out; ++i) {
    float& s = buf[n - 1 - i];
    s = static_cast<float>(s * FadeGain(i, out));
  }
}

void NormalisePeak(Buffer& buf, double peakDb) {
  const double peak = Peak(buf);
  if (peak <= 0.0) return;
  const double g = DbToGain(peakDb) / peak;
  for (float& s : buf) s = static_cast<float>(s * g);
}

double Peak(const Buffer& buf) {
  double p = 0.0;
  for (float s : buf) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

double Rms(const Buffer& buf) {
  if (buf.empty()) return 0.0;
  double sum = 0.0;
  for (float s : buf) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(buf.size()));
}

}  // namespace synth
