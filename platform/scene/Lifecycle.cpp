#include "platform/scene/Lifecycle.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoop.h"
#include "platform/sequence/Sequence.h"

void Lifecycle::Activate(Component& c) {
  if (c._destroyed) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
  }
  if (!c._enabled || c._live || c._destroyed) return;
  if (!c._gameObject || !c._gameObject->activeInHierarchy()) return;
  c._live = true;
  SceneRegistry::Changed();
  c.OnEnable();
  if (!c._started && !c._startQueued) {
    c._startQueued = true;
    SceneLoop::QueueStart(c);
  }
}

void Lifecycle::Deactivate(Component& c) {
  if (c._live) {
    c._live = false;
    SceneRegistry::Changed();
    c.OnDisable();
  }
}

void Lifecycle::Destroy(Component& c) {
  if (c._destroyed) return;
  Deactivate(c);
  Sequences::StopOwnedBy(c.instanceId());
  // Blocks a later Activate, even one called from OnDestroy.
  c._destroyed = true;
  if (c._awoken) c.OnDestroy();
  // Sequences started from OnDisable/OnDestroy end here as well.
  Sequences::StopOwnedBy(c.instanceId());
}

void Lifecycle::DeactivateTree(GameObject& root) {
  for (size_t i = 0; i < root._components.size(); ++i) {
    Deactivate(*root._components[i]);
    Sequences::StopOwnedBy(root._components[i]->instanceId());
  }
  root._activeInHierarchy = false;
  for (size_t i = 0; i < root._children.size(); ++i) DeactivateTree(*root._children[i]);
}

void Lifecycle::DestroyTreeComponents(GameObject& root) {
  for (size_t i = 0; i < root._components.size(); ++i) Destroy(*root._components[i]);
  for (size_t i = 0; i < root._children.size(); ++i) DestroyTreeComponents(*root._children[i]);
}

void Lifecycle::DestroyTree(GameObject& root) {
  // Two passes, so OnDisable has run across the whole subtree before this starts on OnDestroy.
  DeactivateTree(root);
  DestroyTreeComponents(root);
}
