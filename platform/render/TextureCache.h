// Textures of one SDL_Renderer: pictures rasterised at exactly the integer size they are drawn at
// (SVG through SDL2_image's nanosvg, PNG decoded once and scaled), glyph letters and text labels
// from the game font, each with its tint or colour baked in, so that a draw is a plain copy: no
// stretching into a temporary surface and no colour modulation at every blit. Fully opaque
// pictures are marked so, to be copied without blending. Entries not used for a while are freed
// (least recently used first) once the cache holds more than a fixed number or size.
//
// Pictures can be asked for ahead of their first draw (Prepare): an SVG is then rasterised on a
// helper thread, so a screen's first frames do not stall on it, and becomes a texture when
// adopted between frames, or at once when a draw needs it first (waiting for the helper when it
// is already at work on it, never making it twice). What a draw gets never depends on whether
// it was prepared: the same picture, size and tint give the same pixels either way.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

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
  // With keepPixels, entries hold their pixels (CachedTexture::pixels) for a software target
  // that is drawn into directly, and make an SDL texture only when one is asked for.
  explicit TextureCache(SDL_Renderer* renderer, bool keepPixels = false);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture at exactly width × height pixels (at least 1 × 1), its colours multiplied by
  // tint (alpha is left to the draw); null when it cannot be read or decoded (logged once per
  // picture).
  const CachedTexture* Picture(const Sprite& sprite, int width, int height, Color tint);
  // The picture's colour where a glyph sits (alpha-weighted mean of its middle), for choosing a
  // letter colour that stays readable.
  Color PictureCentreColour(const Sprite& sprite);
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
  size_t size() const { return _entries.size(); }
  // Pixel bytes held by the cached textures.
  size_t bytes() const { return _bytes; }

  // Beyond this many pixel bytes the least recently used entries go; preparing ahead fills the
  // cache to no more than what a trim leaves, so that it never pushes out what is in use.
  static constexpr size_t kMaxBytes = size_t{64} << 20;
  static constexpr size_t kPrepareBytes = kMaxBytes * 3 / 4;
  // Asks for the picture at this size and tint to be made before a draw needs it. SVG pictures
  // go to the helper thread; others (decoded PNGs) are left to the draw. False when nothing was
  // asked: already cached, already asked for, not an SVG, unreadable, or when the textures held
  // and asked for would pass `byteLimit` (small pictures, such as tiles, are asked for anyway).
  bool Prepare(const Sprite& sprite, int width, int height, Color tint, size_t byteLimit);
  // Turns pictures the helper has finished into textures, oldest first, as long as their pixels
  // add up to no more than `maxBytes`. Bigger ones become textures when a draw asks for them.
  void AdoptPrepared(size_t maxBytes);
  // Pictures asked for and not yet adopted.
  size_t preparing() const { return _pending.size(); }
  // Pictures made so far (drawn or prepared) and the milliseconds this thread spent making them
  // or waiting for the helper, for benchmarks.
  uint64_t made() const { return _made; }
  double makingMs() const { return _makingMs; }

 private:
  struct Entry {
    CachedTexture value;
    uint64_t lastFrame = 0;
    size_t bytes = 0;
  };
  struct Source {
    std::string bytes;
    bool svg = false;
    bool failed = false;
    bool haveColour = false;
    Color centreColour;
    SDL_Surface* decoded = nullptr;  // PNG pictures, decoded once
  };
  struct Job;
  class Helper;
  Source* SourceOf(const Sprite& sprite);
  const CachedTexture* Find(const std::string& key);
  const CachedTexture* Remember(const std::string& key, SDL_Surface* surface, Vector2 inkCentre, bool opaque);
  // The picture's key for this size and tint, in _key; the size clamped.
  void PictureKey(const Source& source, const Sprite& sprite, int& width, int& height, Color tint);
  // A finished job's texture (or its error, logged), taking it out of the pending list.
  const CachedTexture* Adopt(Job& job);
  void Trim();

  static void Free(CachedTexture& t);

  SDL_Renderer* _renderer;
  bool _keepPixels;
  std::unordered_map<std::string, Entry> _entries;
  std::unordered_map<std::string, Source> _sources;
  std::unordered_map<std::string, std::shared_ptr<Job>> _pending;  // asked for, not adopted
  size_t _pendingBytes = 0;
  std::unique_ptr<Helper> _helper;  // started by the first Prepare
  uint64_t _frame = 0;
  uint64_t _serial = 0;
  size_t _bytes = 0;
  uint64_t _made = 0;
  double _makingMs = 0;
  std::string _key;  // scratch, so that a look-up does not allocate
};
