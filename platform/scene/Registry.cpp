/*
 * Keeps the structure count and gathers the live components by walking the active scene's roots,
 * then the survivors'.
 */
#include "platform/scene/Registry.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
uint64_t g_generation = 0;

void Collect(const GameObject& o, std::vector<Component*>& out) {
  // Descendants of an inactive object are inactive too, so the whole branch is skipped.
  if (!o.activeInHierarchy()) return;
  for (auto& c : o.components())
    if (c->isActiveAndEnabled()) out.push_back(c.get());
  for (auto& child : o.children()) Collect(*child, out);
}
}  // namespace

namespace SceneRegistry {
uint64_t generation() { return g_generation; }
void Changed() { ++g_generation; }

void CollectLive(std::vector<Component*>& out, size_t& survivorsFrom) {
  for (auto& root : SceneManager::activeScene().roots()) Collect(*root, out);
  // Equals the final out.size() when no survivor has a live component.
  survivorsFrom = out.size();
  for (auto& root : SceneManager::survivors().roots()) Collect(*root, out);
}
}  // namespace SceneRegistry
