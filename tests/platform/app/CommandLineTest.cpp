// The wordhunt program's command line, run as a separate process: exit status, messages, and
// the pictures a headless run writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/EngineFixture.h"

namespace {
struct Outcome {
  int status;
  std::string output;  // stdout and stderr together
};

Outcome RunProgram(const std::string& args, const std::string& env = "") {
  std::string command = env + " " WORDHUNT_BINARY " " + args + " 2>&1";
  Outcome out{-1, ""};
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.output.append(buf.data(), n);
  int raw = ::pclose(p);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

int CountLines(const std::string& text, const std::string& marker) {
  int n = 0;
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(CommandLine, StatusAndMessageForEachKindOfCall) {
  std::string data = MakeTempDir("cli");
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           {"--bogus", 2, "wordhunt: unknown option '--bogus' (see --help)"},
           {"--frames", 2, "option --frames needs a value"},
           {"--frames ten", 2, "--frames needs a whole number, got 'ten'"},
           {"--size 540", 2, "--size needs WIDTHxHEIGHT"},
           {"--set nokey", 2, "--set needs KEY=VALUE"},
           {"--autoplay-categories 0", 2, "--autoplay-categories needs a whole number from 1 to 1000, got '0'"},
           {"--help", 0, "--script FILE"},
           {"--headless --data-dir " + data + " --scene NoSuchScene", 2, "there is no scene named 'NoSuchScene'"},
           {"--headless --data-dir " + data + " --script /nonexistent/x.wh --scene RenderTest", 2, "cannot read the script"},
           {"--headless --data-dir " + data + " --scene RenderTest --frames 3", 0, ""},
           {"--headless --data-dir " + data + " --content " + data + " --frames 3", 2,
            "--content " + data + ": no game content there (settings.json is missing)"},
           {"--headless --data-dir " + data + " --content " WORDHUNT_CONTENT_DIR " --scene RenderTest --frames 3", 0, ""},
       }) {
    Outcome o = RunProgram(c.args);
    EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.output;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << "\n" << o.output;
    if (c.status == 2) {
      EXPECT_EQ(CountLines(o.output, "\n"), 1) << c.args << "\n" << o.output;
    }
  }
  std::filesystem::remove_all(data);
}

TEST(CommandLine, HelpListsEveryOption) {
  Outcome o = RunProgram("--help");
  for (const char* option : {"--scene", "--headless", "--frames", "--size", "--screenshot", "--script", "--autoplay", "--autoplay-categories",
                             "--data-dir", "--content", "--settings", "--set", "--seed", "--check-content", "--help"})
    EXPECT_NE(o.output.find(option), std::string::npos) << option;
}

TEST(CommandLine, HeadlessScreenshotWithoutDisplayOrSoundDevice) {
  std::string dir = MakeTempDir("cli-shot");
  struct Case {
    std::string size;
    int w, h;
  };
  for (const Case& c : {Case{"", 1080, 1920}, Case{"--size 540x960", 540, 960}}) {
    std::string png = dir + "/shot.png";
    std::filesystem::remove(png);
    Outcome o = RunProgram("--headless --data-dir " + dir + " --scene RenderTest --frames 2 " + c.size + " --screenshot " + png,
                    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_LE(CountLines(o.output, "[warning]") + CountLines(o.output, "[error]"), 1) << o.output;
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, c.w);
    EXPECT_EQ(s->h, c.h);
    SDL_FreeSurface(s);
  }
  std::filesystem::remove_all(dir);
}
