// What the renderer draws into: an SDL_Renderer with an output size, and a way to show the frame.
// Two backends implement it: the desktop window (platform/window/WindowBackend.h) and the
// offscreen software target (OffscreenBackend.h) that headless screenshots use.
#pragma once

#include <string>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual SDL_Renderer* renderer() const = 0;
  // Pixel size of the drawing target (the window's drawable size, or the offscreen surface).
  virtual Vector2 OutputSize() const = 0;
  // Shows the frame drawn since the last call; the offscreen target has nothing to show.
  virtual void Present() = 0;
  // Whether what was drawn stays in the target after Present, so a frame can be brought up to
  // date by redrawing only what changed (software targets); a GPU swap chain does not keep it.
  virtual bool keepsPixels() const { return true; }
  // The ARGB8888 surface the target's software renderer draws into, when the program may draw
  // into it directly as well (after flushing the renderer); null otherwise.
  virtual SDL_Surface* softwareSurface() const { return nullptr; }

  // The pixels drawn so far (before Present), as a new ARGB8888 surface the caller frees with
  // SDL_FreeSurface; null, with the reason in the log, when the target cannot be read.
  SDL_Surface* ReadPixels() const;
  // ReadPixels written as PNG; false, with the reason in the log, on failure.
  bool SavePNG(const std::string& file) const;
};
