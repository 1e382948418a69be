// Scenes by name. A scene is built either by a registered factory or by the description source
// (the assets layer installs one that reads "content/scenes/<name>.json"). Loading replaces the active scene at the end
// of the frame: the new scene is built first, and if it cannot be built the error is logged and the old scene stays.
// Objects marked to survive scene loads live in a separate, always-live scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Scene;

class SceneManager {
 public:
  using Factory = std::function<bool(Scene& scene, std::string& error)>;
  // Where scenes without a factory come from: whether one of the name exists, and building it.
  struct Source {
    std::function<bool(const std::string& name)> exists;
    std::function<bool(const std::string& name, Scene& scene, std::string& error)> build;
  };
  static void SetSource(Source source);

  static void Register(const std::string& name, Factory factory);
  // Forgets a factory; a description of the same name is used again.
  static void Unregister(const std::string& name);
  // True when a factory or a description exists for the name.
  static bool Exists(const std::string& name);

  // At the end of the current frame; the last request of a frame wins.
  static void LoadScene(const std::string& name);
  // Says the scene is about to be loaded (a load after a delay), so that what it needs can be
  // made ready meanwhile; it changes nothing about the load. foreseenScene is the last one named
  // (empty until one is).
  static void Foresee(const std::string& name);
  static const std::string& foreseenScene();
  // Builds and enters the scene at once (startup and tests). False, with the error logged,
  // when it cannot be built; the old scene then stays.
  static bool LoadSceneNow(const std::string& name);
  static std::string GetActiveSceneName();
  // Scenes entered so far: a new number each time the active scene is replaced (the same scene
  // loaded again included).
  static uint64_t loadCount();

  static Scene& activeScene();
  static Scene& survivors();

  // The end-of-frame step of the frame loop.
  static void ApplyPendingLoad();
  // Frees every scene and survivor (after their lifecycle ends); factories stay registered.
  static void Reset();
};
