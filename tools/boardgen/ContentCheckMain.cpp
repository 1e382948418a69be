// wordhunt-contentcheck: the game's content check (the same as `wordhunt --check-content`, one
// finding a line) over a content directory. Without a directory it checks the one the game
// would use (platform/storage/ContentLocation.h). Exits 1 on any error, or with --strict on any
// finding at all.
#include <cstdio>
#include <string>

#include "app/check/ContentCheck.h"
#include "platform/storage/ContentLocation.h"
#include "platform/storage/Storage.h"

int main(int argc, char** argv) {
  bool strict = false;
  std::string root;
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
  if (!ContentLocation::HoldsContent(root)) {
    std::fprintf(stderr, "wordhunt-contentcheck: %s: no game content there (settings.json is missing)\n", root.c_str());
    return 1;
  }
  Storage::SetContentDirectory(root);
  return RunContentCheck(strict);
}
