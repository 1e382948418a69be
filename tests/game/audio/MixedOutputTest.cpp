// The mixed sound as it leaves the game: a windowed session on a virtual display, recorded by
// SDL's disk audio driver (44.1 kHz stereo, 16-bit), with the music and several effects at once
// (button, letter presses, found words crossing off the list, a miss).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {
constexpr int kRate = 44100;

// RMS of the left channel between two times, in full-scale units.
double Rms(const std::vector<int16_t>& stereo, double from, double to) {
  double sum = 0;
  size_t n = 0;
  for (size_t frame = static_cast<size_t>(from * kRate); frame < static_cast<size_t>(to * kRate); ++frame) {
    if (frame * 2 >= stereo.size()) break;
    double v = stereo[frame * 2] / 32768.0;
    sum += v * v;
    ++n;
  }
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

TEST(MixedOutput, MusicAndOverlappingEffectsNeverReachFullScale) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string dir = MakeTempDir("mix");
  std::filesystem::create_directory(dir + "/data");
  // Bird_0: OWL, ROBIN, EAGLE, HERON, WREN, each dragged while the previous find still rings, and
  // two misses between them. 2 s of music alone first (after its 1 s fade-in).
  std::ofstream(dir + "/session.wh") << "wait 3\nclick Canvas/StartPopup/Start\nwait 1.2\n"
                                        "press WordsGrid/#27\ndrag WordsGrid/#29\nrelease\n"
                                        "press WordsGrid/#0\ndrag WordsGrid/#2\nrelease\n"
                                        "press WordsGrid/#6\ndrag WordsGrid/#30\nrelease\n"
                                        "press WordsGrid/#1\ndrag WordsGrid/#3\nrelease\n"
                                        "press WordsGrid/#11\ndrag WordsGrid/#35\nrelease\n"
                                        "press WordsGrid/#9\ndrag WordsGrid/#33\nrelease\n"
                                        "press WordsGrid/#13\ndrag WordsGrid/#31\nrelease\nwait 2\n";
  const std::string raw = dir + "/mix.raw";
  const std::string command = "cd " + dir +
                              " && xvfb-run -a env -u SDL_AUDIODRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw +
                              " " WORDHUNT_BINARY
                              " --data-dir data --seed 1 --scene GameCasual --script session.wh"
                              " >session.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << dir << "/session.log";
  std::ifstream in(raw, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  ASSERT_GT(samples.size(), size_t{2} * kRate * 6) << "at least six seconds recorded";

  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(peak, 32767) << "a sample at full scale";
  EXPECT_LT(peak, 0.9 * 32768) << "less than 1 dB of headroom left";

  // The music alone, faded in (its clip's RMS is 0.176 of full scale at volume 1): within 4 dB
  // of what the game played at full volume before the mix was staged.
  const double music = Rms(samples, 1.6, 2.6);
  EXPECT_GT(20 * std::log10(music / 0.176), -4.0) << "music RMS " << music;
  std::filesystem::remove_all(dir);
}
}  // namespace
