#include "platform/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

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

namespace {
// An SDL_RWops that appends whatever is written to a string: the PNG is made in memory and then
// written like every other file, so a full disk or a device in the way is reported, not ignored
// (SDL's own file writer reports success before the data reaches the disk).
size_t SDLCALL AppendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 SDLCALL NoSize(SDL_RWops*) { return -1; }
Sint64 SDLCALL NoSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t SDLCALL NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SDLCALL FreeOnly(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}
}  // namespace

bool RenderBackend::SavePNG(const std::string& file) const {
  SDL_Surface* pixels = ReadPixels();
  if (!pixels) return false;
  std::string png;
  SDL_RWops* sink = SDL_AllocRW();
  bool ok = sink != nullptr;
  if (sink) {
    sink->size = NoSize;
    sink->seek = NoSeek;
    sink->read = NoRead;
    sink->write = AppendWrite;
    sink->close = FreeOnly;
    sink->hidden.unknown.data1 = &png;
    ok = IMG_SavePNG_RW(pixels, sink, 1) == 0;
  }
  SDL_FreeSurface(pixels);
  if (!ok) {
    Log::Error("screenshot: cannot make the PNG for " + file + ": " + IMG_GetError());
    return false;
  }
  return Storage::WriteTextAtomic(file, png);
}
