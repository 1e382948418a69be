// A template ("prefab"): an inactive object tree that lives outside every scene and that
// components create copies of. Copies get the registered field values of each component, with
// references into the template's own tree redirected to the copy.
#pragma once

#include <memory>
#include <string>

class GameObject;

class Template {
 public:
  Template() = default;
  Template(std::string name, std::shared_ptr<GameObject> prototype)
      : _name(std::move(name)), _prototype(std::move(prototype)) {}

  const std::string& name() const { return _name; }
  GameObject* prototype() const { return _prototype.get(); }
  explicit operator bool() const { return _prototype != nullptr; }

 private:
  std::string _name;
  std::shared_ptr<GameObject> _prototype;
};

// Deep copy through the component registry (platform/assets); the copy is not in any scene.
std::unique_ptr<GameObject> CloneObjectTree(const GameObject& original);
