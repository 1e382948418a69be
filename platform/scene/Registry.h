// Per-type lists of the live components (enabled, on an active object, in a live scene), in
// hierarchy order: the active scene's roots, then the survivors', depth first, components in
// their order on the object. The frame loop, the renderer, the pointer routing and the physics
// queries read these instead of walking the scene with dynamic_cast every frame.
//
// Every change that can alter a list or the tree (a component added, enabled, disabled or
// destroyed, an object activated, deactivated, reparented, moved among its siblings, added,
// destroyed, a scene loaded or torn down) bumps one structure count; a list is rebuilt by one walk
// the first time it is read after the count moved, so an unchanging scene costs nothing. Other
// caches of the tree (alpha tweens' graphics, colliders' world boxes) check the same count.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

class GameObject;

namespace SceneRegistry {
// The structure count; it changes whenever any list may have changed.
uint64_t generation();
// Called by the scene model wherever the structure changes.
void Changed();
// Appends the live components of every loaded object in hierarchy order; survivorsFrom is set to
// the index of the first survivor's component.
void CollectLive(std::vector<Component*>& out, size_t& survivorsFrom);
}  // namespace SceneRegistry

// The live components of type T (or derived from it). The reference stays valid until the next
// structure change; callers that may change the structure while they go copy it first.
template <class T>
class Live {
 public:
  static const std::vector<T*>& List() {
    Cache& c = Get();
    if (c.generation != SceneRegistry::generation()) Rebuild(c);
    return c.items;
  }
  // Index in List() of the first component on a survivor.
  static size_t SurvivorsFrom() {
    List();
    return Get().survivorsFrom;
  }
  static T* First() {
    const auto& list = List();
    return list.empty() ? nullptr : list.front();
  }

 private:
  struct Cache {
    uint64_t generation = ~uint64_t{0};
    std::vector<T*> items;
    size_t survivorsFrom = 0;
  };
  static Cache& Get() {
    static Cache cache;
    return cache;
  }
  static void Rebuild(Cache& c) {
    static std::vector<Component*> all;
    all.clear();
    size_t survivorsFrom = 0;
    SceneRegistry::CollectLive(all, survivorsFrom);
    c.items.clear();
    c.survivorsFrom = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (i == survivorsFrom) c.survivorsFrom = c.items.size();
      if (auto* t = dynamic_cast<T*>(all[i])) c.items.push_back(t);
    }
    if (survivorsFrom >= all.size()) c.survivorsFrom = c.items.size();
    c.generation = SceneRegistry::generation();
  }
};
