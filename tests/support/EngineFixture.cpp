#include "support/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneDescription.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Random.h"
#include "platform/frame/Runtime.h"
#include "platform/render/Font.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

std::string MakeTempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("wordhunt-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void EngineTest::SetUp() {
  Log::SetEchoLevel(LogLevel::Warning);
  Runtime::Shutdown();
  Assets::Clear();
  SceneDescription::ClearTemplateCache();
  Random::Seed(1);
  dataDir = MakeTempDir("test");
  Storage::SetDataDirectory(dataDir);
  Storage::SetWriteFault(nullptr);
  PlayerPrefs::Reload();
  Application::ClearQuitRequest();
  Application::ClearOpenedURLs();
  Application::SetOpenURLHook(nullptr);
  Audio::LogRequests(false);
  log.Clear();
}

void EngineTest::TearDown() {
  Runtime::Shutdown();
  // Labels measured or drawn opened fonts (and SDL2_ttf); the game closes them when it ends.
  Font::Shutdown();
  // A test that left saves behind has them in place (and stops leaving them) before the next.
  Storage::SetWriteBehind(false);
  Storage::SetFinishFault(nullptr);
  Storage::SetWriteFault(nullptr);
  for (auto& name : _registered) SceneManager::Unregister(name);
  PlayerPrefs::Reload();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void EngineTest::EnterScene(const std::string& name, const std::string& text) {
  _registered.push_back(name);
  // Text and name are captured by value because the registered builder outlives this call.
  SceneManager::Register(name, [text, name](Scene& scene, std::string& error) {
    return SceneDescription::BuildFromText(text, "test:" + name, scene, error);
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow(name)) << (log.lines().empty() ? "" : log.lines().back().text);
}

void EngineTest::Frames(int n) { Runtime::RunFrames(n); }

std::string EngineTest::DataFile(const std::string& name) const { return dataDir + "/" + name; }
