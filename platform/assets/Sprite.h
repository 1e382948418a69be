// A sprite: a picture from content/pictures (SVG or PNG), optionally with a glyph (a letter drawn
// centred over it in the game font, since SVG text is not drawn). The renderer rasterises it at
// the size it is drawn. One instance per (picture, glyph) for the whole run.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/Fields.h"
#include "platform/core/Math.h"

struct Sprite {
  std::string picture;  // content-relative path
  std::string glyph;
  Vector2 pixelSize;  // the picture's own size
  float pixelsPerUnit = 100;
  // The picture is missing or damaged: the renderer draws a plain magenta box of 100 x 100
  // pixels instead (the glyph still on top), so one bad file never stops a scene.
  bool placeholder = false;

  Vector2 worldSize() const { return pixelSize / pixelsPerUnit; }

  // "pictures/x.svg"
  static std::shared_ptr<Sprite> LoadAsset(const std::string& path, LoadContext& ctx);
  // {"picture": "pictures/x.svg", "glyph": "A"}
  static std::shared_ptr<Sprite> FromInline(const json& v, LoadContext& ctx);
  // A path outside the content folder fails (ctx); a picture that cannot be read or sized gives a
  // placeholder sprite, with one error in the log per picture file.
  static std::shared_ptr<Sprite> Get(const std::string& picture, const std::string& glyph, LoadContext& ctx);
};

// Width and height from an SVG's width/height (or viewBox) or a PNG's header; false otherwise.
bool ReadPictureSize(const std::string& bytes, bool svg, Vector2& size);
