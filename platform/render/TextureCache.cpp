#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/storage/Storage.h"

namespace {
// Enough for a full board of tiles in three looks at two sizes, the labels of a screen and the
// pictures of a transition; beyond it the least recently used go.
constexpr size_t kMaxEntries = 768;
// Entries used within this many frames are never freed (they are on screen).
constexpr uint64_t kKeepFrames = 2;
constexpr int kMaxRaster = 4096;

int QuantisedWidth(float ownWidth, float scale) {
  float steps = std::ceil(std::log2(std::max(scale, 1e-4f)) * 16.0f);
  float q = std::exp2(steps / 16.0f);
  return std::clamp(static_cast<int>(std::ceil(ownWidth * q - 1e-3f)), 1, kMaxRaster);
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

TextureCache::~TextureCache() {
  for (auto& [key, e] : _entries) SDL_DestroyTexture(e.value.texture);
  for (auto& [key, s] : _sources)
    if (s.decoded) SDL_FreeSurface(s.decoded);
}

void TextureCache::BeginFrame() {
  ++_frame;
  if (_entries.size() > kMaxEntries) Trim();
}

void TextureCache::Trim() {
  std::vector<std::pair<uint64_t, std::string>> byAge;
  for (auto& [key, e] : _entries)
    if (e.lastFrame + kKeepFrames < _frame) byAge.emplace_back(e.lastFrame, key);
  std::sort(byAge.begin(), byAge.end());
  size_t drop = std::min(byAge.size(), _entries.size() - kMaxEntries * 3 / 4);
  for (size_t i = 0; i < drop; ++i) {
    auto it = _entries.find(byAge[i].second);
    SDL_DestroyTexture(it->second.value.texture);
    _entries.erase(it);
  }
}

TextureCache::Source* TextureCache::SourceOf(const Sprite& sprite) {
  auto [it, added] = _sources.try_emplace(sprite.picture);
  Source& s = it->second;
  if (!added) return s.failed ? nullptr : &s;
  s.svg = sprite.picture.size() > 4 && sprite.picture.compare(sprite.picture.size() - 4, 4, ".svg") == 0;
  auto bytes = Storage::ReadText(Storage::ContentPath(sprite.picture));
  if (!bytes) {
    Log::Error("renderer: picture \"" + sprite.picture + "\" cannot be read");
    s.failed = true;
    return nullptr;
  }
  s.bytes = std::move(*bytes);
  if (!s.svg) {
    SDL_RWops* rw = SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size()));
    s.decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s.decoded) {
      Log::Error("renderer: picture \"" + sprite.picture + "\" cannot be decoded: " + IMG_GetError());
      s.failed = true;
      return nullptr;
    }
  }
  return &s;
}

SDL_Surface* TextureCache::Rasterise(Source& source, const Sprite& sprite, int width) {
  if (!source.svg) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
  if (!rw) return nullptr;
  // nanosvg scales by the smaller of the two ratios; a generous height makes width decide.
  float aspect = sprite.pixelSize.x > 0 ? sprite.pixelSize.y / sprite.pixelSize.x : 1;
  int height = static_cast<int>(std::ceil(width * aspect)) + 2;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!s) Log::Error("renderer: picture \"" + sprite.picture + "\" cannot be rasterised: " + IMG_GetError());
  return s;
}

const CachedTexture* TextureCache::Remember(const std::string& key, SDL_Surface* surface, Vector2 inkCentre) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!t) {
    Log::Error(std::string("renderer: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  Entry& e = _entries[key];
  e.value = {t, w, h, inkCentre};
  e.lastFrame = _frame;
  return &e.value;
}

const CachedTexture* TextureCache::Picture(const Sprite& sprite, float width, float height) {
  Source* source = SourceOf(sprite);
  if (!source) return nullptr;
  std::string key;
  int rasterWidth = 0;
  if (source->svg) {
    Vector2 own = sprite.pixelSize;
    if (own.x <= 0 || own.y <= 0) return nullptr;
    float scale = std::max(std::abs(width) / own.x, std::abs(height) / own.y);
    rasterWidth = QuantisedWidth(own.x, scale);
    key = "svg|" + sprite.picture + "|" + std::to_string(rasterWidth);
  } else {
    key = "png|" + sprite.picture;
  }
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastFrame = _frame;
    return &it->second.value;
  }
  SDL_Surface* surface = nullptr;
  if (source->svg) surface = Rasterise(*source, sprite, rasterWidth);
  else surface = SDL_DuplicateSurface(source->decoded);
  if (!surface) return nullptr;
  return Remember(key, surface, {surface->w * 0.5f, surface->h * 0.5f});
}

Color TextureCache::PictureCentreColour(const Sprite& sprite) {
  Source* source = SourceOf(sprite);
  if (!source) return Color::white();
  if (source->haveColour) return source->centreColour;
  source->haveColour = true;
  source->centreColour = Color::white();
  SDL_Surface* raw = source->svg ? Rasterise(*source, sprite, 64) : SDL_DuplicateSurface(source->decoded);
  if (!raw) return source->centreColour;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return source->centreColour;
  double r = 0, g = 0, b = 0, a = 0;
  SDL_LockSurface(s);
  for (int y = s->h / 4; y < s->h * 3 / 4; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = s->w / 4; x < s->w * 3 / 4; ++x) {
      const uint8_t* p = row + x * 4;
      double pa = p[3] / 255.0;
      r += pa * p[0];
      g += pa * p[1];
      b += pa * p[2];
      a += pa;
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  if (a > 0) source->centreColour = {static_cast<float>(r / a / 255), static_cast<float>(g / a / 255), static_cast<float>(b / a / 255), 1};
  return source->centreColour;
}

const CachedTexture* TextureCache::Glyph(const std::string& glyph, int pixelSize, bool bold) {
  std::string key = "glyph|" + std::to_string(pixelSize) + (bold ? "b|" : "r|") + glyph;
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastFrame = _frame;
    return &it->second.value;
  }
  TTF_Font* font = Font::Get(pixelSize, bold);
  if (!font || glyph.empty()) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, glyph.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  Vector2 ink{s->w * 0.5f, s->h * 0.5f};
  // A single letter: centre on its ink box rather than on the line box, which has room for
  // descenders below and accents above.
  Uint32 ch = static_cast<unsigned char>(glyph[0]);
  int minx, maxx, miny, maxy, advance;
  if (glyph.size() == 1 && TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > miny) {
    int ascent = TTF_FontAscent(font);
    ink = {(minx + maxx) * 0.5f, ascent - (miny + maxy) * 0.5f};
  }
  return Remember(key, s, ink);
}

const CachedTexture* TextureCache::Label(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlignment align) {
  if (text.empty()) return nullptr;
  std::string key = "text|" + std::to_string(pixelSize) + (bold ? "b|" : "r|") + std::to_string(wrapWidth) + "|" +
                    std::to_string(static_cast<int>(align)) + "|" + text;
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastFrame = _frame;
    return &it->second.value;
  }
  TTF_Font* font = Font::Get(pixelSize, bold);
  if (!font) return nullptr;
  int wrapped = align == TextAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
                : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER;
  TTF_SetFontWrappedAlign(font, wrapped);
  SDL_Color white{255, 255, 255, 255};
  // Only text that does not fit on one line (or has line breaks) goes through the wrapping path,
  // which would otherwise pad every label to the full width.
  int w = 0, h = 0;
  bool breaks = text.find('\n') != std::string::npos;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  SDL_Surface* s = (wrapWidth > 0 && (breaks || w > wrapWidth))
                       ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                   : breaks ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                            : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!s) return nullptr;
  return Remember(key, s, {s->w * 0.5f, s->h * 0.5f});
}
