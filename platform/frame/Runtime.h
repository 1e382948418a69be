// The frame loop. One frame runs, in this order (Runtime::Step, the one place it is written):
//   1. input      route pointer and key events (press, enter, release, back key)
//   2. update     Start of components not yet started, then Update of every live component
//   3. sequences  resume the timed sequences that are due
//   4. tweens     advance every running tween
//   5. gui        OnGUI of every live component
//   6. render     draw the frame (window or offscreen): the owner of the screen installs it
//   7. end        deferred destroys, then a requested scene load
#pragma once

#include <functional>

// The one stage whose work depends on who runs the frame: the window, the offscreen picture or
// a test's own renderer.
enum class FrameStage { Render };

class Runtime {
 public:
  static void SetStage(FrameStage stage, std::function<void()> fn);
  // One frame of dt seconds.
  static void Step(double dt);
  // n frames of exactly 1/60 s: the headless driver.
  static void RunFrames(int n);
  static constexpr double kHeadlessDt = 1.0 / 60.0;

  // Tears down every scene, survivor, sequence, tween and pointer state and resets time: a clean
  // slate for tests.
  static void Shutdown();
};
