// Game time: the frame time and the time since start. Nothing changes the time scale.
// Kept in double so that sums of 1/60 s frames never drift a wait onto a later frame.
#pragma once

#include <cstdint>

namespace Time {
// Seconds of the current frame (1/60 headless).
float deltaTime();
// Seconds since the runtime started, at the start of the current frame.
double time();
// Frames begun since start; the first frame is 1.
int64_t frameCount();

// A component whose Update shows something that changes with time alone (a clock label) names
// the game time by which the next frame must run; the window loop, which sleeps while nothing
// moves, wakes up by then. Requests hold until the next frame begins.
void RequestFrameBy(double gameTime);
// The earliest requested time since this frame began; infinity when none.
double RequestedFrameTime();
// Driven by the frame loop only.
void BeginFrame(double dt);
void Reset();
}  // namespace Time
