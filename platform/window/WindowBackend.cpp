#include "platform/window/WindowBackend.h"

#include <SDL.h>

#include <cstring>

bool IsInvisibleVideoDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

WindowBackend::WindowBackend(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _error = SDL_GetError();
    return;
  }
  // With no display to reach, SDL settles on a driver that draws into memory: the game would
  // run on, unseen, for ever.
  if (const char* driver = SDL_GetCurrentVideoDriver(); IsInvisibleVideoDriver(driver)) {
    _error = std::string("no display was found; SDL offers only its \"") + driver + "\" video driver, which shows nothing";
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    _error = SDL_GetError();
    return;
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    _error = SDL_GetError();
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_renderer, &info) == 0) _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

WindowBackend::~WindowBackend() {
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 WindowBackend::OutputSize() const {
  int w = 1, h = 1;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowBackend::Present() {
  if (_renderer) SDL_RenderPresent(_renderer);
}

Vector2 WindowBackend::PixelsPerPoint() const {
  if (!_window) return {1, 1};
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  Vector2 out = OutputSize();
  return {ww > 0 ? out.x / ww : 1, wh > 0 ? out.y / wh : 1};
}
