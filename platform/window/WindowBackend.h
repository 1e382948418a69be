// The desktop window: an SDL2 window with an accelerated SDL_Renderer, or SDL's software renderer
// where the only OpenGL is a software rasteriser (no GPU device, or a driver such as llvmpipe),
// where no accelerated one can be made, or when asked. Implements: drawing into the window,
// reading the frame back, presenting. Does not: handle events (EventPump.h does), pace frames
// (the loop measures its own time whatever the vsync flag says).
#pragma once

#include <string>
#include <thread>

#include "platform/render/RenderBackend.h"

struct SDL_Window;

// SDL's video start connects to the desktop's message bus. With none announced (no
// DBUS_SESSION_BUS_ADDRESS) but a display, libdbus starts a bus of its own: it forks the running,
// many-threaded program and runs library code in the child before its exec, which can hang there
// (it did, in the sanitizers' allocator). A game has no use for a bus it would start itself: this
// announces one that cannot be reached, so the connection fails at once and SDL carries on
// without it. An announced bus is left alone. Call before any thread starts (it sets the
// environment).
void KeepMessageBusFromStarting();

// True for SDL's video drivers that show nothing ("offscreen", "dummy"); a window refuses them.
bool IsInvisibleVideoDriver(const char* driver);

enum class RendererChoice { Automatic, Software, Accelerated };

// SDL's video start-up (the display connection, keyboard map, input methods: tens of
// milliseconds) on a worker thread, so the caller can build its first scene meanwhile. Nothing
// else may call SDL until Wait() has returned; a WindowBackend made after that finds video up
// (or fails and says why, as it would alone). Holds one reference to SDL's video subsystem until
// destroyed, after the windows made with it. Wait and the destructor belong to one thread.
class VideoStart {
 public:
  VideoStart();
  ~VideoStart();
  VideoStart(const VideoStart&) = delete;
  VideoStart& operator=(const VideoStart&) = delete;
  void Wait();

 private:
  std::thread _worker;
  bool _started = false;  // written by the worker, read after it is joined
};

class WindowBackend : public RenderBackend {
 public:
  // Opens a resizable window of width × height pixels. On failure isOpen() is false and error()
  // says why (no display, no video driver, only a driver that shows nothing). A fixed window is
  // neither resizable nor scaled for the display's density: width and height are its output
  // pixels until SDL_SetWindowSize changes them (the browser's page lays out the canvas itself).
  enum class Sizing { Resizable, Fixed };
  WindowBackend(const std::string& title, int width, int height, RendererChoice choice = RendererChoice::Automatic,
                Sizing sizing = Sizing::Resizable);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  bool isOpen() const { return _renderer != nullptr; }
  const std::string& error() const { return _error; }
  // Whether presenting waits for the display's refresh (otherwise the loop paces itself).
  bool vsync() const { return _vsync; }

  SDL_Renderer* renderer() const override { return _renderer; }
  Vector2 OutputSize() const override;
  void Present() override;
  // SDL's software renderer keeps the window surface between presents; a GPU swap chain does not.
  bool keepsPixels() const override { return _software; }
  bool software() const { return _software; }
  // Output pixels per window coordinate (above 1 on high-density displays), to map mouse positions.
  Vector2 PixelsPerPoint() const;
  SDL_Window* window() const { return _window; }

 private:
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::string _error;
  bool _vsync = false;
  bool _software = false;
};
