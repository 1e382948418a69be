#include "platform/scene/SceneLoop.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace {
struct LoopState {
  std::vector<Handle<Component>> startQueue;
  std::vector<Handle<GameObject>> destroyObjects;
  std::vector<Handle<Component>> destroyComponents;
  std::vector<Handle<Component>> walk;  // reused every frame
};
LoopState& State() {
  static LoopState state;
  return state;
}

// The survivors' components first, then the active scene's, each in hierarchy order.
void CollectLive(std::vector<Handle<Component>>& out) {
  out.clear();
  const auto& live = Live<Component>::List();
  size_t survivorsFrom = Live<Component>::SurvivorsFrom();
  for (size_t i = survivorsFrom; i < live.size(); ++i) out.emplace_back(live[i]);
  for (size_t i = 0; i < survivorsFrom; ++i) out.emplace_back(live[i]);
}

}  // namespace

// Components and objects may be destroyed, or new ones created, by the calls we make while
// walking; the walk list holds handles, so a dead entry is simply skipped.
struct SceneLoopCalls {
  static void StartPending() {
    auto queue = std::move(State().startQueue);
    State().startQueue.clear();
    for (auto& h : queue) {
      Component* c = h.Get();
      if (!c) continue;
      c->_startQueued = false;
      if (c->_started || !c->_live) continue;
      c->_started = true;
      c->Start();
    }
  }
  static void UpdateAll() {
    auto& walk = State().walk;
    CollectLive(walk);
    for (auto& h : walk)
      if (Component* c = h.Get(); c && c->_live && c->_started) c->Update();
  }
  static void GuiAll() {
    auto& walk = State().walk;
    CollectLive(walk);
    for (auto& h : walk)
      if (Component* c = h.Get(); c && c->_live && c->_started) c->OnGUI();
  }
  static void DestroyComponent(Component& c) {
    Lifecycle::Destroy(c);
    GameObject* owner = c.gameObject();
    auto& list = owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    SceneRegistry::Changed();
  }
  static void DestroyObject(GameObject& o) {
    Lifecycle::DestroyTree(o);
    SceneRegistry::Changed();
    if (GameObject* parent = o._parent) {
      auto& siblings = parent->_children;
      auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &o; });
      if (it != siblings.end()) siblings.erase(it);
      SceneRegistry::Changed();
      return;
    }
    if (Scene* s = o._scene) s->TakeRoot(&o).reset();
  }
};

void SceneLoop::StartPending() { SceneLoopCalls::StartPending(); }
void SceneLoop::UpdateAll() { SceneLoopCalls::UpdateAll(); }
void SceneLoop::GuiAll() { SceneLoopCalls::GuiAll(); }

void SceneLoop::QueueStart(Component& c) { State().startQueue.emplace_back(&c); }
void SceneLoop::QueueDestroy(GameObject& o) { State().destroyObjects.emplace_back(&o); }
void SceneLoop::QueueDestroy(Component& c) { State().destroyComponents.emplace_back(&c); }

void SceneLoop::FlushDestroys() {
  auto& s = State();
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!s.destroyComponents.empty() || !s.destroyObjects.empty()) {
    auto components = std::move(s.destroyComponents);
    s.destroyComponents.clear();
    for (auto& h : components)
      if (Component* c = h.Get()) SceneLoopCalls::DestroyComponent(*c);
    auto objects = std::move(s.destroyObjects);
    s.destroyObjects.clear();
    for (auto& h : objects)
      if (GameObject* o = h.Get()) SceneLoopCalls::DestroyObject(*o);
  }
}

void SceneLoop::Reset() {
  State().startQueue.clear();
  State().destroyObjects.clear();
  State().destroyComponents.clear();
}
