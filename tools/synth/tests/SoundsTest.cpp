// The game's sounds as shipped: the right names, levels that never clip, effects that start and
// end on silence, music that loops without a seam, renders that never depend on call order, and
// committed files that are exactly what the tool renders now.
#include "Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "Wav.h"

namespace synth {
namespace {

// Renders every sound once per test run, in catalogue order.
const std::map<std::string, std::vector<std::uint8_t>>& Rendered() {
  static const auto rendered = [] {
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const Sound& s : Sounds()) out[std::string(s.name)] = EncodeWav(s.make());
    return out;
  }();
  return rendered;
}

std::vector<double> Decoded(const std::string& name) {
  const auto wav = DecodeWav(Rendered().at(name));
  EXPECT_TRUE(wav.has_value()) << name;
  std::vector<double> out;
  if (wav) {
    for (std::int16_t s : wav->samples) out.push_back(s / 32767.0);
  }
  return out;
}

double ToDb(double x) { return 20.0 * std::log10(x); }

struct Expect {
  const char* name;
  double minSeconds, maxSeconds;
  bool loops;
};

// One row per AudioType member that has a sound, in that order.
const Expect kExpected[] = {
    {"Menu_Music", 20.0, 30.0, true},
    {"Game_Music", 20.0, 30.0, true},
    {"Menu_SFX", 0.05, 1.0, false},
    {"Game_SFX", 0.05, 0.5, false},
    {"Game_SFX_WordFound", 0.3, 1.0, false},
    {"Game_SFX_LetterPress", 0.01, 0.15, false},
    {"Menu_SFX_UIButtonPress", 0.03, 0.25, false},
    {"Menu_SFX_WinPopup", 1.2, 1.8, false},
    {"Menu_SFX_UnlockPopup", 0.3, 1.0, false},
    {"Menu_SFX_UIPopup", 0.1, 1.0, false},
    {"Menu_SFX_GameCompletePopup", 2.2, 2.8, false},
    {"Menu_SFX_WordGrid", 0.2, 1.0, false},
    {"Menu_SFX_SearchList", 0.15, 1.0, false},
    {"Game_SFX_Miss", 0.1, 0.4, false},
};

TEST(Sounds, CatalogueNamesEveryAudioTypeSoundInOrder) {
  const auto& sounds = Sounds();
  ASSERT_EQ(sounds.size(), std::size(kExpected));
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].name, kExpected[i].name);
    EXPECT_EQ(sounds[i].loops, kExpected[i].loops) << kExpected[i].name;
  }
}

TEST(Sounds, LevelsLengthsAndEdges) {
  for (const Expect& e : kExpected) {
    SCOPED_TRACE(e.name);
    const std::vector<double> x = Decoded(e.name);
    ASSERT_FALSE(x.empty());
    const double seconds = static_cast<double>(x.size()) / kSampleRate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);

    double peak = 0.0, sum = 0.0, sq = 0.0;
    for (double s : x) {
      peak = std::max(peak, std::fabs(s));
      sum += s;
      sq += s * s;
    }
    EXPECT_NEAR(ToDb(peak), kPeakDb, 0.1);
    EXPECT_LT(peak, 32000.0 / 32767.0);                // never near full scale, so never clipped
    EXPECT_GT(ToDb(std::sqrt(sq / x.size())), -30.0);  // clearly audible, not a near-silence
    EXPECT_LT(std::fabs(sum / x.size()), 0.002);       // no DC offset
    if (e.loops) continue;
    // Effects start and end on silence and fade over the last couple of milliseconds.
    EXPECT_EQ(x.front(), 0.0);
    EXPECT_EQ(x.back(), 0.0);
    const std::size_t edge = Samples(0.002);
    for (std::size_t i = 0; i < edge; ++i) ASSERT_LT(std::fabs(x[x.size() - 1 - i]), 0.1 * peak) << i;
  }
}

// The join from the last sample to the first must look like the waveform on either side of it:
// a step and a bend no bigger than the neighbouring samples make. A loop that cut off its tails
// (or started its reverb from silence) jumps here by far more than its neighbours move.
TEST(Sounds, MusicLoopsWithoutASeam) {
  for (const Expect& e : kExpected) {
    if (!e.loops) continue;
    SCOPED_TRACE(e.name);
    const std::vector<double> x = Decoded(e.name);
    const std::size_t n = x.size(), w = 32;
    ASSERT_GT(n, 4 * w);
    auto at = [&](std::ptrdiff_t i) {
      return x[static_cast<std::size_t>((i + static_cast<std::ptrdiff_t>(n)) % static_cast<std::ptrdiff_t>(n))];
    };
    auto step = [&](std::ptrdiff_t i) { return std::fabs(at(i) - at(i - 1)); };
    auto bend = [&](std::ptrdiff_t i) { return std::fabs(at(i + 1) - 2.0 * at(i) + at(i - 1)); };
    double localStep = 0.0, localBend = 0.0;
    for (std::ptrdiff_t k = 2; k < static_cast<std::ptrdiff_t>(w); ++k) {
      localStep = std::max({localStep, step(k), step(-k + 1)});
      localBend = std::max({localBend, bend(k), bend(-k)});
    }
    EXPECT_LE(step(0), 1.5 * localStep + 1e-3);
    EXPECT_LE(bend(0), 1.5 * localBend + 1e-3);
    EXPECT_LE(bend(-1), 1.5 * localBend + 1e-3);
  }
}

// Sounds share no state: rendering them again in reverse order gives the same bytes.
TEST(Sounds, RenderingIsDeterministicAndOrderIndependent) {
  const auto& sounds = Sounds();
  for (auto it = sounds.rbegin(); it != sounds.rend(); ++it) {
    EXPECT_TRUE(EncodeWav(it->make()) == Rendered().at(std::string(it->name))) << it->name;
  }
  // Compared as text: GCC 12 at -O3 warns of a memcmp past any object size inside std::set's
  // comparison of byte vectors (a known false positive, -Wstringop-overread).
  std::set<std::string> distinct;
  for (const auto& [name, bytes] : Rendered()) distinct.insert(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(distinct.size(), Rendered().size());
}

// A change to the tool that changes any sound fails here until content/sounds is regenerated
// with `wordhunt-synth content/sounds`.
TEST(Sounds, CommittedFilesMatchTheTool) {
  const std::filesystem::path dir = SYNTH_SOUNDS_DIR;
  std::size_t total = 0;
  for (const Sound& s : Sounds()) {
    const auto path = dir / (std::string(s.name) + ".wav");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    total += bytes.size();
    EXPECT_TRUE(bytes == Rendered().at(std::string(s.name))) << path << " is stale: regenerate content/sounds";
  }
  EXPECT_LT(total, 3u * 1024 * 1024);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string stem = entry.path().stem().string();
    EXPECT_TRUE(Rendered().count(stem) == 1) << "no sound renders " << entry.path();
  }
}

}  // namespace
}  // namespace synth
