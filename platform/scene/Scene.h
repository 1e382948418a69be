// One loaded scene: a named forest of root objects. A scene under construction is not live: its
// components run no lifecycle until the scene manager activates it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  bool isLive() const { return _live; }

  GameObject* CreateRoot(const std::string& name);
  void AddRoot(std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
  // "Canvas/Grid/Square" from a root; null when any step is missing.
  GameObject* FindPath(const std::string& path) const;

  // Makes the scene live and runs Awake/OnEnable of every active component, roots in order,
  // parents before children.
  void Activate();
  // OnDisable of every live component, then OnDestroy of every awoken one, then frees the objects.
  void Teardown();

 private:
  friend class GameObject;
  std::string _name;
  bool _live = false;
  std::vector<std::unique_ptr<GameObject>> _roots;
};
