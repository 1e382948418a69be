#include "platform/core/Time.h"

namespace {
double g_time = 0;
double g_dt = 0;
int64_t g_frames = 0;
}  // namespace

namespace Time {
float deltaTime() { return static_cast<float>(g_dt); }
double time() { return g_time; }
int64_t frameCount() { return g_frames; }
void BeginFrame(double dt) {
  g_dt = dt;
  g_time += dt;
  ++g_frames;
}
void Reset() {
  g_time = 0;
  g_dt = 0;
  g_frames = 0;
}
}  // namespace Time
