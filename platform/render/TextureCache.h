// Textures of one SDL_Renderer: pictures rasterised at the size they are drawn (SVG through
// SDL2_image's nanosvg, PNG decoded once and scaled), glyph letters and text labels from the game
// font. Raster sizes are rounded up to sixteen steps an octave and scaled down on the blit, so a
// picture that grows in a tween reuses a few textures instead of making one per frame. Entries not
// used for a while are freed once the cache holds more than a fixed number.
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
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  // Glyphs: centre of the letter's ink in texture pixels (the box the letter covers, not its
  // advance), so that letters sit visually centred on a tile.
  Vector2 inkCentre;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture rasterised to cover at least width × height pixels; null when it cannot be read
  // or decoded (logged once per picture).
  const CachedTexture* Picture(const Sprite& sprite, float width, float height);
  // The picture's colour where a glyph sits (alpha-weighted mean of its middle), for choosing a
  // letter colour that stays readable.
  Color PictureCentreColour(const Sprite& sprite);
  // A glyph in white at pixelSize; null without a font.
  const CachedTexture* Glyph(const std::string& glyph, int pixelSize, bool bold);
  // A text label in white at pixelSize, wrapped to wrapWidth pixels (0: no wrapping), lines
  // aligned as given; null for empty text or without a font.
  const CachedTexture* Label(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlignment align);

  // Marks the start of a frame; entries unused for many frames may be freed after it.
  void BeginFrame();
  size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    CachedTexture value;
    uint64_t lastFrame = 0;
  };
  struct Source {
    std::string bytes;
    bool svg = false;
    bool failed = false;
    bool haveColour = false;
    Color centreColour;
    SDL_Surface* decoded = nullptr;  // PNG pictures, decoded once
  };
  Source* SourceOf(const Sprite& sprite);
  SDL_Surface* Rasterise(Source& source, const Sprite& sprite, int width);
  const CachedTexture* Remember(const std::string& key, SDL_Surface* surface, Vector2 inkCentre);
  void Trim();

  SDL_Renderer* _renderer;
  std::unordered_map<std::string, Entry> _entries;
  std::unordered_map<std::string, Source> _sources;
  uint64_t _frame = 0;
};
