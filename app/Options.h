// Command line of wordhunt and the run that follows from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
  // Empty: the build's start scene (setting "startScene").
  std::string scene;
  bool headless = false;
  std::optional<std::string> dataDir;
  // The authored content to use instead of the installed or source-tree copy.
  std::optional<std::string> contentDir;
  std::optional<std::string> settingsFile;
  std::vector<std::pair<std::string, std::string>> sets;
  std::optional<unsigned long long> seed;
  std::optional<long> frames;
  std::optional<std::string> script;
  bool autoplay = false;
  // With --autoplay: categories to play before the player stops; 0 for the whole game.
  int autoplayCategories = 0;
  std::optional<std::string> screenshot;
  // Target size in pixels; the window's 540 × 960 or the offscreen 1080 × 1920 when not given.
  std::optional<std::pair<int, int>> size;
  // "software" or "accelerated"; empty: software where OpenGL would only rasterise in software.
  std::string renderer;
  bool checkContent = false;
  bool help = false;
  bool version = false;
};

// Parses argv (without the program name); on a bad option writes a one-line error to error and
// returns nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string HelpText();
// The whole program: 0 on success, 1 when a run, script or check failed, 2 for a bad command line.
int RunWordHunt(int argc, char** argv);
