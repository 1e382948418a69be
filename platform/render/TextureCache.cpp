#include "platform/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <numeric>
#ifndef WORDHUNT_NO_THREADS
#include <thread>
#endif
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
// Blocks of at least this many bytes (a picture of 1024 × 1024 pixels) get their own mapping.
// Smaller ones stay in the heap, where blocks are reused warm: a fresh mapping costs a page
// fault every 4 KB, and the bands of a picture made in bands (up to 4096 × 192 pixels) and the
// software renderer's temporaries are made and freed again and again.
constexpr size_t kMappedBytes = size_t{4} << 20;
// Pictures up to this many bytes are prepared even past the byte limit.
constexpr size_t kSmallPicture = size_t{256} << 10;
// A picture of this many pixels or more, made for a draw that does not wait, is rasterised in
// bands of about kBandRows rows (at most kMaxBands) on the helper threads side by side.
constexpr size_t kBandPixels = size_t{1} << 20;
constexpr int kBandRows = 192;
constexpr int kMaxBands = 8;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The key part of a colour: its three bytes, as the draw would have modulated them.
uint32_t Rgb(Color c) { return uint32_t{Byte(c.r)} << 16 | uint32_t{Byte(c.g)} << 8 | Byte(c.b); }

// A 32-bit ARGB copy (or the surface itself when it is one); frees the input otherwise.
SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return out;
}

// The surface at exactly w × h, scaled with linear filtering when it is not already that size,
// in its own 32-bit format (the filter treats the four channels alike, so the order of the bytes
// does not matter); frees the input when it makes a new one.
SDL_Surface* StretchTo(SDL_Surface* s, int w, int h) {
  if (!s || (s->w == w && s->h == h)) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  if (out && SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_FreeSurface(s);
  return out;
}

// Frees a picture's surface and, for one laid over another's pixels (InPlaceArgb), that one.
void FreePicture(SDL_Surface* s) {
  if (!s) return;
  auto* owner = static_cast<SDL_Surface*>(s->userdata);
  SDL_FreeSurface(s);
  if (owner) SDL_FreeSurface(owner);
}

// Multiplies the colour channels by tint the way a colour-modulated blit does, and says whether
// every pixel is opaque. With swapRedBlue the pixels are RGBA32 bytes (SDL_image's rasters) and
// come out as ARGB8888 values, in the same pass.
bool BakeTint(SDL_Surface* s, Color tint, bool swapRedBlue = false) {
  const unsigned mr = Byte(tint.r), mg = Byte(tint.g), mb = Byte(tint.b);
  const bool plain = mr == 255 && mg == 255 && mb == 255;
  bool opaque = true;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      if (swapRedBlue) row[x] = p = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
      opaque = opaque && (p >> 24) == 0xFF;
      if (plain) continue;
      unsigned r = ((p >> 16) & 0xFF) * mr / 255, g = ((p >> 8) & 0xFF) * mg / 255, b = (p & 0xFF) * mb / 255;
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

// An ARGB8888 surface over the pixels of s, whose bytes BakeTint has already put in that order;
// it owns s (FreePicture frees both). Null (s freed) when it cannot be made.
SDL_Surface* InPlaceArgb(SDL_Surface* s) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  out->userdata = s;
  return out;
}

// A cleared ARGB surface whose pages are not touched here: SDL's own clears every byte, which for
// a fresh mapping of tens of megabytes is thousands of page faults on one thread (taken under the
// helpers' lock, where the bands are handed out); calloc leaves a fresh mapping as the system
// gives it, and the bands fault their own rows in, side by side.
SDL_Surface* UntouchedSurface(int w, int h) {
  void* pixels = SDL_calloc(static_cast<size_t>(w) * static_cast<size_t>(h), 4);
  SDL_Surface* s =
      pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (!s) {
    SDL_free(pixels);
    return nullptr;
  }
  s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // the surface owns them: SDL_FreeSurface frees them
  return s;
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

// The width a picture is rasterised at to cover width × height in both directions.
int RasterWidth(Vector2 own, int width, int height) {
  float scale = std::max(width / own.x, height / own.y);
  return std::clamp(static_cast<int>(std::ceil(own.x * scale - 1e-3f)), 1, kMaxRaster);
}

// An SVG picture at exactly width × height with the tint baked in: rasterised to cover the
// target in both directions, then brought to the exact size. Null with the reason in `error`.
// The raster is turned into ARGB where it lies rather than copied: at a full-screen size, while
// a few helpers make pictures side by side, each copy is tens of megabytes more at the peak.
SDL_Surface* MakeSvgPicture(const std::string& bytes, Vector2 own, int width, int height, Color tint, bool& opaque,
                            std::string& error) {
  if (own.x <= 0 || own.y <= 0) return nullptr;
  SDL_Surface* surface = StretchTo(RasteriseSvg(bytes, own, RasterWidth(own, width, height), error), width, height);
  if (!surface) return nullptr;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface = ToArgb(surface);
    if (surface) opaque = BakeTint(surface, tint);
    return surface;
  }
  opaque = BakeTint(surface, tint, true);
  return InPlaceArgb(surface);
}

// The SVG cut to rows [y0, y0 + rows) of it rasterised `width` pixels wide: its root's viewBox,
// width and height rewritten, so that the rasteriser, which takes no offset, draws that band
// alone. False when the root does not give all three.
bool BandOf(const std::string& bytes, int width, int y0, int rows, std::string& out) {
  const size_t root = bytes.find("<svg");
  const size_t end = root == std::string::npos ? root : bytes.find('>', root);
  if (end == std::string::npos) return false;
  const std::string_view tag(bytes.data() + root, end - root);
  struct Value {
    size_t at, length;
    std::string text;
  };
  auto find = [&](std::string_view name, Value& v) {
    size_t p = tag.find(name);
    if (p == std::string_view::npos) return false;
    v.at = p + name.size();
    size_t q = tag.find('"', v.at);
    if (q == std::string_view::npos) return false;
    v.length = q - v.at;
    return true;
  };
  Value box{}, w{}, h{};
  if (!find(" viewBox=\"", box) || !find(" width=\"", w) || !find(" height=\"", h)) return false;
  float x = 0, y = 0, bw = 0, bh = 0;
  if (std::sscanf(std::string(tag.substr(box.at, box.length)).c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &bw,
                  &bh) != 4 ||
      bw <= 0 || bh <= 0)
    return false;
  const double k = width / static_cast<double>(bw);  // pixels per unit
  char text[160];
  std::snprintf(text, sizeof text, "%.9g %.9g %.9g %.9g", x, y + y0 / k, bw, rows / k);
  box.text = text;
  w.text = std::to_string(width);
  h.text = std::to_string(rows);
  std::string cut(tag);
  Value* order[] = {&box, &w, &h};
  std::sort(std::begin(order), std::end(order), [](const Value* a, const Value* b) { return a->at > b->at; });
  for (const Value* v : order) cut.replace(v->at, v->length, v->text);
  // The band's own width and height never quite match its box in floating point; no centring.
  if (tag.find("preserveAspectRatio") == std::string_view::npos) cut += " preserveAspectRatio=\"none\"";
  out.assign(bytes, 0, root);
  out += cut;
  out.append(bytes, end, std::string::npos);
  return true;
}

// Rows [y0, y0 + rows) of an SVG rasterised raster->w wide, into the same rows of `raster`.
// Touches nothing else, so helper threads make the bands of one picture side by side.
bool RasteriseBand(const std::string& bytes, SDL_Surface* raster, int y0, int rows, std::string& error) {
  std::string band;
  if (!BandOf(bytes, raster->w, y0, rows, band)) {
    error = "no box to cut in bands";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(band.data(), static_cast<int>(band.size()));
  if (!rw) return false;
  SDL_Surface* s = ToArgb(IMG_LoadSizedSVG_RW(rw, raster->w, rows));
  SDL_RWclose(rw);
  if (!s) {
    error = IMG_GetError();
    return false;
  }
  const int w = std::min(s->w, raster->w);
  for (int y = 0; y < std::min(s->h, rows); ++y)
    std::memcpy(static_cast<uint8_t*>(raster->pixels) + static_cast<size_t>(y0 + y) * raster->pitch,
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, static_cast<size_t>(w) * 4);
  SDL_FreeSurface(s);
  return true;
}

// The one pixel value of an SVG that is a single rectangle over its whole box, or none. The
// picture is rasterised where its box falls on whole pixels (its own shape at the smallest
// whole size, a few times over), so its edges are whole pixels and a flat one has no other value.
std::optional<uint32_t> FlatSvg(const std::string& bytes, Vector2 own) {
  size_t rect = bytes.find("<rect");
  if (rect == std::string::npos || bytes.find("<rect", rect + 1) != std::string::npos) return std::nullopt;
  for (const char* other : {"<path", "<circle", "<ellipse", "<line", "<poly", "<g", "<image", "<text", "<use",
                            "Gradient", "<pattern", "<mask", "<clip", "<filter"})
    if (bytes.find(other) != std::string::npos) return std::nullopt;
  int w = static_cast<int>(std::lround(own.x)), h = static_cast<int>(std::lround(own.y));
  if (w <= 0 || h <= 0 || std::abs(own.x - w) > 1e-3f || std::abs(own.y - h) > 1e-3f) return std::nullopt;
  int g = std::gcd(w, h);
  int rw = w / g, rh = h / g;
  while (rw < 16 && rh < 16) rw *= 2, rh *= 2;
  if (rw > 256 || rh > 256) return std::nullopt;
  SDL_RWops* rw_ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw_ops) return std::nullopt;
  SDL_Surface* s = ToArgb(IMG_LoadSizedSVG_RW(rw_ops, rw, rh));
  SDL_RWclose(rw_ops);
  if (!s) return std::nullopt;
  std::optional<uint32_t> pixel;
  if (s->w == rw && s->h == rh) {
    pixel = *static_cast<const uint32_t*>(s->pixels);
    for (int y = 0; y < s->h && pixel; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if (row[x] != *pixel) {
          pixel.reset();
          break;
        }
    }
  }
  SDL_FreeSurface(s);
  return pixel;
}

double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

// A picture asked for ahead of its draw. The helper thread reads the inputs and writes the
// result; `state` (under the helper's lock) says who may touch what.
struct TextureCache::Job {
  enum State { Queued, Running, Done, Taken };
  explicit Job(const KeyView& k) : key(k) {}
  Key key;
  const std::string* bytes = nullptr;  // the source's, which lives as long as the cache
  std::string picture;
  Vector2 own;
  int width = 0, height = 0;
  Color tint;
  State state = Queued;
  uint64_t wanted = 0;  // the last PrepareAll that asked for it
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  std::string error;
  // In bands (bands > 0): rasterised rasterWidth × rasterHeight into `raster` a band at a time,
  // by whichever helpers are free; the last to finish brings it to size and tint.
  int bands = 0, nextBand = 0, bandsDone = 0;
  int rasterWidth = 0, rasterHeight = 0;
  SDL_Surface* raster = nullptr;
};

// Makes queued pictures in the order asked: on threads of its own, parked on a condition
// variable when there is nothing to do, or, without threads, when the cache's owner gives it
// time (RunOne). It never touches the renderer.
class TextureCache::Helper {
 public:
  explicit Helper(bool threaded) {
#ifndef WORDHUNT_NO_THREADS
    // A few threads, so that the pictures of a screen are made side by side; the main thread
    // keeps a core of its own.
    unsigned count = threaded ? std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1 : 0;
    for (unsigned i = 0; i < count; ++i) _threads.emplace_back([this] { Run(); });
    if (threaded) _freer = std::thread([this] { FreeDiscarded(); });
#else
    (void)threaded;
#endif
  }
  ~Helper() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    _discardedAdded.notify_all();
#ifndef WORDHUNT_NO_THREADS
    for (std::thread& t : _threads) t.join();
    if (_freer.joinable()) _freer.join();
#endif
    for (SDL_Surface* s : _discarded) FreePicture(s);
    for (auto& job : _queue) {
      FreePicture(job->surface);
      if (job->raster) SDL_FreeSurface(job->raster);
    }
    for (auto& job : _done)
      if (job->state == Job::Done) FreePicture(job->surface);
  }

  void Push(std::shared_ptr<Job> job) {
    {
      std::lock_guard lock(_mutex);
      _queue.push_back(std::move(job));
    }
    _wake.notify_one();
  }

  // Frees a picture's surface on a thread of its own, where there is one (else here): giving
  // back a mapping of tens of megabytes takes a millisecond or more, and a trim frees several.
  // Not on a helper: one busy making a picture would keep what was freed to make room.
  void Discard(SDL_Surface* s) {
#ifndef WORDHUNT_NO_THREADS
    if (_freer.joinable()) {
      {
        std::lock_guard lock(_mutex);
        _discarded.push_back(s);
      }
      _discardedAdded.notify_one();
      return;
    }
#endif
    FreePicture(s);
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

  // Like Claim, without waiting past `deadline` for a job the helper is at, and leaving a job it
  // has not begun to it unless `takeQueued`: Made (its result is in it), Here (the caller makes
  // it) or NotYet (still the helper's).
  enum class Claimed { Made, Here, NotYet };
  Claimed ClaimBy(Job& job, std::chrono::steady_clock::time_point deadline, bool takeQueued) {
    std::unique_lock lock(_mutex);
    if (job.state == Job::Queued) {
      if (!takeQueued) return Claimed::NotYet;
      job.state = Job::Taken;
      return Claimed::Here;
    }
    if (!_finished.wait_until(lock, deadline, [&] { return job.state != Job::Running; })) return Claimed::NotYet;
    job.state = Job::Taken;
    return Claimed::Made;
  }

  // Takes the job back when the helper has not begun it (true); it is then never made.
  bool Cancel(Job& job) {
    std::lock_guard lock(_mutex);
    if (job.state != Job::Queued) return false;
    job.state = Job::Taken;
    return true;
  }

  // Whether the job is finished and waiting to be adopted.
  bool Ready(const Job& job) {
    std::lock_guard lock(_mutex);
    return job.state == Job::Done;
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

  size_t threads() const {
#ifndef WORDHUNT_NO_THREADS
    return _threads.size();
#else
    return 0;
#endif
  }

  // Without a thread: makes the next queued job here. False when none was queued.
  bool RunOne() {
    std::unique_lock lock(_mutex);
    return Work(lock);
  }

 private:
  void Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
      if (_stop) return;
      Work(lock);
    }
  }

  void FreeDiscarded() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _discardedAdded.wait(lock, [&] { return _stop || !_discarded.empty(); });
      if (_stop) return;
      std::vector<SDL_Surface*> freeing;
      std::swap(freeing, _discarded);
      lock.unlock();
      for (SDL_Surface* s : freeing) FreePicture(s);
      lock.lock();
    }
  }

  // Takes the next queued job, or the next band of one in bands, and makes it with the lock let
  // go.
  bool Work(std::unique_lock<std::mutex>& lock) {
    while (!_queue.empty()) {
      std::shared_ptr<Job> job = _queue.front();
      const bool moreBands = job->bands > 0 && job->state == Job::Running && job->nextBand < job->bands;
      if (job->state != Job::Queued && !moreBands) {
        _queue.pop_front();
        continue;
      }
      if (job->bands == 0) {
        _queue.pop_front();
        job->state = Job::Running;
        lock.unlock();
        job->surface =
            MakeSvgPicture(*job->bytes, job->own, job->width, job->height, job->tint, job->opaque, job->error);
        lock.lock();
        Finished(std::move(job));
        return true;
      }
      if (job->state == Job::Queued) {
        job->state = Job::Running;
        job->raster = UntouchedSurface(job->rasterWidth, job->rasterHeight);
        if (!job->raster) job->error = SDL_GetError();
      }
      const int band = job->nextBand++;
      if (job->nextBand == job->bands) _queue.pop_front();
      lock.unlock();
      const int rows = (job->rasterHeight + job->bands - 1) / job->bands;
      const int y0 = band * rows;
      std::string error;
      bool made =
          job->raster && (y0 >= job->rasterHeight ||
                          RasteriseBand(*job->bytes, job->raster, y0, std::min(rows, job->rasterHeight - y0), error));
      lock.lock();
      if (!made && job->error.empty()) job->error = error.empty() ? "a band failed" : error;
      if (++job->bandsDone < job->bands) return true;
      // The last band: the raster to the picture's size and tint.
      lock.unlock();
      SDL_Surface* raster = job->raster;
      job->raster = nullptr;
      if (job->error.empty()) {
        job->surface = StretchTo(raster, job->width, job->height);
        if (job->surface) job->opaque = BakeTint(job->surface, job->tint);
      } else if (raster) {
        SDL_FreeSurface(raster);
      }
      lock.lock();
      Finished(std::move(job));
      return true;
    }
    return false;
  }

  void Finished(std::shared_ptr<Job> job) {
    job->state = Job::Done;
    _done.push_back(std::move(job));
    _finished.notify_all();
  }

  std::mutex _mutex;
  std::condition_variable _wake, _finished, _discardedAdded;
  std::deque<std::shared_ptr<Job>> _queue, _done;
  std::vector<SDL_Surface*> _discarded;
  bool _stop = false;
#ifndef WORDHUNT_NO_THREADS
  std::vector<std::thread> _threads;
  std::thread _freer;
#endif
};

TextureCache::TextureCache(SDL_Renderer* renderer, bool keepPixels, bool threaded)
    : _renderer(renderer), _keepPixels(keepPixels), _threaded(threaded && kThreads) {
#ifdef __GLIBC__
  // Pictures are most of the process's memory, made and freed by the hundred, many on the
  // helpers. Left to itself glibc raises its mapping threshold with every large block freed, so
  // that later pictures come from the heap of the thread that made them, where what is freed
  // stays resident for that thread alone: tens of megabytes per helper that nothing else uses.
  // A fixed threshold gives every picture of this size or more a mapping of its own, returned
  // to the system when it is freed.
  static const bool mapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBytes)) == 1;
  (void)mapped;
#endif
}

size_t TextureCache::KeyHash::operator()(const KeyView& k) const {
  size_t h = std::hash<std::string_view>{}(k.text);
  auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.kind) << 8 | k.style);
  mix(k.rgb);
  // Each on its own: a size_t of 32 bits (wasm) cannot hold both.
  mix(static_cast<uint32_t>(k.a));
  mix(static_cast<uint32_t>(k.b));
  return h;
}

void TextureCache::Free(CachedTexture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  Release(t.pixels);
  t.texture = nullptr;
  t.pixels = nullptr;
}

void TextureCache::Release(SDL_Surface* s) {
  if (!s) return;
  if (_helper && static_cast<size_t>(s->h) * static_cast<size_t>(s->pitch) >= kMappedBytes) _helper->Discard(s);
  else FreePicture(s);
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
    if (job->state == Job::Taken) FreePicture(job->surface);
  for (auto& [key, e] : _entries) Free(e.value);
  for (auto& [key, s] : _sources)
    if (s.decoded) SDL_FreeSurface(s.decoded);
}

void TextureCache::BeginFrame() {
  ++_frame;
  _leftOut = 0;
  if (_entries.size() > kMaxEntries || _bytes > _maxBytes) Trim();
}

void TextureCache::SetScreen(int width, int height) {
  _maxBytes = std::max(
      kMinBytes, static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4 * kScreensKept);
}

void TextureCache::Trim() {
  Evict([&] { return _entries.size() <= kMaxEntries * 3 / 4 && _bytes <= _maxBytes * 3 / 4; },
        [&](const Key&, const Entry& e) {
          // What is on screen stays, and so does what was prepared and not yet drawn: for as long
          // as the loaded scenes can show it (a popup may open minutes into a scene), else for
          // kPreparedKeepFrames.
          return e.lastFrame + kKeepFrames < _frame &&
                 (e.used || (e.wanted != _round && e.lastFrame + kPreparedKeepFrames < _frame));
        });
}

void TextureCache::PrepareAll(const std::vector<Ask>& asks, size_t byteLimit, bool newScene) {
  // The pictures asked for are what the scenes can show; others not drawn in the last frame, or
  // any other once the scene has been replaced, make room for them, oldest first, so that what
  // was made for the last screen (or asked for at a size no longer needed) never keeps out the
  // next's.
  ++_round;
  size_t needed = 0;
  for (const Ask& a : asks) {
    int w = a.width, h = a.height;
    KeyView key = PictureKey(*a.sprite, w, h, a.tint);
    if (auto it = _entries.find(key); it != _entries.end()) it->second.wanted = _round;
    else if (auto job = _pending.find(key); job != _pending.end()) job->second->wanted = _round;
    else needed += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  }
  // Pictures asked for earlier that no scene can show now are not made, if not yet begun.
  for (auto it = _pending.begin(); it != _pending.end();) {
    Job& job = *it->second;
    if (job.wanted == _round || !_helper->Cancel(job)) {
      ++it;
      continue;
    }
    _pendingBytes -= static_cast<size_t>(job.width) * static_cast<size_t>(job.height) * 4;
    it = _pending.erase(it);
  }
  if (_bytes + _pendingBytes + needed > byteLimit) {
    const size_t over = _bytes + _pendingBytes + needed - byteLimit;
    const size_t goal = _bytes > over ? _bytes - over : 0;
    Evict([&] { return _bytes <= goal; },
          [&](const Key& key, const Entry& e) {
            return key.kind == KeyKind::Picture && e.wanted != _round && (newScene || e.lastFrame < _frame);
          });
  }
  for (const Ask& a : asks) Prepare(*a.sprite, a.width, a.height, a.tint, byteLimit);
}

template <class Enough, class May>
void TextureCache::Evict(Enough enough, May may) {
  std::vector<std::pair<uint64_t, KeyMap<Entry>::iterator>> byAge;
  for (auto it = _entries.begin(); it != _entries.end(); ++it)
    if (may(it->first, it->second)) byAge.emplace_back(it->second.lastFrame, it);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [age, it] : byAge) {
    if (enough()) break;
    const Key& key = it->first;
    if (key.kind == KeyKind::Picture)
      if (auto source = _sources.find(key.text); source != _sources.end()) {
        auto& made = source->second.made;
        made.erase(
            std::remove_if(made.begin(), made.end(),
                           [&](const Source::Made& m) { return m.w == key.a && m.h == key.b && m.rgb == key.rgb; }),
            made.end());
      }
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
  if (s.svg) {
    s.flat = FlatSvg(s.bytes, sprite.pixelSize);
    std::string band;
    s.bandable = BandOf(s.bytes, 64, 0, 8, band);
  }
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

const CachedTexture* TextureCache::Find(const KeyView& key) {
  auto it = _entries.find(key);
  if (it == _entries.end()) return nullptr;
  it->second.lastFrame = _frame;
  it->second.used = true;
  return &it->second.value;
}

const CachedTexture* TextureCache::Remember(const KeyView& key, SDL_Surface* surface, Vector2 inkCentre, bool opaque,
                                            bool used) {
  SDL_Texture* t = nullptr;
  int w = surface->w, h = surface->h;
  if (_keepPixels) {
    surface = ToArgb(surface);
    if (!surface) return nullptr;
  } else {
    t = SDL_CreateTextureFromSurface(_renderer, surface);
    Release(surface);
    surface = nullptr;
    if (!t) {
      Log::Error(std::string("renderer: cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  auto [it, added] = _entries.try_emplace(Key(key));
  Entry& e = it->second;
  if (e.value.texture || e.value.pixels) {
    Free(e.value);
    _bytes -= e.bytes;
  }
  if (added && key.kind == KeyKind::Picture)
    if (auto source = _sources.find(std::string(key.text)); source != _sources.end())
      source->second.made.push_back({key.a, key.b, key.rgb});
  e.value = {t, surface, w, h, inkCentre, opaque, ++_serial};
  e.lastFrame = _frame;
  e.used = used;
  e.bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  _bytes += e.bytes;
  ++_made;
  if (used && key.kind == KeyKind::Picture) ++_picturesForDraws;
  return &e.value;
}

TextureCache::KeyView TextureCache::PictureKey(const Sprite& sprite, int& width, int& height, Color tint) {
  width = std::clamp(width, 1, kMaxRaster);
  height = std::clamp(height, 1, kMaxRaster);
  return {KeyKind::Picture, 0, Rgb(tint), width, height, sprite.picture};
}

std::optional<uint32_t> TextureCache::FlatPixel(const Sprite& sprite) {
  if (sprite.placeholder) return std::nullopt;
  Source* source = SourceOf(sprite);
  return source ? source->flat : std::nullopt;
}

const CachedTexture* TextureCache::StandIn(Source& source, const KeyView& key, bool anySize) {
  const Source::Made* best = nullptr;
  long long bestDistance = 0;
  for (const Source::Made& m : source.made) {
    if (m.rgb != key.rgb) continue;
    bool near = std::abs(m.w - key.a) <= 1 && std::abs(m.h - key.b) <= 1;
    if (!near && !anySize) continue;
    long long distance = std::llabs(static_cast<long long>(m.w) * m.h - static_cast<long long>(key.a) * key.b);
    if (!near) distance += 1LL << 40;  // a size within a pixel first
    if (!best || distance < bestDistance) best = &m, bestDistance = distance;
  }
  if (!best) return nullptr;
  return Find({KeyKind::Picture, 0, key.rgb, best->w, best->h, key.text});
}

const CachedTexture* TextureCache::Picture(const Sprite& sprite, int width, int height, Color tint, bool near) {
  Source* source = SourceOf(sprite);
  if (!source) return nullptr;
  KeyView key = PictureKey(sprite, width, height, tint);
  if (const CachedTexture* hit = Find(key)) return hit;
  const bool standIns = near && !_wait;
  // Without waiting, a small picture is made (or waited for) here, as it costs little; a big one
  // the helper has not finished is waited for only until the frame's deadline and is otherwise
  // left out of this frame (the draw's place shows what lies under it until a later frame draws
  // it, FramePlan's damage redrawing its area then).
  const bool small = static_cast<size_t>(width) * static_cast<size_t>(height) * 4 <= kSmallPicture;
  if (auto it = _pending.find(key); it != _pending.end()) {
    std::shared_ptr<Job> job = it->second;
    auto t0 = std::chrono::steady_clock::now();
    Helper::Claimed claimed;
    if (standIns && !_helper->Ready(*job)) {
      // Still being made: the nearest size made stands in until it is ready.
      if (const CachedTexture* other = StandIn(*source, key, true)) return other;
      claimed = _helper->ClaimBy(*job, small ? std::chrono::steady_clock::time_point::max() : _deadline, small);
      _makingMs += MsSince(t0);
      if (claimed == Helper::Claimed::NotYet) {
        ++_leftOut;
        return nullptr;
      }
    } else {
      claimed = _helper->Claim(*job) ? Helper::Claimed::Made : Helper::Claimed::Here;
    }
    if (claimed == Helper::Claimed::Here)
      job->surface = MakeSvgPicture(*job->bytes, job->own, job->width, job->height, job->tint, job->opaque, job->error);
    _makingMs += MsSince(t0);
    return Adopt(*job, true);
  }
  if (standIns && source->svg) {
    // A size within a pixel stands in while the exact one is made on the helper: drawn scaled,
    // it would cost every frame that redraws it far more than a plain copy. A big picture not
    // asked for ahead goes to the helper too, drawn meanwhile from the nearest size made, if any.
    const CachedTexture* other = StandIn(*source, key, !small);
    if ((other || !small) && Prepare(sprite, width, height, tint, SIZE_MAX, true)) {
      if (!other) ++_leftOut;
      return other;
    }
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
    surface = StretchTo(ToArgb(SDL_DuplicateSurface(source->decoded)), width, height);
    if (surface) opaque = BakeTint(surface, tint);
  }
  if (!surface) return nullptr;
  const CachedTexture* made = Remember(key, surface, {surface->w * 0.5f, surface->h * 0.5f}, opaque);
  _makingMs += MsSince(t0);
  return made;
}

bool TextureCache::Prepare(const Sprite& sprite, int width, int height, Color tint, size_t byteLimit, bool forDraw) {
  if (sprite.placeholder) return false;
  Source* source = SourceOf(sprite);
  if (!source || !source->svg || source->flat || sprite.pixelSize.x <= 0 || sprite.pixelSize.y <= 0) return false;
  KeyView key = PictureKey(sprite, width, height, tint);
  if (_entries.count(key) || _pending.count(key) ||
      (!forDraw && _entries.size() + _pending.size() >= kMaxEntries * 3 / 4))
    return false;
  size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // Small pictures (tiles, icons) always: they cost little room, and what is asked for late is
  // usually what is about to be shown.
  if (bytes > kSmallPicture && _bytes + _pendingBytes + bytes > byteLimit) return false;
  auto job = std::make_shared<Job>(key);
  job->bytes = &source->bytes;
  job->picture = sprite.picture;
  job->own = sprite.pixelSize;
  job->width = width;
  job->height = height;
  job->tint = tint;
  job->wanted = _round;
  if (!_helper) _helper = std::make_unique<Helper>(_threaded);
  // For a draw that does not wait a big picture comes soonest in bands, every helper at it; the
  // bands' edges can differ from one raster's in the last bit, so draws that wait (tests,
  // screenshots) always get it whole.
  if (!_wait && source->bandable && _helper->threads() > 1 &&
      static_cast<size_t>(width) * static_cast<size_t>(height) >= kBandPixels) {
    job->rasterWidth = RasterWidth(job->own, width, height);
    job->rasterHeight = std::max(1, static_cast<int>(std::ceil(job->own.y * (job->rasterWidth / job->own.x))));
    job->bands = std::clamp(job->rasterHeight / kBandRows, 2, kMaxBands);
  }
  _pending.emplace(job->key, job);
  _pendingBytes += bytes;
  _helper->Push(std::move(job));
  return true;
}

void TextureCache::AdoptPrepared(size_t maxBytes) {
  if (!_helper) return;
  auto t0 = std::chrono::steady_clock::now();
  size_t taken = 0;
  while (std::shared_ptr<Job> job = _helper->NextDone(maxBytes - taken)) {
    taken += static_cast<size_t>(job->width) * static_cast<size_t>(job->height) * 4;
    Adopt(*job, false);
  }
  _makingMs += MsSince(t0);
}

void TextureCache::WorkSlice(double budgetMs) {
  if (_threaded || !_helper || budgetMs <= 0) return;
  auto t0 = std::chrono::steady_clock::now();
  while (_helper->RunOne())
    if (MsSince(t0) >= budgetMs) break;
  _makingMs += MsSince(t0);
}

const CachedTexture* TextureCache::Adopt(Job& job, bool used) {
  _pendingBytes -= static_cast<size_t>(job.width) * static_cast<size_t>(job.height) * 4;
  auto it = _pending.find(job.key);
  std::shared_ptr<Job> keep = it->second;  // the erase below would free it
  _pending.erase(it);
  if (!job.surface) {
    if (!job.error.empty()) Log::Error("renderer: picture \"" + job.picture + "\" cannot be rasterised: " + job.error);
    // Not asked for again: a draw that leaves it out would otherwise keep a resting window awake
    // asking for it every frame.
    if (auto source = _sources.find(job.picture); source != _sources.end()) source->second.failed = true;
    return nullptr;
  }
  SDL_Surface* surface = job.surface;
  job.surface = nullptr;
  const CachedTexture* made =
      Remember(job.key.view(), surface, {surface->w * 0.5f, surface->h * 0.5f}, job.opaque, used);
  if (made) _entries.find(job.key.view())->second.wanted = job.wanted;
  return made;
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
  const int counted = (s->h * 3 / 4 - s->h / 4) * (s->w * 3 / 4 - s->w / 4);
  SDL_FreeSurface(s);
  if (a > 0)
    source->centreColour = {static_cast<float>(r / a / 255), static_cast<float>(g / a / 255),
                            static_cast<float>(b / a / 255), 1};
  if (counted > 0) source->centreCover = static_cast<float>(a / counted);
  return source->centreColour;
}

std::optional<uint32_t> TextureCache::LateStandIn(const Sprite& sprite) {
  Color colour = PictureCentreColour(sprite);
  const Source* source = SourceOf(sprite);
  if (!source || source->centreCover < 0.9f) return std::nullopt;
  return 0xFF000000u | Rgb(colour);
}

const CachedTexture* TextureCache::Glyph(const std::string& glyph, int pixelSize, bool bold, Color colour) {
  KeyView key{KeyKind::Glyph, static_cast<uint8_t>(bold), Rgb(colour), pixelSize, 0, glyph};
  if (const CachedTexture* hit = Find(key)) return hit;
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
  KeyView key{KeyKind::Label, static_cast<uint8_t>(static_cast<int>(bold) | static_cast<int>(align) << 1),
              Rgb(colour),    pixelSize,
              wrapWidth,      text};
  if (const CachedTexture* hit = Find(key)) return hit;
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
