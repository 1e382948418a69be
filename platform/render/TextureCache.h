// Textures of one SDL_Renderer: pictures rasterised at exactly the integer size they are drawn at
// (SVG through SDL2_image's nanosvg, PNG decoded once and scaled), glyph letters and text labels
// from the game font, each with its tint or colour baked in, so that a draw is a plain copy: no
// stretching into a temporary surface and no colour modulation at every blit. Fully opaque
// pictures are marked so, to be copied without blending. Entries not used for a while are freed
// (least recently used first) once the cache holds more than a fixed number or size.
//
// Pictures can be asked for ahead of their first draw (Prepare): an SVG is then rasterised on a
// helper thread (or, in a build without threads, in slices of the main thread's spare time:
// WorkSlice), so a screen's first frames do not stall on it, and becomes a texture when adopted
// between frames, or at once when a draw needs it first (waiting for the helper when it is
// already at work on it, never making it twice). What a draw gets never depends on whether it
// was prepared: the same picture, size and tint give the same pixels either way, except where a
// draw is told not to wait (SetWaitForPictures): then a picture still being made is stood in for
// by the nearest size of it already made, a size within a pixel of one made shares it until its
// own is made on the helper, and a big picture with no size made is left out of the frame until
// it is. Not waiting, a picture of a million pixels or more is rasterised in bands, every helper
// thread at one, so that it comes soonest (its pixels within a level or two of 255 of its whole
// raster's).
//
// An SVG that is one flat colour over its whole box (a dimming overlay: a single rectangle) is
// never rasterised for drawing: FlatPixel gives the one pixel value, which the renderer fills.
//
// Keys are plain values looked up without building strings, so a frame that draws what it drew
// before allocates nothing here.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct Sprite;
enum class TextAlignment;

struct CachedTexture {
  // The renderer's texture; in a cache that keeps pixels it is made from them the first time a
  // draw needs SDL to draw it (TextureCache::Texture), so it may be null until then.
  mutable SDL_Texture* texture = nullptr;
  // The ARGB8888 pixels, in a cache that keeps them (a software target drawn into directly).
  SDL_Surface* pixels = nullptr;
  int width = 0, height = 0;
  // Glyphs: centre of the letter's ink in texture pixels (the box the letter covers, not its
  // advance), so that letters sit visually centred on a tile.
  Vector2 inkCentre;
  bool opaque = false;  // every pixel has alpha 1
  uint64_t serial = 0;  // unique per texture made, so a freed and remade one never looks the same
};

class TextureCache {
 public:
  // Whether this build can make pictures on a helper thread (WORDHUNT_NO_THREADS turns it off,
  // for the web build); without, preparation runs in WorkSlice.
  static constexpr bool kThreads =
#ifdef WORDHUNT_NO_THREADS
      false;
#else
      true;
#endif
  // With keepPixels, entries hold their pixels (CachedTexture::pixels) for a software target
  // that is drawn into directly, and make an SDL texture only when one is asked for. threaded:
  // prepared pictures are made on a helper thread (only where kThreads), else in WorkSlice.
  explicit TextureCache(SDL_Renderer* renderer, bool keepPixels = false, bool threaded = kThreads);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture at exactly width × height pixels (at least 1 × 1), its colours multiplied by
  // tint (alpha is left to the draw); null when it cannot be read or decoded (logged once per
  // picture).
  // Without waiting (SetWaitForPictures(false)) and `near`, a picture within a pixel of that
  // size in each direction (the asked size is then prepared), or, while the asked size is being
  // made, the nearest size made, may come instead: its width and height say which; a big
  // picture with no size made yet gives null until the helper has made it (leftOut).
  const CachedTexture* Picture(const Sprite& sprite, int width, int height, Color tint, bool near = false);
  // The one ARGB pixel value of an SVG picture that is a flat colour over its whole box, untinted;
  // none for any other picture (and for pictures that cannot be read).
  std::optional<uint32_t> FlatPixel(const Sprite& sprite);
  // The picture's colour where a glyph sits (alpha-weighted mean of its middle), for choosing a
  // letter colour that stays readable.
  Color PictureCentreColour(const Sprite& sprite);
  // What stands in for a picture left out of a frame, as the pixel of a flat one (FlatPixel): its
  // centre colour (PictureCentreColour) when its middle is nearly opaque; none for a see-through
  // one, where a flat fill would cover what shows through it.
  std::optional<uint32_t> LateStandIn(const Sprite& sprite);
  // A glyph in colour (alpha is left to the draw) at pixelSize; null without a font.
  const CachedTexture* Glyph(const std::string& glyph, int pixelSize, bool bold, Color colour);
  // A text label in colour at pixelSize, wrapped to wrapWidth pixels (0: no wrapping), lines
  // aligned as given; null for empty text or without a font.
  const CachedTexture* Label(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlignment align,
                             Color colour);

  // The entry's SDL texture, made from its pixels if it has none yet; null on failure (logged).
  SDL_Texture* Texture(const CachedTexture& entry);
  bool keepsPixels() const { return _keepPixels; }
  // Marks the start of a frame; entries unused for many frames may be freed after it.
  void BeginFrame();
  // The target's size, which sets the byte budget: a screen's worth of pixels times
  // kScreensKept, at least kMinBytes.
  void SetScreen(int width, int height);
  // Whether a draw waits for a picture still being made (the default: every frame is exact, as
  // tests and screenshots need) or takes a stand-in size (Picture) so that no frame stalls.
  void SetWaitForPictures(bool wait) { _wait = wait; }
  bool waitsForPictures() const { return _wait; }
  // Without waiting: until when a draw may wait for a big picture the helper is making before
  // leaving it out of the frame (Picture). The frame's owner sets it as each frame begins.
  void SetDeadline(std::chrono::steady_clock::time_point deadline) { _deadline = deadline; }
  // Pictures left out of the frame since BeginFrame, not waited for: a later frame draws them.
  size_t leftOut() const { return _leftOut; }
  size_t size() const { return _entries.size(); }
  // Pixel bytes held by the cached textures.
  size_t bytes() const { return _bytes; }

  // Beyond this many pixel bytes the least recently used entries go (never a prepared one not yet
  // drawn, unless it has waited kPreparedKeepFrames); preparing ahead fills the cache to no more
  // than what a trim leaves (prepareBytes), so that it never pushes out what is in use.
  static constexpr size_t kMinBytes = size_t{32} << 20;
  static constexpr int kScreensKept = 10;
  static constexpr uint64_t kPreparedKeepFrames = 1800;
  size_t maxBytes() const { return _maxBytes; }
  size_t prepareBytes() const { return _maxBytes * 3 / 4; }
  // Asks for the picture at this size and tint to be made before a draw needs it. SVG pictures
  // go to the helper thread; others (decoded PNGs) are left to the draw. False when nothing was
  // asked: already cached, already asked for, not an SVG, unreadable, or when the textures held
  // and asked for would pass `byteLimit` (small pictures, such as tiles, are asked for anyway).
  // forDraw: a draw that does not wait is drawing without it, so it is asked for even when the
  // cache holds many entries.
  bool Prepare(const Sprite& sprite, int width, int height, Color tint, size_t byteLimit, bool forDraw = false);
  // Every picture the loaded scenes can show, asked for at once (Prepare, in the order given):
  // pictures none of them is and the last frame did not draw (or, with newScene, any that none of
  // them is: the last frame drew a scene now gone) are freed first where the asks would pass
  // `byteLimit`.
  struct Ask {
    const Sprite* sprite;
    int width, height;
    Color tint;
  };
  void PrepareAll(const std::vector<Ask>& asks, size_t byteLimit, bool newScene);
  // Turns pictures the helper has finished into textures, oldest first, as long as their pixels
  // add up to no more than `maxBytes`. Bigger ones become textures when a draw asks for them.
  void AdoptPrepared(size_t maxBytes);
  // Without a helper thread: makes queued pictures on this thread, one after another, until
  // `budgetMs` have gone (at least one when any is queued and the budget is positive). Nothing
  // with a helper thread.
  void WorkSlice(double budgetMs);
  // Pictures asked for and not yet adopted.
  size_t preparing() const { return _pending.size(); }
  // Pictures made so far (drawn or prepared) and the milliseconds this thread spent making them
  // or waiting for the helper, for benchmarks.
  uint64_t made() const { return _made; }
  // The pictures among them a draw had to make or wait for: not made ahead, or not in time.
  uint64_t picturesForDraws() const { return _picturesForDraws; }
  double makingMs() const { return _makingMs; }

 private:
  enum class KeyKind : uint8_t { Picture, Glyph, Label };
  // What an entry is: a picture (text: its file) at a x b pixels, a glyph (text: its letter) at
  // a pixels, or a label at a pixels wrapped to b; rgb its colour. Looked up as a KeyView, which
  // borrows its text.
  struct KeyView {
    KeyKind kind;
    uint8_t style;  // bold, alignment
    uint32_t rgb;
    int a, b;
    std::string_view text;
    bool operator==(const KeyView&) const = default;
  };
  struct Key {
    KeyKind kind;
    uint8_t style;
    uint32_t rgb;
    int a, b;
    std::string text;
    explicit Key(const KeyView& v) : kind(v.kind), style(v.style), rgb(v.rgb), a(v.a), b(v.b), text(v.text) {}
    KeyView view() const { return {kind, style, rgb, a, b, text}; }
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const;
    size_t operator()(const Key& k) const { return (*this)(k.view()); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static KeyView View(const KeyView& k) { return k; }
    static KeyView View(const Key& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) == View(b);
    }
  };
  template <class T>
  using KeyMap = std::unordered_map<Key, T, KeyHash, KeyEqual>;

  struct Entry {
    CachedTexture value;
    uint64_t lastFrame = 0;
    size_t bytes = 0;
    bool used = true;     // drawn at least once; false for a prepared one still waiting
    uint64_t wanted = 0;  // the last PrepareAll that asked for it
  };
  struct Source {
    std::string bytes;
    bool svg = false;
    bool failed = false;
    bool bandable = false;  // its root gives a box to cut in bands
    bool haveColour = false;
    Color centreColour;
    float centreCover = 0;  // mean alpha of the picture's middle
    std::optional<uint32_t> flat;
    SDL_Surface* decoded = nullptr;  // PNG pictures, decoded once
    struct Made {
      int w, h;
      uint32_t rgb;
    };
    std::vector<Made> made;  // picture sizes and tints made of it and still cached
  };
  struct Job;
  class Helper;
  Source* SourceOf(const Sprite& sprite);
  const CachedTexture* Find(const KeyView& key);
  const CachedTexture* Remember(const KeyView& key, SDL_Surface* surface, Vector2 inkCentre, bool opaque,
                                bool used = true);
  // The picture's key for this size and tint; the size clamped.
  static KeyView PictureKey(const Sprite& sprite, int& width, int& height, Color tint);
  // A made size of the picture in this tint standing in for key's: within a pixel each way, or,
  // with anySize, the nearest by area; null when there is none.
  const CachedTexture* StandIn(Source& source, const KeyView& key, bool anySize);
  // A finished job's texture (or its error, logged), taking it out of the pending list; used: a
  // draw takes it now.
  const CachedTexture* Adopt(Job& job, bool used);
  void Trim();
  // Frees the entries may(key, entry) allows, oldest first, until enough() holds.
  template <class Enough, class May>
  void Evict(Enough enough, May may);

  void Free(CachedTexture& t);
  // Frees a surface made here, a big one away from this thread where it can (Helper::Discard).
  void Release(SDL_Surface* s);

  SDL_Renderer* _renderer;
  bool _keepPixels;
  bool _threaded;
  bool _wait = true;
  std::chrono::steady_clock::time_point _deadline{};
  size_t _leftOut = 0;
  size_t _maxBytes = kMinBytes;
  KeyMap<Entry> _entries;
  std::unordered_map<std::string, Source> _sources;
  KeyMap<std::shared_ptr<Job>> _pending;  // asked for, not adopted
  size_t _pendingBytes = 0;
  std::unique_ptr<Helper> _helper;  // made by the first Prepare
  uint64_t _frame = 0;
  uint64_t _round = 0;  // PrepareAll calls
  uint64_t _serial = 0;
  size_t _bytes = 0;
  uint64_t _made = 0;
  uint64_t _picturesForDraws = 0;
  double _makingMs = 0;
};
