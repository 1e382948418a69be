#include "platform/render/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <thread>
#include <utility>

#include "platform/core/Log.h"

namespace {
constexpr size_t kMaxOpenFonts = 24;

struct OpenFont {
  TTF_Font* font;
  uint64_t lastUse;
};

struct FontState {
  bool ttfReady = false;
  bool warned = false;
  std::string paths[2];
  bool looked[2] = {false, false};
  std::map<std::pair<int, bool>, OpenFont> open;
  uint64_t clock = 0;
  std::thread warming;
  bool warmed = false;
  ~FontState() {
    if (warming.joinable()) warming.join();
  }
};
FontState& State() {
  static FontState state;
  return state;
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

namespace Font {
std::string FindPath(bool bold) {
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

TTF_Font* Get(int pixelSize, bool bold) {
  auto& s = State();
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = s.open.find(key); it != s.open.end()) {
    it->second.lastUse = ++s.clock;
    return it->second.font;
  }
  if (!s.ttfReady) {
    if (TTF_Init() != 0) {
      if (!s.warned) Log::Error(std::string("fonts: SDL2_ttf does not start: ") + TTF_GetError());
      s.warned = true;
      return nullptr;
    }
    s.ttfReady = true;
  }
  std::string path = FindPath(bold);
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (!s.warned) Log::Error("fonts: no DejaVu Sans found through fontconfig (" + path + "); text is not drawn");
    s.warned = true;
    return nullptr;
  }
  if (s.open.size() >= kMaxOpenFonts) {
    auto oldest = std::min_element(s.open.begin(), s.open.end(),
                                   [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
    TTF_CloseFont(oldest->second.font);
    s.open.erase(oldest);
  }
  s.open[key] = {font, ++s.clock};
  return font;
}

int LineWidth(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* font = text.empty() ? nullptr : Get(pixelSize, bold);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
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
  for (auto& [key, f] : s.open) TTF_CloseFont(f.font);
  s.open.clear();
  if (s.ttfReady) TTF_Quit();
  s.ttfReady = false;
  if (s.looked[0] || s.looked[1] || s.warmed) FcFini();
  s.looked[0] = s.looked[1] = false;
  s.warmed = false;
  s.warned = false;
}
}  // namespace Font
