// The frame loop. One frame runs, in this order:
//   1. input      route pointer and key events (press, enter, release, back key)
//   2. update     Start of components not yet started, then Update of every live component
//   3. sequences  resume the timed sequences that are due
//   4. tweens     advance every running tween
//   5. gui        OnGUI of every live component
//   6. render     draw the frame (window or offscreen)
//   7. end        deferred destroys, then a requested scene load
// Stages 1, 4 and 6 belong to other modules, which install them with SetStage.
#pragma once

#include <functional>

class Component;
class GameObject;

enum class FrameStage { Input, Tweens, Render, EndOfFrame };

class Runtime {
 public:
  static void SetStage(FrameStage stage, std::function<void()> fn);
  // One frame of dt seconds.
  static void Step(double dt);
  // n frames of exactly 1/60 s: the headless driver.
  static void RunFrames(int n);
  static constexpr double kHeadlessDt = 1.0 / 60.0;

  static void QueueStart(Component& c);
  static void QueueDestroy(GameObject& o);
  static void QueueDestroy(Component& c);
  // Runs the deferred destroys now (the end-of-frame step, also used by scene loads).
  static void FlushDestroys();

  // Tears down every scene, survivor and sequence and resets time: a clean slate for tests.
  static void Shutdown();
};
