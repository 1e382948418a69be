/*
 * Keeps the frame clock, which BeginFrame advances, and the earliest time by which another frame
 * is wanted.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <limits>

namespace {
double g_time = 0;
double g_dt = 0;
int64_t g_frames = 0;
double g_requested = std::numeric_limits<double>::infinity();
}  // namespace

namespace Time {
float deltaTime() { return static_cast<float>(g_dt); }
double time() { return g_time; }
int64_t frameCount() { return g_frames; }
// Infinity stands for no request, so min needs no special case: requests for 5 and then 3 leave 3.
void RequestFrameBy(double gameTime) { g_requested = std::min(g_requested, gameTime); }
double RequestedFrameTime() { return g_requested; }
void BeginFrame(double dt) {
  g_requested = std::numeric_limits<double>::infinity();
  g_dt = dt;
  g_time += dt;
  ++g_frames;
}
void Reset() {
  g_time = 0;
  g_dt = 0;
  g_frames = 0;
  g_requested = std::numeric_limits<double>::infinity();
}
}  // namespace Time
