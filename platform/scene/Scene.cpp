#include "platform/scene/Scene.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Registry.h"

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
  // A live scene must be torn down first; an unbuilt one is freed without lifecycle calls.
  _roots.clear();
}

GameObject* Scene::CreateRoot(const std::string& name) {
  auto object = std::make_unique<GameObject>(name);
  GameObject* raw = object.get();
  AddRoot(std::move(object));
  return raw;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
  root->_scene = this;
  root->_parent = nullptr;
  GameObject* raw = root.get();
  _roots.push_back(std::move(root));
  SceneRegistry::Changed();
  if (_live) raw->RefreshActive();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
  for (auto it = _roots.begin(); it != _roots.end(); ++it) {
    if (it->get() != root) continue;
    std::unique_ptr<GameObject> out = std::move(*it);
    _roots.erase(it);
    SceneRegistry::Changed();
    out->_scene = nullptr;
    return out;
  }
  return nullptr;
}

GameObject* Scene::FindPath(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& root : _roots) {
    if (root->name != first) continue;
    if (slash == std::string::npos) return root.get();
    Transform* t = root->transform().Find(path.substr(slash + 1));
    if (t) return t->gameObject();
  }
  return nullptr;
}

void Scene::Activate() {
  _live = true;
  // Roots may be added while we walk (objects created in Awake), so walk by index. A root may
  // also leave during its own Awake (moved to the survivors), which shifts the later roots down
  // one place: stay on the same index then, or the next root would never be activated.
  for (size_t i = 0; i < _roots.size(); ++i) {
    GameObject* root = _roots[i].get();
    root->RefreshActive();
    if (i >= _roots.size() || _roots[i].get() != root) --i;
  }
}

void Scene::Teardown() {
  for (size_t i = 0; i < _roots.size(); ++i) Lifecycle::DeactivateTree(*_roots[i]);
  for (size_t i = 0; i < _roots.size(); ++i) Lifecycle::DestroyTreeComponents(*_roots[i]);
  _live = false;
  // Objects created during OnDestroy land here too; they are freed without a lifecycle.
  auto roots = std::move(_roots);
  _roots.clear();
  roots.clear();
  SceneRegistry::Changed();
}
