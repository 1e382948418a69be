// The deterministic maths against the C library, and the building blocks whose faults would be
// audible: envelope steps, filter responses, reverb tails and the cyclic (loop) helpers.
#include "Dsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(Maths, SineMatchesLibraryAcrossManyCycles) {
  double worst = 0.0;
  for (double c = -3.0; c <= 3.0; c += 0.00137) worst = std::max(worst, std::fabs(Sin2Pi(c) - std::sin(2 * kPi * c)));
  EXPECT_LT(worst, 1e-14);
  // Far from zero the reduction must still work.
  EXPECT_NEAR(Sin2Pi(1000.125), std::sin(2 * kPi * 0.125), 1e-9);
  EXPECT_NEAR(Cos2Pi(0.0), 1.0, 1e-15);
  EXPECT_NEAR(Sin2Pi(0.25), 1.0, 1e-15);
  EXPECT_NEAR(Sin2Pi(-0.25), -1.0, 1e-15);
}

TEST(Maths, ExpAndLogMatchLibrary) {
  for (double x = -30.0; x <= 30.0; x += 0.0371) {
    EXPECT_NEAR(Exp(x) / std::exp(x), 1.0, 1e-13) << x;
  }
  for (double x : {1e-6, 0.01, 0.5, 0.70710678, 0.9999, 1.0, 1.5, 2.0, 3.7, 1234.5, 1e9}) {
    EXPECT_NEAR(Log(x), std::log(x), 1e-13 * std::max(1.0, std::fabs(std::log(x)))) << x;
  }
  EXPECT_EQ(Log(0.0), -700.0);
  EXPECT_EQ(Log(-1.0), -700.0);
}

TEST(Maths, MidiNotesAndDecibels) {
  struct Case {
    double in, expected;
  };
  for (const Case& c :
       {Case{69, 440.0}, Case{81, 880.0}, Case{57, 220.0}, Case{60, 261.6255653}, Case{84, 1046.502261}}) {
    EXPECT_NEAR(MidiToHz(c.in), c.expected, 1e-6) << c.in;
  }
  for (const Case& c : {Case{0, 1.0}, Case{-6.0206, 0.5}, Case{-3, 0.7079458}, Case{-20, 0.1}}) {
    EXPECT_NEAR(DbToGain(c.in), c.expected, 1e-5) << c.in;
  }
}

TEST(Adsr, RisesHoldsAndReleasesToZeroWithoutSteps) {
  const Adsr env{0.1, 0.2, 0.5, 0.3};
  const double gate = 0.6;
  struct Case {
    double t, expected, tolerance;
  };
  const Case cases[] = {{-0.1, 0.0, 0.0},
                        {0.0, 0.0, 1e-12},
                        {0.05, 0.5, 1e-9},
                        {0.1, 1.0, 1e-9},
                        {10.0, 0.0, 0.0},
                        {gate + 0.3, 0.0, 0.0},
                        {0.3, 0.5 + 0.5 * std::exp(-1.0), 1e-9}};
  for (const Case& c : cases) EXPECT_NEAR(env.At(c.t, gate), c.expected, c.tolerance) << c.t;
  // Sampled at the audio rate, no two neighbouring values differ by much: no clicks anywhere.
  double worst = 0.0;
  for (double t = 0.0; t < env.Length(gate) + 0.01; t += 1.0 / kSampleRate) {
    worst = std::max(worst, std::fabs(env.At(t + 1.0 / kSampleRate, gate) - env.At(t, gate)));
  }
  EXPECT_LT(worst, 0.002);
  // A gate shorter than the attack releases from the level reached, not from full.
  EXPECT_LT(env.At(0.05, 0.04), 0.5);
}

double RmsOfToneThrough(double hz, Svf& filter, int which) {
  Phase p;
  double sum = 0.0;
  const int n = kSampleRate / 2;
  for (int i = 0; i < n; ++i) {
    const Svf::Out o = filter.Process(Sine(p.Step(hz)));
    const double y = which == 0 ? o.low : which == 1 ? o.band : o.high;
    if (i >= n / 2) sum += y * y;  // skip the settling half
  }
  return std::sqrt(sum / (n / 2));
}

TEST(Svf, SeparatesLowAndHighTones) {
  struct Case {
    double toneHz;
    int output;  // 0 low, 1 band, 2 high
    double minRms, maxRms;
  };
  // Cutoff 1 kHz, q 0.7071: flat low and high pass bands (sine RMS is 0.707), -3 dB at the
  // cutoff; the band output peaks at the cutoff with gain q.
  const Case cases[] = {{100, 0, 0.69, 0.72}, {8000, 0, 0.0, 0.02},  {1000, 0, 0.45, 0.55}, {8000, 2, 0.69, 0.72},
                        {100, 2, 0.0, 0.01},  {1000, 1, 0.49, 0.51}, {100, 1, 0.0, 0.1}};
  for (const Case& c : cases) {
    Svf f;
    f.Set(1000.0, 0.70710678);
    const double rms = RmsOfToneThrough(c.toneHz, f, c.output);
    EXPECT_GE(rms, c.minRms) << c.toneHz << " out " << c.output;
    EXPECT_LE(rms, c.maxRms) << c.toneHz << " out " << c.output;
  }
}

TEST(Reverb, TailRingsThenDiesAway) {
  Reverb room(0.8, 0.4);
  std::vector<double> out;
  for (int i = 0; i < 4 * kSampleRate; ++i) out.push_back(room.Process(i == 0 ? 1.0 : 0.0));
  auto energy = [&](double from, double to) {
    double e = 0.0;
    for (std::size_t i = Samples(from); i < Samples(to); ++i) e += out[i] * out[i];
    return e;
  };
  EXPECT_EQ(energy(0.0, 0.02), 0.0);  // shortest comb is 25 ms: nothing before it
  EXPECT_GT(energy(0.02, 0.5), 1e-4);
  EXPECT_LT(energy(3.5, 4.0), 1e-9 * energy(0.02, 0.5));
}

// Processing a loop cyclically must not depend on where the loop is cut: rotating the input and
// rotating the result back gives the same samples. A helper that forgot the wrap fails this.
TEST(Cyclic, ReverbAndMixDoNotDependOnTheCutPoint) {
  const std::size_t n = Samples(3.0);
  Buffer loop(n, 0.0f);
  Noise noise(7);
  Buffer burst(Samples(0.3));
  for (float& s : burst) s = static_cast<float>(0.5 * noise.Next());
  MixCyclic(loop, burst, n - Samples(0.1));  // straddles the end
  const std::size_t shift = Samples(1.234);
  Buffer rotated(loop);
  std::rotate(rotated.begin(), rotated.begin() + static_cast<std::ptrdiff_t>(shift), rotated.end());
  AddReverbCyclic(loop, 0.5, 0.8, 0.4);
  AddReverbCyclic(rotated, 0.5, 0.8, 0.4);
  std::rotate(rotated.begin(), rotated.end() - static_cast<std::ptrdiff_t>(shift), rotated.end());
  double worst = 0.0;
  for (std::size_t i = 0; i < n; ++i) worst = std::max(worst, static_cast<double>(std::fabs(loop[i] - rotated[i])));
  EXPECT_LT(worst, 1e-4);
  EXPECT_NE(loop[0], 0.0f);  // the burst's wrapped part and its reverb reach the start
}

TEST(Buffers, MixWrapsGrowsAndFadesLandOnZero) {
  Buffer dst(10, 0.0f);
  MixCyclic(dst, Buffer{1, 2, 3, 4}, 8, 2.0);
  EXPECT_EQ(dst, (Buffer{6, 8, 0, 0, 0, 0, 0, 0, 2, 4}));
  Buffer grow{1};
  Mix(grow, Buffer{1, 1}, 2);
  EXPECT_EQ(grow, (Buffer{1, 0, 1, 1}));
  Buffer flat(Samples(0.1), 0.5f);
  FadeEdges(flat, 0.01, 0.02);
  EXPECT_EQ(flat.front(), 0.0f);
  EXPECT_EQ(flat.back(), 0.0f);
  EXPECT_FLOAT_EQ(flat[flat.size() / 2], 0.5f);
  NormalisePeak(flat, -6.0206);
  EXPECT_NEAR(Peak(flat), 0.5, 1e-6);
  Buffer silent(100, 0.0f);
  NormalisePeak(silent, -3.0);
  EXPECT_EQ(Peak(silent), 0.0);
}

}  // namespace
}  // namespace synth
