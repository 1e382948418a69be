// Frame cost of the real game screen ("GameCasual", 1080 × 1920, offscreen software target):
// update + render at rest once the entrance is over, update + render while a word is dragged
// (a few tiles change look every frame), and the worst single frame of the choreographed
// entrance drawn frame by frame, both with frames back to back (as headless runs step them) and
// paced at 60 a second (as the window steps them while anything moves, which leaves the time
// between frames to the renderer's helper thread); and the worst frame of the pause popup's
// grow-in and of its shrink-out. Beside them, update alone at rest as the baseline, and the
// screen fit alone (canvases and screen anchors, done before every draw). The at-rest figures
// count the heap allocations a frame makes (allocs_per_frame, every thread).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <thread>

#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/frame/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t bytes) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}
// The pair of the operator new above; g++ takes free after an inlined new for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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

using Clock = std::chrono::steady_clock;

// Steps frames; paced, each starts 1/60 s after the one before, as in the window. Returns the
// slowest frame's milliseconds (the step alone, not the wait).
double Frames(int n, bool paced = false) {
  double worst = 0;
  auto due = Clock::now();
  for (int i = 0; i < n; ++i) {
    if (paced) {
      std::this_thread::sleep_until(due);
      due += std::chrono::microseconds(16667);
    }
    auto t0 = Clock::now();
    Runtime::Step(Runtime::kHeadlessDt);
    worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return worst;
}

// Up to the start of play: the start popup (0.8 s in) is dismissed, which starts the entrance.
// Returns the slowest frame after the scene's first (which belongs to its start) and before the
// press is let go: the start popup's arrival among them.
double Begin(bool paced = false) {
  Frames(1, paced);
  double worst = Frames(49, paced);
  if (GameObject* start = Automation::FindObject("Canvas/StartPopup/Start"); start && start->activeInHierarchy()) {
    Vector2 at = Automation::ScreenPointOf(*start);
    Input::PushPointer(PointerPhase::Down, at);
    worst = std::max(worst, Frames(1, paced));
    Input::PushPointer(PointerPhase::Up, at);
  }
  return worst;
}

// Past the entrance (1.75 s) and then some.
void Settle() {
  Begin();
  Frames(180);
}

// Heap allocations per iteration of what runs between the calls.
struct Allocations {
  uint64_t from = g_allocations.load();
  void Report(benchmark::State& state) const {
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - from) / static_cast<double>(state.iterations());
  }
};

void BM_GameScreen_UpdateOnlyAtRest(benchmark::State& state) {
  Enter("GameCasual");
  Runtime::SetStage(FrameStage::Render, [] { FitToScreen({kWidth, kHeight}); });
  Settle();
  Allocations allocations;
  for (auto _ : state) Runtime::Step(Runtime::kHeadlessDt);
  allocations.Report(state);
  Runtime::SetStage(FrameStage::Render, nullptr);
  Runtime::Shutdown();
}
BENCHMARK(BM_GameScreen_UpdateOnlyAtRest)->Unit(benchmark::kMicrosecond);

void BM_GameScreen_FitAtRest(benchmark::State& state) {
  Enter("GameCasual");
  Runtime::SetStage(FrameStage::Render, [] { FitToScreen({kWidth, kHeight}); });
  Settle();
  for (auto _ : state) FitToScreen({kWidth, kHeight});
  Runtime::SetStage(FrameStage::Render, nullptr);
  Runtime::Shutdown();
}
BENCHMARK(BM_GameScreen_FitAtRest)->Unit(benchmark::kMicrosecond);

void BM_GameScreen_AtRest(benchmark::State& state) {
  Enter("GameCasual");
  Drawing d;
  Settle();
  Allocations allocations;
  for (auto _ : state) Runtime::Step(Runtime::kHeadlessDt);
  allocations.Report(state);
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
  state.counters["per_frame"] =
      benchmark::Counter(4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Shutdown();
}
BENCHMARK(BM_GameScreen_Dragging)->Unit(benchmark::kMicrosecond);

// The entrance (the two seconds after the start popup is dismissed) frame by frame, textures made
// on the way as a player's first visit makes them; the counter is the slowest frame, averaged
// over the runs; first_ms is the frame of the press (it shows the play area) and
// worst_after_first_ms the slowest of the motion that follows; before_press_ms is the slowest
// frame between the scene's first frame and the press (the start popup's arrival among them).
void Entrance(benchmark::State& state, bool paced) {
  double worstSum = 0, firstSum = 0, laterSum = 0, beforeSum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Enter("GameCasual");
    {
      Drawing d;
      beforeSum += Begin(paced);
      state.ResumeTiming();
      double worst = 0, later = 0;
      auto due = Clock::now();
      for (int i = 0; i < 120; ++i) {
        if (paced) {
          state.PauseTiming();
          std::this_thread::sleep_until(due);
          due += std::chrono::microseconds(16667);
          state.ResumeTiming();
        }
        auto t0 = Clock::now();
        Runtime::Step(Runtime::kHeadlessDt);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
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
  auto n = static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worstSum / n;
  state.counters["first_ms"] = firstSum / n;
  state.counters["worst_after_first_ms"] = laterSum / n;
  state.counters["before_press_ms"] = beforeSum / n;
}

void BM_GameScreen_EntranceWorstFrame(benchmark::State& state) { Entrance(state, false); }
BENCHMARK(BM_GameScreen_EntranceWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GameScreen_EntranceWorstFrame_Paced(benchmark::State& state) { Entrance(state, true); }
BENCHMARK(BM_GameScreen_EntranceWorstFrame_Paced)->Unit(benchmark::kMillisecond)->Iterations(5);

// Presses the button at path and lets it go one frame later; then steps the rest of n frames.
// Returns the slowest frame from the press on.
double PressAndRun(const char* path, int n, bool paced) {
  GameObject* button = Automation::FindObject(path);
  if (!button || !button->activeInHierarchy()) std::abort();
  Vector2 at = Automation::ScreenPointOf(*button);
  Input::PushPointer(PointerPhase::Down, at);
  double worst = Frames(1, paced);
  Input::PushPointer(PointerPhase::Up, at);
  return std::max(worst, Frames(n - 1, paced));
}

// The pause popup over the settled game screen: the pause button, then a second for the popup
// (it comes half a second after the press and grows in for 0.3 s over a dimmed screen); then
// Resume and a second for its shrink-out. Counters: the slowest frame of each, averaged over the
// runs.
void PausePopup(benchmark::State& state, bool paced) {
  double inSum = 0, outSum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Enter("GameCasual");
    {
      Drawing d;
      Settle();
      state.ResumeTiming();
      inSum += PressAndRun("Canvas/PauseHolder/PauseBtn", 60, paced);
      outSum += PressAndRun("Canvas/PausePopup/Resume", 60, paced);
      state.PauseTiming();
    }
    Runtime::Shutdown();
    state.ResumeTiming();
  }
  auto n = static_cast<double>(state.iterations());
  state.counters["grow_in_ms"] = inSum / n;
  state.counters["shrink_out_ms"] = outSum / n;
}

void BM_GameScreen_PausePopupWorstFrame(benchmark::State& state) { PausePopup(state, false); }
BENCHMARK(BM_GameScreen_PausePopupWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GameScreen_PausePopupWorstFrame_Paced(benchmark::State& state) { PausePopup(state, true); }
BENCHMARK(BM_GameScreen_PausePopupWorstFrame_Paced)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
