// wordhunt-contentcheck: reads a content directory (alphabet.json, catalogues/*.json,
// boards/**/*.json) and runs the game's content checker over it, one finding a line. Without a
// directory it checks the one the game would use (platform/storage/ContentLocation.h).
// Exits 1 on any error, or with --strict on any finding at all.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/ContentChecker.h"
#include "platform/storage/ContentLocation.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<fs::path> JsonFiles(const fs::path& folder, bool recursive) {
  std::vector<fs::path> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  auto take = [&](const fs::directory_entry& entry) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  };
  if (recursive) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) take(entry);
  } else {
    for (const auto& entry : fs::directory_iterator(folder)) take(entry);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  bool strict = false;
  fs::path root;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--strict") {
      strict = true;
    } else if (arg == "--content" && i + 1 < argc && root.empty()) {
      root = argv[++i];
    } else if (root.empty() && !arg.empty() && arg[0] != '-') {
      root = arg;
    } else {
      std::fprintf(stderr, "usage: wordhunt-contentcheck [--strict] [[--content] CONTENT_DIR]\n");
      return 64;
    }
  }
  // Without a directory, the game's own: installed beside the program, else the source tree.
  if (root.empty()) root = ContentLocation::Find("", ContentLocation::ExecutablePath());
  ContentChecker checker;
  auto relative = [&](const fs::path& path) { return path.lexically_relative(root).generic_string(); };
  size_t files = 0;
  if (fs::exists(root / "alphabet.json")) {
    checker.AddAlphabet("alphabet.json", Read(root / "alphabet.json"));
    ++files;
  }
  for (const fs::path& path : JsonFiles(root / "catalogues", false)) {
    checker.AddCatalogue(relative(path), Read(path));
    ++files;
  }
  for (const fs::path& path : JsonFiles(root / "boards", true)) {
    checker.AddBoard(relative(path), Read(path));
    ++files;
  }
  size_t errors = 0;
  size_t warnings = 0;
  for (const ContentFinding& finding : checker.Check()) {
    std::printf("%s\n", FormatContentFinding(finding).c_str());
    (finding.severity == ContentSeverity::Error ? errors : warnings) += 1;
  }
  std::printf("%zu files checked: %zu errors, %zu warnings\n", files, errors, warnings);
  if (files == 0) return 1;
  return errors > 0 || (strict && warnings > 0) ? 1 : 0;
}
