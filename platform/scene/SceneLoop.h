// The scene's part of each frame: components' Start, Update and OnGUI, and the deferred
// destroys. The frame itself, which calls these between the other services, is Runtime
// (platform/frame/Runtime.h).
#pragma once

class Component;
class GameObject;

class SceneLoop {
 public:
  // Start of every component queued since the last call, then Update of every live component.
  static void StartPending();
  static void UpdateAll();
  // OnGUI of every live, started component.
  static void GuiAll();

  static void QueueStart(Component& c);
  static void QueueDestroy(GameObject& o);
  static void QueueDestroy(Component& c);
  // Runs the deferred destroys now (the end-of-frame step, also used by scene loads).
  static void FlushDestroys();
  // Forgets every queued start and destroy (the teardown of every scene).
  static void Reset();
};
