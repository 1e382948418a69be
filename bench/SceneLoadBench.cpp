// What a scene change costs the frame it happens in, apart from drawing: building a scene from its
// description (Build), and the whole load at the end of a frame with the old scene's teardown
// and the new one's Awake and OnEnable (Load), then the first Start of its components (Start), for
// the scenes of the player's path: the category screen and the game screen (the next board
// loads it again). Offscreen at 1080 × 1920, saves left behind the frames as the program leaves them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/assets/SceneDescription.h"
#include "platform/core/Log.h"
#include "platform/frame/Runtime.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"

namespace {
const char* const kScenes[] = {"CategorySelect", "GameCasual"};

void Fresh() {
  Log::SetEchoLevel(LogLevel::Error);
  Runtime::Shutdown();
  auto dir = std::filesystem::temp_directory_path() / "wordhunt-sceneloadbench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Storage::SetDataDirectory(dir.string());
  Storage::SetWriteBehind(true);
  Camera::SetScreenSize({1080, 1920});
}

void BM_Build(benchmark::State& state) {
  const std::string name = kScenes[state.range(0)];
  state.SetLabel(name);
  Fresh();
  for (auto _ : state) {
    Scene scene(name);
    std::string error;
    if (!SceneDescription::Build(name, scene, error)) std::abort();
    benchmark::DoNotOptimize(scene.roots().size());
  }
}
BENCHMARK(BM_Build)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The scene is loaded over itself, as the next board loads the game screen over the last.
void BM_LoadAndStart(benchmark::State& state) {
  const std::string name = kScenes[state.range(0)];
  state.SetLabel(name);
  Fresh();
  if (!SceneManager::LoadSceneNow(name)) std::abort();
  Runtime::RunFrames(2);
  double loadMs = 0, startMs = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (!SceneManager::LoadSceneNow(name)) std::abort();
    auto t1 = std::chrono::steady_clock::now();
    SceneLoop::StartPending();
    auto t2 = std::chrono::steady_clock::now();
    loadMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    startMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.PauseTiming();
    Storage::FlushWrites();
    state.ResumeTiming();
  }
  state.counters["load_ms"] = benchmark::Counter(loadMs, benchmark::Counter::kAvgIterations);
  state.counters["start_ms"] = benchmark::Counter(startMs, benchmark::Counter::kAvgIterations);
  Storage::SetWriteBehind(false);
  Runtime::Shutdown();
}
BENCHMARK(BM_LoadAndStart)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
}  // namespace
