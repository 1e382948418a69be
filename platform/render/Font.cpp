#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/FontFiles.h"

namespace {
constexpr size_t kMaxOpenFonts = 24;

struct OpenFont {
  TTF_Font* font;
  uint64_t lastUse;
};

struct FontState {
  bool ttfReady = false;
  bool warned = false;
  std::map<std::pair<int, bool>, OpenFont> open;
  uint64_t clock = 0;
};
FontState& State() {
  static FontState state;
  return state;
}
}  // namespace

namespace Font {
std::string FindPath(bool bold) { return FontFiles::Find(bold); }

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
  // Runs after the new font has opened, so a failed open closes nothing. With 24 sizes open, the
  // least recently used one is closed before the 25th goes in.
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

void WarmUp() { FontFiles::WarmUp(); }

void Shutdown() {
  auto& s = State();
  for (auto& [key, f] : s.open) TTF_CloseFont(f.font);
  s.open.clear();
  if (s.ttfReady) TTF_Quit();
  s.ttfReady = false;
  FontFiles::Shutdown();
  s.warned = false;
}
}  // namespace Font
