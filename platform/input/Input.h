// Raw input of the one pointer (mouse and touch alike) and the back key, queued by a backend (the
// SDL window, or the automation driver) and consumed by the input stage of the frame loop, which
// routes it to colliders and user-interface elements (PointerRouter).
#pragma once

#include <vector>

#include "platform/core/Math.h"

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase;
  Vector2 screen;  // pixels, origin top-left, y down
};

namespace Input {
void PushPointer(PointerPhase phase, Vector2 screen);
// Escape on the desktop, the back key on Android.
void PushBackKey();
// Everything queued since the last call, in order; the input stage calls it once a frame.
std::vector<PointerEvent> TakePointerEvents();
// True once in the frame after the back key was pushed (Input.GetKeyDown(KeyCode.Escape)).
bool GetBackKeyDown();
// Called by the input stage: latches queued back-key presses for this frame.
void BeginFrame();
// Where the pointer is and whether it is held, after this frame's events.
Vector2 PointerPosition();
bool PointerHeld();
void Reset();
}  // namespace Input
