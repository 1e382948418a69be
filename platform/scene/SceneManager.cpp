/*
 * Keeps the active scene, the survivors' scene and at most one pending load in a single static
 * state. LoadScene only notes a name; ApplyPendingLoad hands it to LoadSceneNow, which builds the
 * new scene, tears down the old one and activates the new. The survivors are not touched by a
 * load. Asking for either scene when it does not exist creates an empty one and activates it.
 */
#include "platform/scene/SceneManager.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/assets/SceneDescription.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

namespace {
struct ManagerState {
  std::map<std::string, SceneManager::Factory> factories;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> survivors;
  std::optional<std::string> pending;
};
ManagerState& State() {
  static ManagerState state;
  return state;
}
}  // namespace

void SceneManager::Register(const std::string& name, Factory factory) { State().factories[name] = std::move(factory); }

void SceneManager::Unregister(const std::string& name) { State().factories.erase(name); }

bool SceneManager::Exists(const std::string& name) {
  return State().factories.count(name) > 0 || SceneDescription::Exists(name);
}

void SceneManager::LoadScene(const std::string& name) { State().pending = name; }

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto next = std::make_unique<Scene>(name);
  std::string error;
  bool built = false;
  // A factory takes precedence over a description of the same name.
  if (auto it = State().factories.find(name); it != State().factories.end()) {
    built = it->second(*next, error);
  } else if (SceneDescription::Exists(name)) {
    built = SceneDescription::Build(name, *next, error);
  } else {
    error = "No scene named '" + name + "'";
  }
  if (!built) {
    Log::Error("Cannot load scene '" + name + "': " + error);
    return false;
  }
  // The old scene's components end before the new scene's begin.
  if (State().active) {
    // Destroys still queued are carried out while the old scene's objects exist; Teardown then
    // ends the rest.
    Runtime::FlushDestroys();
    State().active->Teardown();
  }
  // Installed before Activate, so an Awake that asks for the active scene or its name gets the new
  // one.
  State().active = std::move(next);
  SceneRegistry::Changed();
  State().active->Activate();
  return true;
}

std::string SceneManager::GetActiveSceneName() { return State().active ? State().active->name() : ""; }

Scene& SceneManager::activeScene() {
  auto& s = State();
  if (!s.active) {
    s.active = std::make_unique<Scene>("");
    s.active->Activate();
  }
  return *s.active;
}

Scene& SceneManager::survivors() {
  auto& s = State();
  if (!s.survivors) {
    s.survivors = std::make_unique<Scene>("DontDestroyOnLoad");
    s.survivors->Activate();
  }
  return *s.survivors;
}

void SceneManager::ApplyPendingLoad() {
  auto& s = State();
  if (!s.pending) return;
  std::string name = *s.pending;
  // Cleared before loading: a LoadScene call made from the new scene's Awake is kept for the end
  // of the next frame, and a load that fails is not retried.
  s.pending.reset();
  LoadSceneNow(name);
}

void SceneManager::Reset() {
  auto& s = State();
  s.pending.reset();
  Runtime::FlushDestroys();
  // Both scenes are torn down before either is freed, so an OnDestroy that asks for activeScene
  // finds the existing one instead of creating another.
  if (s.active) s.active->Teardown();
  if (s.survivors) s.survivors->Teardown();
  s.active.reset();
  s.survivors.reset();
  SceneRegistry::Changed();
}
