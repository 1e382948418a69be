#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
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
// Entries used within this many frames are never freed (they are on screen).
constexpr uint64_t kKeepFrames = 2;
constexpr int kMaxRaster = 4096;
// Pictures up to this many bytes are prepared even past the byte limit.
constexpr size_t kSmallPicture = size_t{256} << 10;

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

// An SVG rasterised `width` pixels wide, its height from its own aspect; null with the reason in
// `error`. Touches nothing shared, so the helper thread runs it too.
SDL_Surface* RasteriseSvg(const std::string& bytes, Vector2 own, int width, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // nanosvg scales by the smaller of the two ratios; a generous height makes width decide.
  float aspect = own.x > 0 ? own.y / own.x : 1;
  int height = static_cast<int>(std::ceil(width * aspect)) + 2;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!s) error = IMG_GetError();
  return s;
}

// An SVG picture at exactly width × height with the tint baked in: rasterised to cover the
// target in both directions, then brought to the exact size. Null with the reason in `error`.
SDL_Surface* MakeSvgPicture(const std::string& bytes, Vector2 own, int width, int height, Color tint, bool& opaque,
                            std::string& error) {
  if (own.x <= 0 || own.y <= 0) return nullptr;
  float scale = std::max(width / own.x, height / own.y);
  int rasterWidth = std::clamp(static_cast<int>(std::ceil(own.x * scale - 1e-3f)), 1, kMaxRaster);
  SDL_Surface* surface = StretchTo(RasteriseSvg(bytes, own, rasterWidth, error), width, height);
  if (surface) opaque = BakeTint(surface, tint);
  return surface;
}

double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

// A picture asked for ahead of its draw. The helper thread reads the inputs and writes the
// result; `state` (under the helper's lock) says who may touch what.
struct TextureCache::Job {
  enum State { Queued, Running, Done, Taken };
  std::string key;
  const std::string* bytes = nullptr;  // the source's, which lives as long as the cache
  std::string picture;
  Vector2 own;
  int width = 0, height = 0;
  Color tint;
  State state = Queued;
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  std::string error;
};

// One thread that makes queued pictures in the order asked, parked on a condition variable when
// there is nothing to do; it never touches the renderer.
class TextureCache::Helper {
 public:
  Helper() : _thread([this] { Run(); }) {}
  ~Helper() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_one();
    _thread.join();
    for (auto& job : _queue)
      if (job->surface) SDL_FreeSurface(job->surface);
    for (auto& job : _done)
      if (job->state == Job::Done && job->surface) SDL_FreeSurface(job->surface);
  }

  void Push(std::shared_ptr<Job> job) {
    {
      std::lock_guard lock(_mutex);
      _queue.push_back(std::move(job));
    }
    _wake.notify_one();
  }

  // Makes the job ready for this thread: takes it back when the helper has not begun it (false:
  // the caller makes it), waits for it when the helper is at it (true: its result is in it).
  bool Claim(Job& job) {
    std::unique_lock lock(_mutex);
    if (job.state == Job::Queued) {
      job.state = Job::Taken;
      return false;
    }
    _finished.wait(lock, [&] { return job.state != Job::Running; });
    job.state = Job::Taken;
    return true;
  }

  // The oldest finished job not yet claimed that holds at most maxBytes of pixels, marked
  // taken; null when there is none. Bigger ones wait for the draw that needs them.
  std::shared_ptr<Job> NextDone(size_t maxBytes) {
    std::lock_guard lock(_mutex);
    for (auto it = _done.begin(); it != _done.end();) {
      Job& job = **it;
      if (job.state != Job::Done) {
        it = _done.erase(it);
        continue;
      }
      if (static_cast<size_t>(job.width) * static_cast<size_t>(job.height) * 4 > maxBytes) {
        ++it;
        continue;
      }
      std::shared_ptr<Job> out = std::move(*it);
      _done.erase(it);
      out->state = Job::Taken;
      return out;
    }
    return nullptr;
  }

 private:
  void Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
      if (_stop) return;
      std::shared_ptr<Job> job = std::move(_queue.front());
      _queue.pop_front();
      if (job->state != Job::Queued) continue;
      job->state = Job::Running;
      lock.unlock();
      job->surface = MakeSvgPicture(*job->bytes, job->own, job->width, job->height, job->tint, job->opaque, job->error);
      lock.lock();
      job->state = Job::Done;
      _done.push_back(std::move(job));
      _finished.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake, _finished;
  std::deque<std::shared_ptr<Job>> _queue, _done;
  bool _stop = false;
  std::thread _thread;
};

TextureCache::TextureCache(SDL_Renderer* renderer, bool keepPixels) : _renderer(renderer), _keepPixels(keepPixels) {}

void TextureCache::Free(CachedTexture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  if (t.pixels) SDL_FreeSurface(t.pixels);
  t.texture = nullptr;
  t.pixels = nullptr;
}

SDL_Texture* TextureCache::Texture(const CachedTexture& entry) {
  if (entry.texture || !entry.pixels) return entry.texture;
  entry.texture = SDL_CreateTextureFromSurface(_renderer, entry.pixels);
  if (!entry.texture) {
    Log::Error(std::string("renderer: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  return entry.texture;
}

TextureCache::~TextureCache() {
  _helper.reset();  // first: it reads the sources
  for (auto& [key, job] : _pending)
    if (job->state == Job::Taken && job->surface) SDL_FreeSurface(job->surface);
  for (auto& [key, e] : _entries) Free(e.value);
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
    Free(it->second.value);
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

const CachedTexture* TextureCache::Find(const std::string& key) {
  auto it = _entries.find(key);
  if (it == _entries.end()) return nullptr;
  it->second.lastFrame = _frame;
  return &it->second.value;
}

const CachedTexture* TextureCache::Remember(const std::string& key, SDL_Surface* surface, Vector2 inkCentre,
                                            bool opaque) {
  SDL_Texture* t = nullptr;
  int w = surface->w, h = surface->h;
  if (_keepPixels) {
    surface = ToArgb(surface);
    if (!surface) return nullptr;
  } else {
    t = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    surface = nullptr;
    if (!t) {
      Log::Error(std::string("renderer: cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  Entry& e = _entries[key];
  if (e.value.texture || e.value.pixels) {
    Free(e.value);
    _bytes -= e.bytes;
  }
  e.value = {t, surface, w, h, inkCentre, opaque, ++_serial};
  e.lastFrame = _frame;
  e.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  _bytes += e.bytes;
  ++_made;
  return &e.value;
}

void TextureCache::PictureKey(const Source& source, const Sprite& sprite, int& width, int& height, Color tint) {
  width = std::clamp(width, 1, kMaxRaster);
  height = std::clamp(height, 1, kMaxRaster);
  _key.clear();
  _key += source.svg ? "svg|" : "png|";
  _key += sprite.picture;
  _key += '|';
  _key += std::to_string(width);
  _key += 'x';
  _key += std::to_string(height);
  _key += '|';
  AppendRgb(_key, tint);
}

const CachedTexture* TextureCache::Picture(const Sprite& sprite, int width, int height, Color tint) {
  Source* source = SourceOf(sprite);
  if (!source) return nullptr;
  PictureKey(*source, sprite, width, height, tint);
  if (const CachedTexture* hit = Find(_key)) return hit;
  if (auto it = _pending.find(_key); it != _pending.end()) {
    std::shared_ptr<Job> job = it->second;
    auto t0 = std::chrono::steady_clock::now();
    if (!_helper->Claim(*job))
      job->surface = MakeSvgPicture(*job->bytes, job->own, job->width, job->height, job->tint, job->opaque, job->error);
    _makingMs += MsSince(t0);
    return Adopt(*job);
  }
  auto t0 = std::chrono::steady_clock::now();
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  if (source->svg) {
    std::string error;
    surface = MakeSvgPicture(source->bytes, sprite.pixelSize, width, height, tint, opaque, error);
    if (!surface && !error.empty())
      Log::Error("renderer: picture \"" + sprite.picture + "\" cannot be rasterised: " + error);
  } else {
    surface = StretchTo(SDL_DuplicateSurface(source->decoded), width, height);
    if (surface) opaque = BakeTint(surface, tint);
  }
  if (!surface) return nullptr;
  std::string key = _key;
  const CachedTexture* made = Remember(key, surface, {surface->w * 0.5f, surface->h * 0.5f}, opaque);
  _makingMs += MsSince(t0);
  return made;
}

bool TextureCache::Prepare(const Sprite& sprite, int width, int height, Color tint, size_t byteLimit) {
  if (sprite.placeholder) return false;
  Source* source = SourceOf(sprite);
  if (!source || !source->svg || sprite.pixelSize.x <= 0 || sprite.pixelSize.y <= 0) return false;
  PictureKey(*source, sprite, width, height, tint);
  if (_entries.count(_key) || _pending.count(_key) || _entries.size() + _pending.size() >= kMaxEntries * 3 / 4)
    return false;
  size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // Small pictures (tiles, icons) always: they cost little room, and what is asked for late is
  // usually what is about to be shown.
  if (bytes > kSmallPicture && _bytes + _pendingBytes + bytes > byteLimit) return false;
  auto job = std::make_shared<Job>();
  job->key = _key;
  job->bytes = &source->bytes;
  job->picture = sprite.picture;
  job->own = sprite.pixelSize;
  job->width = width;
  job->height = height;
  job->tint = tint;
  _pending.emplace(job->key, job);
  _pendingBytes += bytes;
  if (!_helper) _helper = std::make_unique<Helper>();
  _helper->Push(std::move(job));
  return true;
}

void TextureCache::AdoptPrepared(size_t maxBytes) {
  if (!_helper) return;
  auto t0 = std::chrono::steady_clock::now();
  size_t taken = 0;
  while (std::shared_ptr<Job> job = _helper->NextDone(maxBytes - taken)) {
    taken += static_cast<size_t>(job->width) * static_cast<size_t>(job->height) * 4;
    Adopt(*job);
  }
  _makingMs += MsSince(t0);
}

const CachedTexture* TextureCache::Adopt(Job& job) {
  _pendingBytes -= static_cast<size_t>(job.width) * static_cast<size_t>(job.height) * 4;
  std::shared_ptr<Job> keep = _pending[job.key];  // the erase below would free it
  _pending.erase(job.key);
  if (!job.surface) {
    if (!job.error.empty()) Log::Error("renderer: picture \"" + job.picture + "\" cannot be rasterised: " + job.error);
    return nullptr;
  }
  SDL_Surface* surface = job.surface;
  job.surface = nullptr;
  return Remember(job.key, surface, {surface->w * 0.5f, surface->h * 0.5f}, job.opaque);
}

Color TextureCache::PictureCentreColour(const Sprite& sprite) {
  if (sprite.placeholder) return Color{1, 0, 1, 1};
  Source* source = SourceOf(sprite);
  if (!source) return Color::white();
  if (source->haveColour) return source->centreColour;
  source->haveColour = true;
  source->centreColour = Color::white();
  std::string error;
  SDL_Surface* raw =
      source->svg ? RasteriseSvg(source->bytes, sprite.pixelSize, 64, error) : SDL_DuplicateSurface(source->decoded);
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
  if (a > 0)
    source->centreColour = {static_cast<float>(r / a / 255), static_cast<float>(g / a / 255),
                            static_cast<float>(b / a / 255), 1};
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
  auto t0 = std::chrono::steady_clock::now();
  TTF_Font* font = Font::Get(pixelSize, bold);
  if (!font || glyph.empty()) return nullptr;
  SDL_Surface* s = ToArgb(TTF_RenderUTF8_Blended(font, glyph.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!s) return nullptr;
  bool opaque = BakeTint(s, colour);
  Vector2 ink{s->w * 0.5f, s->h * 0.5f};
  // A single letter: centre on its ink box rather than on the line box, which has room for
  // descenders below and accents above.
  Uint32 ch = static_cast<unsigned char>(glyph[0]);
  int minx, maxx, miny, maxy, advance;
  if (glyph.size() == 1 && TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) == 0 && maxy > miny) {
    int ascent = TTF_FontAscent(font);
    ink = {(minx + maxx) * 0.5f, ascent - (miny + maxy) * 0.5f};
  }
  const CachedTexture* made = Remember(key, s, ink, opaque);
  _makingMs += MsSince(t0);
  return made;
}

const CachedTexture* TextureCache::Label(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                         TextAlignment align, Color colour) {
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
  auto t0 = std::chrono::steady_clock::now();
  TTF_Font* font = Font::Get(pixelSize, bold);
  if (!font) return nullptr;
  int wrapped = align == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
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
  bool opaque = BakeTint(s, colour);
  const CachedTexture* made = Remember(key, s, {s->w * 0.5f, s->h * 0.5f}, opaque);
  _makingMs += MsSince(t0);
  return made;
}
