// The offscreen drawing target: an ARGB surface with SDL's software renderer on it. It needs no
// display, no video driver and no GPU, so headless runs and tests can draw and take screenshots.
// Implements: drawing, reading pixels back, direct drawing into its surface. Does not: show
// anything (Present does nothing).
#pragma once

#include "platform/render/RenderBackend.h"

class OffscreenBackend : public RenderBackend {
 public:
  // A target of width × height pixels (at least 1 × 1). On failure renderer() is null and the
  // reason is in the log.
  OffscreenBackend(int width, int height);
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  SDL_Renderer* renderer() const override { return _renderer; }
  Vector2 OutputSize() const override;
  void Present() override {}
  SDL_Surface* softwareSurface() const override { return _renderer ? _surface : nullptr; }
  // The surface drawn into (for tests reading single pixels).
  SDL_Surface* surface() const { return _surface; }

 private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};
