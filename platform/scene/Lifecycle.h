// The lifecycle calls, kept in one place so that every path (activation, enabling, destruction,
// scene unload) runs them in the same order with the same guards.
#pragma once

class Component;
class GameObject;

struct Lifecycle {
  // Awake if it never ran, then OnEnable if the component is enabled; queues Start.
  static void Activate(Component& c);
  // OnDisable if OnEnable ran; ends the component's sequences.
  static void Deactivate(Component& c);
  // Deactivate, then OnDestroy if Awake ran.
  static void Destroy(Component& c);
  // Runs Deactivate over the subtree, then OnDestroy over it; does not free anything.
  static void DestroyTree(GameObject& root);
  static void DeactivateTree(GameObject& root);
  static void DestroyTreeComponents(GameObject& root);
};
