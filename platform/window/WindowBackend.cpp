#include "platform/window/WindowBackend.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
// A machine without a GPU device node can only rasterise OpenGL in software, and loading that
// driver costs more start-up time and memory than it gives back: SDL's own software renderer
// draws the same frame for less and keeps it between presents.
bool HasGpuDevice() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

// Whether an OpenGL renderer's driver is a software rasteriser (Mesa's llvmpipe or softpipe).
bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string lower(reinterpret_cast<const char*>(name));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
    if (lower.find(soft) != std::string::npos) return true;
  return false;
}
}  // namespace

void KeepMessageBusFromStarting() {
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) return;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/wordhunt-no-session-bus", 1);
}

bool IsInvisibleVideoDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

VideoStart::VideoStart() {
  _worker = std::thread([this] {
    _started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_TLSCleanup();  // SDL's per-thread data (its error text), freed only for threads it made
  });
}

VideoStart::~VideoStart() {
  Wait();
  if (_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void VideoStart::Wait() {
  if (_worker.joinable()) _worker.join();
}

WindowBackend::WindowBackend(const std::string& title, int width, int height, RendererChoice choice, Sizing sizing) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _error = SDL_GetError();
    return;
  }
  // With no display to reach, SDL settles on a driver that draws into memory: the game would
  // run on, unseen, for ever.
  if (const char* driver = SDL_GetCurrentVideoDriver(); IsInvisibleVideoDriver(driver)) {
    _error =
        std::string("no display was found; SDL offers only its \"") + driver + "\" video driver, which shows nothing";
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  bool software = choice == RendererChoice::Software || (choice == RendererChoice::Automatic && !HasGpuDevice());
  for (int attempt = 0; attempt < 2 && !_renderer; ++attempt) {
    // The window surface of the software renderer must not itself go through OpenGL.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               sizing == Sizing::Fixed ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
      _error = SDL_GetError();
      return;
    }
    // The smallest phone shape in points (360 × 640): below it the reference's 120-unit buttons
    // would come out under about 40 pixels.
    SDL_SetWindowMinimumSize(_window, 360, 640);
    if (!software) {
      _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (_renderer && choice == RendererChoice::Automatic && RasterisesInSoftware(_renderer)) {
        // Start again on a fresh window: one that had an OpenGL context keeps it.
        SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
        _renderer = nullptr;
        _window = nullptr;
        software = true;
        continue;
      }
    }
    if (!_renderer) {
      _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
      software = true;
    }
  }
  if (!_renderer) {
    _error = SDL_GetError();
    return;
  }
  _software = software;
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
