/*
 * Buffers pointer events and back presses until the frame loop collects them; the getters change
 * only when BeginFrame, TakePointerEvents or Reset runs.
 */
#include "platform/input/Input.h"

namespace {
std::vector<PointerEvent> g_pointer;
int g_backQueued = 0;
bool g_backThisFrame = false;
Vector2 g_position;
bool g_held = false;
}  // namespace

namespace Input {
void PushPointer(PointerPhase phase, Vector2 screen) { g_pointer.push_back({phase, screen}); }
void PushBackKey() { ++g_backQueued; }

std::vector<PointerEvent> TakePointerEvents() {
  std::vector<PointerEvent> out;
  out.swap(g_pointer);
  // A press and release in one batch leave g_held false, so such a tap shows only in the returned
  // events.
  for (auto& e : out) {
    g_position = e.screen;
    if (e.phase == PointerPhase::Down) g_held = true;
    if (e.phase == PointerPhase::Up) g_held = false;
  }
  return out;
}

bool GetBackKeyDown() { return g_backThisFrame; }

void BeginFrame() {
  // Several presses queued before one frame count as a single press.
  g_backThisFrame = g_backQueued > 0;
  g_backQueued = 0;
}

Vector2 PointerPosition() { return g_position; }
bool PointerHeld() { return g_held; }

void Reset() {
  g_pointer.clear();
  g_backQueued = 0;
  g_backThisFrame = false;
  g_held = false;
}
}  // namespace Input
