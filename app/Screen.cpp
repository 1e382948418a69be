#include "app/Screen.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Log.h"

namespace {
// The program's own start: taken before any other static initialiser of the program runs (the
// shared libraries are loaded and started by then), so "start to first frame" counts everything
// this program does. An outside measure (scripts/measure_start.sh) adds the loading.
std::chrono::steady_clock::time_point g_started;
__attribute__((constructor(101))) void NoteStart() { g_started = std::chrono::steady_clock::now(); }
}  // namespace

Renderer* Screen::Drawing() {
  if (renderer) return renderer.get();
  if (window) return nullptr;
  offscreen = std::make_unique<OffscreenBackend>(width, height);
  if (!offscreen->renderer()) return nullptr;
  renderer = std::make_unique<Renderer>(*offscreen);
  return renderer.get();
}

bool Screen::Screenshot(const std::string& file) {
  Renderer* r = Drawing();
  return r && r->Screenshot(file);
}

void Screen::RenderStage() {
  presented = false;
  if (window) {
    if (!pump->hidden()) presented = renderer->DrawAndPresent();
    if (presented && !shownFirst) NoteFirstFrame();
    return;
  }
  FitToScreen({static_cast<float>(width), static_cast<float>(height)});
}

void Screen::NoteFirstFrame() {
  shownFirst = true;
  const auto now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - g_started).count();
  const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  char line[160];
  std::snprintf(line, sizeof line, "first frame shown %.1f ms after the program started (wall clock %.4f s)", ms, wall);
  Log::Info(line);
}
