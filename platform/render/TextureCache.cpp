#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/storage/Storage.h"

namespace {
// Enough for a full board of tiles in three looks and several tints, the labels of a screen and
// the pictures of a transition; beyond it, or beyond the byte budget, the least recently used go.
constexpr size_t kMaxEntries = 768;
constexpr size_t kMaxBytes = size_t{40} << 20;
// Entries used within this many frames are never freed (they are on screen).
constexpr uint64_t kKeepFrames = 2;
constexpr int kMaxRaster = 4096;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The key part of a colour: its three bytes, as the draw would have modulated them.
void AppendRgb(std::string& key, Color c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
  key += buffer;
}

// A 32-bit ARGB copy (or the surface itself when it is one); frees the input otherwise.
SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return out;
}

// The surface at exactly w × h, scaled with linear filtering when it is not already that size;
// frees the input when it makes a new one.
SDL_Surface* StretchTo(SDL_Surface* s, int w, int h) {
  s = ToArgb(s);
  if (!s || (s->w == w && s->h == h)) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_FreeSurface(s);
  return out;
}

// Multiplies the colour channels by tint the way a colour-modulated blit does, and says whether
// every pixel is opaque.
bool BakeTint(SDL_Surface* s, Color tint) {
  const unsigned mr = Byte(tint.r), mg = Byte(tint.g), mb = Byte(tint.b);
  const bool plain = mr == 255 && mg == 255 && mb == 255;
  bool opaque = true;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      opaque = opaque && (p >> 24) == 0xFF;
      if (plain) continue;
      unsigned r = ((p >> 16) & 0xFF) * mr / 255, g = ((p >> 8) & 0xFF) * mg / 255, b = (p & 0xFF) * mb / 255;
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(s);
  return opaque;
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
  if (_entries.size() > kMaxEntries || _bytes > kMaxBytes) Trim();
}

void TextureCache::Trim() {
  std::vector<std::pair<uint64_t, std::string>> byAge;
  for (auto& [key, e] : _entries)
    if (e.lastFrame + kKeepFrames < _frame) byAge.emplace_back(e.lastFrame, key);
  std::sort(byAge.begin(), byAge.end());
  for (auto& [age, key] : byAge) {
    if (_entries.size() <= kMaxEntries * 3 / 4 && _bytes <= kMaxBytes * 3 / 4) break;
    auto it = _entries.find(key);
    SDL_DestroyTexture(it->second.value.texture);
    _bytes -= it->second.bytes;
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

const CachedTexture* TextureCache::Find(const std::string& key) {
  auto it = _entries.find(key);
  if (it == _entries.end()) return nullptr;
  it->second.lastFrame = _frame;
  return &it->second.value;
}

const CachedTexture* TextureCache::Remember(const std::string& key, SDL_Surface* surface, Vector2 inkCentre) {
  bool opaque = BakeTint(surface, Color::white());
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
  if (e.value.texture) {
    SDL_DestroyTexture(e.value.texture);
    _bytes -= e.bytes;
  }
  e.value = {t, w, h, inkCentre, opaque, ++_serial};
  e.lastFrame = _frame;
  e.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  _bytes += e.bytes;
  return &e.value;
}

const CachedTexture* TextureCache::Picture(const Sprite& sprite, int width, int height, Color tint) {
  Source* source = SourceOf(sprite);
  if (!source) return nullptr;
  width = std::clamp(width, 1, kMaxRaster);
  height = std::clamp(height, 1, kMaxRaster);
  _key.clear();
  _key += source->svg ? "svg|" : "png|";
  _key += sprite.picture;
  _key += '|';
  _key += std::to_string(width);
  _key += 'x';
  _key += std::to_string(height);
  _key += '|';
  AppendRgb(_key, tint);
  if (const CachedTexture* hit = Find(_key)) return hit;
  SDL_Surface* surface = nullptr;
  if (source->svg) {
    Vector2 own = sprite.pixelSize;
    if (own.x <= 0 || own.y <= 0) return nullptr;
    // Rasterised to cover the target in both directions, then brought to the exact size.
    float scale = std::max(width / own.x, height / own.y);
    int rasterWidth = std::clamp(static_cast<int>(std::ceil(own.x * scale - 1e-3f)), 1, kMaxRaster);
    surface = Rasterise(*source, sprite, rasterWidth);
  } else {
    surface = SDL_DuplicateSurface(source->decoded);
  }
  surface = StretchTo(surface, width, height);
  if (!surface) return nullptr;
  BakeTint(surface, tint);
  std::string key = _key;
  return Remember(key, surface, {surface->w * 0.5f, surface->h * 0.5f});
}

Color TextureCache::PictureCentreColour(const Sprite& sprite) {
  if (sprite.placeholder) return Color{1, 0, 1, 1};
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

const CachedTexture* TextureCache::Glyph(const std::string& glyph, int pixelSize, bool bold, Color colour) {
  _key.clear();
  _key += "glyph|";
  _key += std::to_string(pixelSize);
  _key += bold ? "b|" : "r|";
  AppendRgb(_key, colour);
  _key += '|';
  _key += glyph;
  if (const CachedTexture* hit = Find(_key)) return hit;
  std::string key = _key;
  TTF_Font* font = Font::Get(pixelSize, bold);
  if (!font || glyph.empty()) return nullptr;
  SDL_Surface* s = ToArgb(TTF_RenderUTF8_Blended(font, glyph.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!s) return nullptr;
  BakeTint(s, colour);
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

const CachedTexture* TextureCache::Label(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlignment align,
                                         Color colour) {
  if (text.empty()) return nullptr;
  _key.clear();
  _key += "text|";
  _key += std::to_string(pixelSize);
  _key += bold ? "b|" : "r|";
  _key += std::to_string(wrapWidth);
  _key += '|';
  _key += std::to_string(static_cast<int>(align));
  _key += '|';
  AppendRgb(_key, colour);
  _key += '|';
  _key += text;
  if (const CachedTexture* hit = Find(_key)) return hit;
  std::string key = _key;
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
  s = ToArgb(s);
  if (!s) return nullptr;
  BakeTint(s, colour);
  return Remember(key, s, {s->w * 0.5f, s->h * 0.5f});
}
