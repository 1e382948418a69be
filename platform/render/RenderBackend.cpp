#include "platform/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

SDL_Surface* RenderBackend::ReadPixels() const {
  SDL_Renderer* r = renderer();
  if (!r) return nullptr;
  Vector2 size = OutputSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    Log::Error(std::string("screenshot: cannot make a surface: ") + SDL_GetError());
    return nullptr;
  }
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
    Log::Error(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool RenderBackend::SavePNG(const std::string& file) const {
  SDL_Surface* pixels = ReadPixels();
  if (!pixels) return false;
  bool ok = IMG_SavePNG(pixels, file.c_str()) == 0;
  if (!ok) Log::Error("screenshot: cannot write " + file + ": " + IMG_GetError());
  SDL_FreeSurface(pixels);
  return ok;
}
