#include "platform/scene/SceneManager.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoop.h"

namespace {
struct ManagerState {
  std::map<std::string, SceneManager::Factory> factories;
  SceneManager::Source source;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> survivors;
  std::optional<std::string> pending;
  uint64_t loads = 0;
  std::string foreseen;
};
ManagerState& State() {
  static ManagerState state;
  return state;
}
}  // namespace

void SceneManager::Register(const std::string& name, Factory factory) { State().factories[name] = std::move(factory); }

void SceneManager::Unregister(const std::string& name) { State().factories.erase(name); }

void SceneManager::SetSource(Source source) { State().source = std::move(source); }

namespace {
bool SourceHas(const std::string& name) { return State().source.exists && State().source.exists(name); }
}  // namespace

bool SceneManager::Exists(const std::string& name) { return State().factories.count(name) > 0 || SourceHas(name); }

void SceneManager::LoadScene(const std::string& name) { State().pending = name; }

void SceneManager::Foresee(const std::string& name) { State().foreseen = name; }

const std::string& SceneManager::foreseenScene() { return State().foreseen; }

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto next = std::make_unique<Scene>(name);
  std::string error;
  bool built = false;
  if (auto it = State().factories.find(name); it != State().factories.end()) {
    built = it->second(*next, error);
  } else if (SourceHas(name)) {
    built = State().source.build(name, *next, error);
  } else {
    error = "No scene named '" + name + "'";
  }
  if (!built) {
    Log::Error("Cannot load scene '" + name + "': " + error);
    return false;
  }
  // The old scene's components end before the new scene's begin.
  if (State().active) {
    SceneLoop::FlushDestroys();
    State().active->Teardown();
  }
  State().active = std::move(next);
  ++State().loads;
  SceneRegistry::Changed();
  State().active->Activate();
  return true;
}

uint64_t SceneManager::loadCount() { return State().loads; }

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
  SceneLoop::FlushDestroys();
  if (s.active) s.active->Teardown();
  if (s.survivors) s.survivors->Teardown();
  s.active.reset();
  s.survivors.reset();
  SceneRegistry::Changed();
}
