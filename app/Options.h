// Command line of wordhunt and the run that follows from it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct Options {
  std::string scene = "Loader";
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> settingsFile;
  std::vector<std::pair<std::string, std::string>> sets;
  std::optional<unsigned long long> seed;
  std::optional<long> frames;
  std::optional<std::string> script;
  bool autoplay = false;
  std::optional<std::string> screenshot;
  bool checkContent = false;
  bool help = false;
};

// Parses argv; on a bad option writes a one-line error to error and returns nothing.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string HelpText();
int RunWordHunt(int argc, char** argv);
