// Frame cost of the real game screen ("GameCasual", 1080 × 1920, offscreen software target):
// update + render at rest once the entrance is over, update + render while a word is dragged
// (a few tiles change look every frame), and the worst single frame of the choreographed
// entrance drawn frame by frame. Beside them, update alone at rest as the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "platform/window/Automation.h"

namespace {
constexpr int kWidth = 1080, kHeight = 1920;

void Enter(const char* scene) {
  Log::SetEchoLevel(LogLevel::Error);
  Runtime::Shutdown();
  auto dir = std::filesystem::temp_directory_path() / "wordhunt-gamescreenbench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Storage::SetDataDirectory(dir.string());
  Camera::SetScreenSize({kWidth, kHeight});
  if (!SceneManager::LoadSceneNow(scene)) std::abort();
}

struct Drawing {
  OffscreenBackend target{kWidth, kHeight};
  Renderer renderer{target};
  Drawing() {
    Runtime::SetStage(FrameStage::Render, [this] { renderer.Draw(); });
  }
  ~Drawing() { Runtime::SetStage(FrameStage::Render, nullptr); }
};

void Frames(int n) {
  for (int i = 0; i < n; ++i) Runtime::Step(Runtime::kHeadlessDt);
}

// Up to the start of play: the start popup (0.8 s in) is dismissed, which starts the entrance.
void Begin() {
  Frames(50);
  if (GameObject* start = Automation::FindObject("Canvas/StartPopup/Start"); start && start->activeInHierarchy()) {
    Vector2 at = Automation::ScreenPointOf(*start);
    Input::PushPointer(PointerPhase::Down, at);
    Frames(1);
    Input::PushPointer(PointerPhase::Up, at);
  }
}

// Past the entrance (1.75 s) and then some.
void Settle() {
  Begin();
  Frames(180);
}

void BM_GameScreen_UpdateOnlyAtRest(benchmark::State& state) {
  Enter("GameCasual");
  Runtime::SetStage(FrameStage::Render, [] { FitToScreen({kWidth, kHeight}); });
  Settle();
  for (auto _ : state) Runtime::Step(Runtime::kHeadlessDt);
  Runtime::SetStage(FrameStage::Render, nullptr);
  Runtime::Shutdown();
}
BENCHMARK(BM_GameScreen_UpdateOnlyAtRest)->Unit(benchmark::kMicrosecond);

void BM_GameScreen_AtRest(benchmark::State& state) {
  Enter("GameCasual");
  Drawing d;
  Settle();
  for (auto _ : state) Runtime::Step(Runtime::kHeadlessDt);
  state.counters["draws"] = d.renderer.drawCalls();
  Runtime::Shutdown();
}
BENCHMARK(BM_GameScreen_AtRest)->Unit(benchmark::kMicrosecond);

// A drag back and forth over three squares of a line that spells no word, one square a frame:
// press, two moves, release; per frame.
void BM_GameScreen_Dragging(benchmark::State& state) {
  Enter("GameCasual");
  Drawing d;
  Settle();
  Vector2 at[3];
  for (int i = 0; i < 3; ++i) {
    GameObject* square = Automation::FindObject("WordsGrid/#" + std::to_string(8 - i));
    if (!square) std::abort();
    at[i] = Automation::ScreenPointOf(*square);
  }
  for (auto _ : state) {
    Input::PushPointer(PointerPhase::Down, at[0]);
    Runtime::Step(Runtime::kHeadlessDt);
    for (int i = 1; i < 3; ++i) {
      Input::PushPointer(PointerPhase::Move, at[i]);
      Runtime::Step(Runtime::kHeadlessDt);
    }
    Input::PushPointer(PointerPhase::Up, at[2]);
    Runtime::Step(Runtime::kHeadlessDt);
  }
  state.counters["per_frame"] = benchmark::Counter(4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Shutdown();
}
BENCHMARK(BM_GameScreen_Dragging)->Unit(benchmark::kMicrosecond);

// The entrance (the two seconds after the start popup is dismissed) frame by frame, textures made
// on the way as a player's first visit makes them; the counter is the slowest frame, averaged
// over the runs; first_ms is the frame of the press (it makes the play area's textures) and
// worst_after_first_ms the slowest of the motion that follows.
void BM_GameScreen_EntranceWorstFrame(benchmark::State& state) {
  double worstSum = 0, firstSum = 0, laterSum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Enter("GameCasual");
    {
      Drawing d;
      Begin();
      state.ResumeTiming();
      double worst = 0, later = 0;
      for (int i = 0; i < 120; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        Runtime::Step(Runtime::kHeadlessDt);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (i == 0) firstSum += ms;
        else later = std::max(later, ms);
        worst = std::max(worst, ms);
      }
      worstSum += worst;
      laterSum += later;
      state.PauseTiming();
    }
    Runtime::Shutdown();
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worstSum / static_cast<double>(state.iterations());
  state.counters["first_ms"] = firstSum / static_cast<double>(state.iterations());
  state.counters["worst_after_first_ms"] = laterSum / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameScreen_EntranceWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
