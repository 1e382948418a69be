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

// Driven by the frame loop only.
void BeginFrame(double dt);
void Reset();
}  // namespace Time
