// Draws the live scene into a RenderBackend: every active Graphic of the active scene and of the
// survivors, seen through Camera::main() (orthographic; the 1080 x 1920 reference fits inside the
// target, ScreenAnchor.h).
//
// Order: world SpriteRenderers first, by sortingOrder (ties in hierarchy order: the active scene's
// roots, then the survivors', depth first); then each Canvas, by its sortingOrder (ties in
// hierarchy order), with its Images and Texts in hierarchy order, sortingOrder overriding where a
// scene sets one. Canvas graphics with a negative sortingOrder are drawn before the world sprites
// (a screen background behind the letter grid), in the same canvas-then-order sequence. Images and
// Texts outside any canvas are drawn with the world sprites. A glyph sprite with a
// letterSortingOrder draws its letter at that order among the world sprites, apart from its
// picture (something may lie between a tile and its letter).
//
// Looks: a sprite's or image's tint is its color (alpha included), times the Button tint when a
// Button targets it; a glyph sprite gets its letter drawn centred in DejaVu Sans Bold, dark or
// white, whichever reads better on the tinted tile. Rotation is the object's world Z rotation.
//
// Cost: every picture is drawn at the integer size its rectangle rounds to, from a texture made
// at exactly that size with its tint baked in, at a whole-pixel position, so most draws are plain
// copies (opaque ones without blending). The frame is kept between draws (retained drawing): a
// draw lists what it would draw, compares that with the last frame's list and redraws only the
// regions where something changed (moved, scaled, faded, re-tinted, new text, appeared, went),
// or nothing at all. The result is the same, pixel for pixel, as a full redraw: a region is
// cleared and everything that touches it is drawn again in order, and a draw that is not a plain
// copy (scaled, turned, flipped, a solid quad) is never cut by a region's edge: the region grows
// to hold it whole. Where an opaque plain copy (a screen background) covers a region, nothing
// under it is drawn there, not even the clear. On a target whose pixels the program can reach
// (the offscreen one), plain copies and scaled unturned ones go straight into them (Blit.h), so
// a region costs only its pixels and most damage is drawn region by region rather than whole.
//
// A graphic that grows or shrinks (its size differs from the frame before's, as in a grow-in from
// nothing with an overshoot) is drawn scaled from one texture at its size at rest (the size it
// last stood still at, or the one it has once grown in from a scale of zero) rather than from a
// new texture at every passing size; standing still it is drawn at its own size again.
//
// Textures are made before they are first drawn where that can be foreseen: after every change
// of the scene's structure the renderer lists what each graphic of the loaded scenes, shown or
// not, would need once grown in (a hidden play area, closed popups, labels collapsed to nothing
// for their entrance) and has it made: pictures on the texture cache's helper thread, letters
// and labels in frames whose drawing was cheap, a little each. That changes only how soon a
// texture exists, never the pixels drawn.
//
// The work is split by job: Placement.h (where a graphic lands on the target), FramePlan.h (the
// frame's list of draws and the regions that changed), FrameDraw.h (drawing the list) and
// PicturePreparation.h (textures made ahead); this class runs them in order each frame.
#pragma once

#include <cstdint>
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

  // Fits the camera and canvases to the target and brings it up to date with the scene; no
  // Present. True when any pixel may have changed (always, for a full redraw).
  bool Draw();
  // Draw, then show it when anything changed (or after Invalidate). True when it presented.
  bool DrawAndPresent();
  // Whether draws keep the last frame and redraw only what changed (the default when the
  // backend keeps its pixels between frames), or clear and draw everything every time.
  void SetRetained(bool retained) { _retained = retained; }
  bool retained() const { return _retained; }
  // Whether a draw waits for a picture still being made ahead (the default, so that every frame
  // is exact, as tests and screenshots need) or, so that no frame stalls (a window), draws it
  // from the nearest size of it already made until its own is ready (a size within a pixel of
  // one made included: its own is then made on a helper thread).
  void SetWaitForPictures(bool wait);
  // The next draw redraws everything (the window was exposed or resized).
  void Invalidate() { _valid = false; }
  // Draws the current state and writes it as PNG; false (logged) on failure.
  bool Screenshot(const std::string& file);

  RenderBackend& backend() { return _backend; }
  // Textures and quads drawn by the last Draw (tests, benchmarks).
  int drawCalls() const { return _drawCalls; }
  size_t cachedTextures() const;
  // Textures made so far, prepared ahead or at a draw (tests, benchmarks).
  uint64_t picturesMade() const;
  // The pictures among them (not letters or labels) a draw had to make or wait for.
  uint64_t picturesMadeForDraws() const;

 private:
  struct Frame;
  bool DrawFrame();
  // The frame's view of the world from the camera and the target's size.
  void FitView();
  RenderBackend& _backend;
  std::unique_ptr<TextureCache> _textures;
  std::unique_ptr<Frame> _frame;
  int _drawCalls = 0;
  bool _retained = true;
  bool _valid = false;  // the target holds the last frame's list as drawn
};

// Tells the camera the target's pixel size and fits every live canvas to it. Draw does this; a
// headless run that draws nothing calls it each frame so that input maps the same way.
void FitToScreen(Vector2 pixels);

// The letter colour for a glyph on a tile of this (tinted) colour: white where white keeps a
// contrast of 4.5 : 1 or better, else the dark letter colour, which then does.
Color GlyphColour(Color tile);
