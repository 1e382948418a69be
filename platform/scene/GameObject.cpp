#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() {
  // Children first, so that a component's destructor never sees a half-freed subtree.
  _children.clear();
  _components.clear();
  // Also for objects outside any scene: caches holding pointers into objects (the tween runner's
  // resolved fields) trust them for as long as the structure count stands still.
  SceneRegistry::Changed();
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->_parent) root = root->_parent;
  return root->_scene;
}

bool GameObject::ParentActive() const {
  // The parent's cached flag is enough because parents are refreshed before their children; a root
  // without a live scene counts as inactive.
  if (_parent) return _parent->_activeInHierarchy;
  return _scene && _scene->isLive();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  bool now = _activeSelf && ParentActive();
  // An unchanged result ends the walk, since descendants depend on this flag and their own.
  // SetActive(true) under an inactive parent gives now = false, equal to the stored false, so no
  // callback runs until the parent is activated.
  if (now == _activeInHierarchy) return;
  // Stored before the loops because Lifecycle::Activate returns before OnEnable when the object is
  // not active in the hierarchy.
  _activeInHierarchy = now;
  // Components may change the tree from Awake/OnEnable/OnDisable, so walk by index and stop as
  // soon as this object's state flips again.
  for (size_t i = 0; i < _components.size() && _activeInHierarchy == now; ++i) {
    Component& c = *_components[i];
    if (now) {
      Lifecycle::Activate(c);
      continue;
    }
    Lifecycle::Deactivate(c);
    // Also reached for a disabled component, whose sequences Deactivate leaves running.
    Sequences::StopOwnedBy(c.instanceId());
  }
  for (size_t i = 0; i < _children.size() && _activeInHierarchy == now; ++i) _children[i]->RefreshActive();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  SceneRegistry::Changed();
  // On an active object Awake, and OnEnable if enabled, run before the caller gets the pointer, so
  // fields it sets afterwards come too late for them.
  if (_activeInHierarchy) Lifecycle::Activate(*raw);
  return raw;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->_parent = this;
  raw->_scene = nullptr;
  _children.push_back(std::move(child));
  SceneRegistry::Changed();
  raw->RefreshActive();
  return raw;
}

std::string GameObject::Path() const { return _parent ? _parent->Path() + "/" + name : name; }

void GameObject::Reparent(GameObject* newParent) {
  if (newParent == _parent) return;
  // The walk starts at newParent itself, so it also refuses to make an object its own parent; such
  // a cycle would own itself and lose its link to the scene.
  for (GameObject* p = newParent; p; p = p->_parent) {
    if (p == this) {
      Log::Error("Cannot make " + Path() + " a child of its own descendant " + newParent->Path());
      return;
    }
  }
  SceneRegistry::Changed();
  std::unique_ptr<GameObject> self;
  // Read before detaching: once _parent is cleared, scene() would no longer reach the old root.
  Scene* home = scene();
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
  } else if (_scene) {
    self = _scene->TakeRoot(this);
  }
  if (!self) {
    Log::Error("Cannot reparent " + name + ": it belongs to no scene");
    return;
  }
  if (newParent) {
    _parent = newParent;
    _scene = nullptr;
    newParent->_children.push_back(std::move(self));
    RefreshActive();
    return;
  }
  Scene* target = home ? home : &SceneManager::activeScene();
  target->AddRoot(std::move(self));
  RefreshActive();
}

int GameObject::SiblingIndex() const {
  // An object with no parent and no scene searches its own children, does not find itself and gets
  // 0.
  const auto& list = _parent ? _parent->_children : (_scene ? _scene->roots() : _children);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::MoveToSiblingIndex(int index) {
  auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [this](auto& c) { return c.get() == this; });
  if (it == list->end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list->erase(it);
  // Clamped to the size after removal: with A, B, C, moving A to 5 leaves two entries, so the
  // index becomes 2 and A lands last.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(self));
  SceneRegistry::Changed();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  if (parent) {
    return parent->gameObject()->AddChild(std::make_unique<GameObject>(name));
  }
  return SceneManager::activeScene().CreateRoot(name);
}

GameObject* GameObject::Instantiate(const Template& original, Transform* parent) {
  if (!original.prototype()) {
    Log::Error("Cannot create an object from an empty template '" + original.name() + "'");
    return nullptr;
  }
  return Instantiate(*original.prototype(), parent);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  std::unique_ptr<GameObject> copy = CloneObjectTree(original);
  GameObject* raw = copy.get();
  if (parent) return parent->gameObject()->AddChild(std::move(copy));
  SceneManager::activeScene().AddRoot(std::move(copy));
  return raw;
}

namespace {
template <class F>
void Walk(GameObject& o, F&& f) {
  if (!o.activeInHierarchy()) return;
  // True stops only the descent below o; siblings and other roots are still visited, which is why
  // Find and FindWithTag test found first.
  if (f(o)) return;
  for (size_t i = 0; i < o.children().size(); ++i) Walk(*o.children()[i], f);
}

template <class F>
void WalkLoaded(F&& f) {
  for (Scene* s : {&SceneManager::activeScene(), &SceneManager::survivors()})
    for (size_t i = 0; i < s->roots().size(); ++i) Walk(*s->roots()[i], f);
}
}  // namespace

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  WalkLoaded([&](GameObject& o) {
    if (!found && o.tag == tag) found = &o;
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  WalkLoaded([&](GameObject& o) {
    if (o.tag == tag) out.push_back(&o);
    return false;
  });
  return out;
}

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  WalkLoaded([&](GameObject& o) {
    if (!found && o.name == name) found = &o;
    return found != nullptr;
  });
  return found;
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->_pendingDestroy) return;
  object->_pendingDestroy = true;
  SceneLoop::QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->_pendingDestroy) return;
  component->_pendingDestroy = true;
  SceneLoop::QueueDestroy(*component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->_parent) root = root->_parent;
  Scene* from = root->_scene;
  Scene& to = SceneManager::survivors();
  // Nothing to move for a tree that is already a survivor, or for a free-standing one that no
  // scene owns.
  if (from == &to || !from) return;
  std::unique_ptr<GameObject> taken = from->TakeRoot(root);
  root->_scene = &to;
  to._roots.push_back(std::move(taken));
}
