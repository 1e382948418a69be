/*
 * Creates an ARGB8888 surface in memory and a software renderer that draws into it. If either step
 * fails, the reason is logged and renderer() stays null.
 */
#include "platform/render/OffscreenBackend.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

OffscreenBackend::OffscreenBackend(int width, int height) {
  _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!_surface) {
    Log::Error(std::string("offscreen target: cannot make a surface: ") + SDL_GetError());
    return;
  }
  _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (!_renderer) Log::Error(std::string("offscreen target: no software renderer: ") + SDL_GetError());
}

OffscreenBackend::~OffscreenBackend() {
  // The renderer draws into the surface but does not own it, so it goes first.
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

Vector2 OffscreenBackend::OutputSize() const {
  if (!_surface) return {1, 1};
  return {static_cast<float>(_surface->w), static_cast<float>(_surface->h)};
}
