// The game font's files through fontconfig, whose configuration and font list load on a worker
// thread at WarmUp (a few milliseconds of reading its caches; its own start-up is safe to race).
#include "platform/render/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {
struct Files {
  std::string paths[2];
  bool looked[2] = {false, false};
  std::thread warming;
  bool warmed = false;
  ~Files() {
    if (warming.joinable()) warming.join();
  }
};
Files& State() {
  static Files files;
  return files;
}

std::string Lookup(bool bold) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
  std::string path;
  if (pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  return path;
}
}  // namespace

namespace FontFiles {
std::string Find(bool bold) {
  auto& s = State();
  if (!s.looked[bold]) {
    // The first look-up needs the configuration the warm-up is loading: wait for it rather than
    // have fontconfig load it a second time beside it.
    if (s.warming.joinable()) s.warming.join();
    s.paths[bold] = Lookup(bold);
    s.looked[bold] = true;
  }
  return s.paths[bold];
}

void WarmUp() {
  auto& s = State();
  if (s.warmed) return;
  s.warmed = true;
  s.warming = std::thread([] { FcInit(); });
}

void Shutdown() {
  auto& s = State();
  if (s.warming.joinable()) s.warming.join();
  if (s.looked[0] || s.looked[1] || s.warmed) FcFini();
  s.looked[0] = s.looked[1] = false;
  s.warmed = false;
}
}  // namespace FontFiles
