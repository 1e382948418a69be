// The wordhunt program's command line, run as a separate process: exit status, messages, and
// the pictures a headless run writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/EngineFixture.h"

namespace {
// What one run left behind; status is -1 when the program could not be started or did not exit
// normally.
struct Outcome {
  int status;
  std::string output;  // stdout and stderr together
};

Outcome RunCommand(const std::string& command);
Outcome RunProgram(const std::string& args, const std::string& env = "") {
  return RunCommand(env + " " WORDHUNT_BINARY " " + args + " 2>&1");
}

Outcome RunCommand(const std::string& command) {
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

// Counts occurrences of the marker, not lines: two in one line count as two. With "\n" as marker
// it gives the number of finished lines.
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
           {"--headless --data-dir " + data + " --scene NoSuchScene", 2,
            "there is no scene named 'NoSuchScene'; the scenes are: CategorySelect, GameCasual, "
            "GameChallenge, GameDaily, Loader, MainMenu, Onboarding\n"},
           {"--version", 0, "wordhunt " WORDHUNT_VERSION "\n"},
           {"--headless --data-dir " + data +
                " --script /nonexistent/x.wh --content " WORDHUNT_TEST_CONTENT " --scene RenderTest",
            2, "cannot read the script"},
           {"--headless --data-dir " + data + " --content " WORDHUNT_TEST_CONTENT " --scene RenderTest --frames 3", 0,
            ""},
           {"--headless --data-dir " + data + " --content " + data + " --frames 3", 2,
            "--content " + data + ": no game content there (settings.json is missing)"},
           {"--headless --data-dir " + data + " --content " WORDHUNT_CONTENT_DIR " --scene Loader --frames 3", 0, ""},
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

TEST(CommandLine, OutOfRangeNumbersBadScriptsAndUnwritableOutputsAreRefused) {
  std::string dir = MakeTempDir("cli-bad");
  const std::string run = "--headless --data-dir " + dir + " --content " WORDHUNT_TEST_CONTENT " --scene RenderTest ";
  std::ofstream(dir + "/in-the-way") << "a file where a folder would be";
  struct Case {
    std::string args;
    std::string script;  // written to a file and run with --script when not empty
    int status;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           // Past the type's range a number used to be clamped to the largest one, silently.
           {"--frames 99999999999999999999", "", 2, "--frames needs a whole number, got '99999999999999999999'"},
           {"--seed 99999999999999999999", "", 2, "--seed needs a whole number, got '99999999999999999999'"},
           {"--seed -1", "", 2, "--seed needs a whole number, got '-1'"},
           {"--size 8193x100", "", 2, "--size needs WIDTHxHEIGHT"},
           // A seed takes every 64-bit value.
           {run + "--frames 1 --seed 9999999999999999999", "", 0, ""},
           // A float too large for the frame count used to be converted anyway (undefined behaviour).
           {run, "wait 1e30\n", 2, "script.wh:1: wait needs SECONDS (0 to 35791394)"},
           {run, "frames 1\nframes 1e30\n", 2, "script.wh:2: frames needs a whole number N (0 to 2147483647)"},
           {run, "frames 2147483648\n", 2, "script.wh:1: frames needs a whole number N"},
           {run, "wait 35791395\n", 2, "script.wh:1: wait needs SECONDS"},
           // Past a double's range, and the words strtod reads as numbers, used to wait no time at all.
           {run, "wait 1e400\n", 2, "script.wh:1: wait needs SECONDS"},
           {run, "frames 1\nwait inf\n", 2, "script.wh:2: wait needs SECONDS"},
           {run, "wait nan\n", 2, "script.wh:1: wait needs SECONDS"},
           // Coordinates past a float's range used to be converted anyway (undefined behaviour).
           {run, "click 1e300 5\n", 2, "script.wh:1: click needs a TARGET"},
           // A screenshot that cannot be written used to end with status 0 and no word.
           {run + "--frames 1 --screenshot /dev/full", "", 1, "the screenshot /dev/full could not be written"},
           {run + "--frames 1 --screenshot " + dir + "/in-the-way/shot.png", "", 1, "could not be written"},
           // Reading a device used to go on until memory ran out.
           {"--settings /dev/zero --headless --frames 1", "", 2,
            "Settings file /dev/zero could not be read (not a regular file)"},
       }) {
    std::string args = c.args;
    if (!c.script.empty()) {
      std::ofstream(dir + "/script.wh") << c.script;
      args += " --script script.wh";
    }
    Outcome o = RunProgram(args, "cd " + dir + " &&");
    EXPECT_EQ(o.status, c.status) << args << "\n" << o.output;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << args << "\n" << o.output;
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, AWindowWithNoDisplayToShowItIsRefused) {
  std::string dir = MakeTempDir("cli-nodisplay");
  // No display at all, and one that is not there: SDL would settle on its offscreen driver and
  // the game would run, unseen, for ever (the frame limit ends it here if the refusal fails).
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                          "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:77"}) {
    Outcome o =
        RunProgram("--data-dir " + dir + " --content " WORDHUNT_TEST_CONTENT " --scene RenderTest --frames 120", env);
    EXPECT_EQ(o.status, 1) << env << "\n" << o.output;
    EXPECT_EQ(CountLines(o.output, "wordhunt: "), 1) << o.output;
    EXPECT_NE(o.output.find("no display was found"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("use --headless"), std::string::npos) << o.output;
  }
  std::filesystem::remove_all(dir);
}

// Each case damages one file of a copy of the content; --check-content must name it.
TEST(CommandLine, TheContentCheckReadsEveryFileTheGameLoads) {
  const std::string source = std::filesystem::path(WORDHUNT_TEST_DIR).parent_path().string() + "/content";
  struct Case {
    std::string file;
    std::string text;  // empty: the file is removed
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           // An unknown starting category used to give an empty, unwinnable board unnoticed.
           {"gamedata/GameData.json", R"({"selectedCategoryName": "Nowhere", "selectedBoardData": null})",
            "error: gamedata/GameData.json: selectedCategoryName \"Nowhere\" is in no catalogue"},
           {"templates/GridSquare.json", "{\"name\": \"GridSquare\",,}",
            "error: templates/GridSquare.json: the template does not build"},
           {"sounds/Menu_SFX.wav", "not a sound",
            "sound \"sounds/Menu_SFX.wav\" is not a RIFF/WAVE file; it plays as silence"},
           {"pictures/tiles/normal.svg", "", "picture \"pictures/tiles/normal.svg\" cannot be read"},
           {"pictures/backgrounds/Bird.svg", "<svg no size",
            "picture \"pictures/backgrounds/Bird.svg\" has no readable size"},
           {"settings.json",
            R"({"startScene": "Loader", "admob.standin.fillRate": "lots", "privacy.url": "file:///etc/passwd"})",
            "error: settings.json: \"admob.standin.fillRate\" must be a number from 0 to 1, not \"lots\""},
           {"settings.json", R"({"startScene": "Nowhere"})", "error: settings.json: \"startScene\" names no scene"},
           // A scene a field names but no file holds used to pass the check, and the game then
           // stopped at the screen that loads it.
           {"scenes/MainMenu.json", "",
            "error: scenes/MainMenu.json: the scene \"MainMenu\" (named by UIManager.mainMenuScene in "
            "scenes/CategorySelect.json) cannot be loaded: content/scenes/MainMenu.json: no such scene description"},
           {"scenes/MainMenu.json", "fifo",
            "error: scenes/MainMenu.json: the scene \"MainMenu\" (named by UIManager.mainMenuScene in "
            "scenes/CategorySelect.json) cannot be loaded"},
       }) {
    const std::string copy = MakeTempDir("content-check");
    std::filesystem::copy(source, copy, std::filesystem::copy_options::recursive);
    if (c.text.empty() || c.text == "fifo") {
      std::filesystem::remove(copy + "/" + c.file);
      if (c.text == "fifo") {
        ASSERT_EQ(::mkfifo((copy + "/" + c.file).c_str(), 0600), 0);
      }
    } else {
      std::ofstream(copy + "/" + c.file) << c.text;
    }
    // The game's check and the standalone one are the same check, with the same messages.
    for (const std::string& command : {std::string(WORDHUNT_BINARY " --check-content --content ") + copy,
                                       std::string(WORDHUNT_CONTENTCHECK " --content ") + copy}) {
      Outcome o = RunCommand(command + " 2>&1");
      EXPECT_EQ(o.status, 1) << command << "\n" << o.output;
      EXPECT_NE(o.output.find(c.says), std::string::npos) << command << "\n" << o.output;
    }
    std::filesystem::remove_all(copy);
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  Outcome o = RunProgram("--help");
  for (const char* option : {"--scene", "--headless", "--frames", "--size", "--screenshot", "--script", "--autoplay",
                             "--autoplay-categories", "--data-dir", "--content", "--settings", "--set", "--seed",
                             "--check-content", "--help", "--version"})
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
    Outcome o = RunProgram("--headless --data-dir " + dir +
                               " --content " WORDHUNT_TEST_CONTENT " --scene RenderTest --frames 2 " + c.size +
                               " --screenshot " + png,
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
