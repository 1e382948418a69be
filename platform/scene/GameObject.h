// A node of the scene tree: name, tag, active flag, pose and components. An object owns its
// children and its components. Destroy is deferred to the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

class Scene;
class Template;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  GameObject* parentObject() const { return _parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
  Scene* scene() const;

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Activating runs Awake (first time) and OnEnable of the components of this object and its
  // active descendants, parents first; deactivating runs their OnDisable and ends their sequences.
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  // First component of exactly or derived from T, or null. A component whose destruction is
  // pending is still found until the end of the frame.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Depth-first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Takes ownership of a free-standing object (one in no scene and with no parent) as the last
  // child; builders of scenes and templates use it.
  GameObject* AddChild(std::unique_ptr<GameObject> child);

  // Path from the scene root, "Canvas/Grid/Square", for messages and automation.
  std::string Path() const;

  // Creates an object at the root of the active scene (or under parent).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  // A deep copy of the template's object tree, with its components' field values, placed under
  // parent (local pose kept) or at the root of the active scene.
  static GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // The first active object of the active scene or of the survivors with this tag, or null.
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  // Active object by exact name anywhere in the loaded scenes, or null.
  static GameObject* Find(const std::string& name);
  // Deferred to the end of the frame; null and repeated calls are ignored.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Moves the object's root to the survivors, which outlive every scene load.
  static void DontDestroyOnLoad(GameObject* object);

  bool pendingDestroy() const { return _pendingDestroy; }

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class SceneLoop;
  friend struct SceneLoopCalls;
  friend struct Lifecycle;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : _children) child->template CollectInChildren<T>(out, includeInactive);
  }

  void Reparent(GameObject* newParent);
  int SiblingIndex() const;
  void MoveToSiblingIndex(int index);
  // Recomputes activeInHierarchy for this subtree and runs the enable/disable side.
  void RefreshActive();
  bool ParentActive() const;

  Transform _transform{this};
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;  // set on roots only; children ask their root
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _pendingDestroy = false;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
