// Draws the live scene into a RenderBackend: every active Graphic of the active scene and of the
// survivors, seen through Camera::main() (orthographic, matched to the target's height).
//
// Order: world SpriteRenderers first, by sortingOrder (ties in hierarchy order: the active scene's
// roots, then the survivors', depth first); then each Canvas, by its sortingOrder (ties in
// hierarchy order), with its Images and Texts in hierarchy order, sortingOrder overriding where a
// scene sets one. Canvas graphics with a negative sortingOrder are drawn before the world sprites
// (a screen background behind the letter grid), in the same canvas-then-order sequence. Images and
// Texts outside any canvas are drawn with the world sprites.
//
// Looks: a sprite's or image's tint is its color (alpha included), times the Button tint when a
// Button targets it; a glyph sprite gets its letter drawn centred in DejaVu Sans Bold, dark or
// white, whichever reads better on the tinted tile. Rotation is the object's world Z rotation.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

class RenderBackend;
class TextureCache;

class Renderer {
 public:
  // The backend must outlive the renderer.
  explicit Renderer(RenderBackend& backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Fits the camera and canvases to the target, clears it and draws the frame; no Present.
  void Draw();
  // Draw, then show it.
  void DrawAndPresent();
  // Draws the current state and writes it as PNG; false (logged) on failure.
  bool Screenshot(const std::string& file);

  RenderBackend& backend() { return _backend; }
  // Textures and quads drawn by the last Draw (tests, benchmarks).
  int drawCalls() const { return _drawCalls; }
  size_t cachedTextures() const;

 private:
  RenderBackend& _backend;
  std::unique_ptr<TextureCache> _textures;
  int _drawCalls = 0;
};

// Tells the camera the target's pixel size and fits every live canvas to it. Draw does this; a
// headless run that draws nothing calls it each frame so that input maps the same way.
void FitToScreen(Vector2 pixels);

// The letter colour for a glyph on a tile of this (tinted) colour: white where white keeps a
// contrast of 4.5 : 1 or better, else the dark letter colour, which then does.
Color GlyphColour(Color tile);
