// Frames per second of a letter-grid screen headless: about 100 glyph tiles and a dozen canvas
// labels, updated and drawn offscreen at 1080 × 1920, against the update alone as the baseline.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/SceneDescription.h"
#include "platform/frame/Runtime.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"

namespace {
std::string GridScene() {
  std::string tiles;
  const char* looks[] = {"normal", "found", "selected"};
  for (int i = 0; i < 100; ++i) {
    int col = i % 10, row = i / 10;
    char letter = static_cast<char>('A' + i % 26);
    if (!tiles.empty()) tiles += ",";
    tiles += R"({"name": "T)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-4.05 + col * 0.9) + ", " +
             std::to_string(4.0 - row * 0.9) +
             R"(, 0], "scale": [0.6, 0.6, 1], "components": [{"type": "SpriteRenderer",
             "fields": {"sprite": {"picture": "pictures/tiles/)" +
             looks[i % 3] + R"(.svg", "glyph": ")" + letter + R"("}, "color": ")" +
             (i % 3 == 1 ? "#56B4E9" : "#FFFFFF") + R"("}}]})";
  }
  std::string labels;
  for (int i = 0; i < 12; ++i) {
    if (!labels.empty()) labels += ",";
    labels += R"({"name": "L)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-300 + (i % 3) * 300) +
              ", " + std::to_string(-500 - (i / 3) * 90) +
              R"(, 0], "components": [{"type": "Text", "fields": {"text": "WORD )" + std::to_string(i) +
              R"(", "fontSize": 48, "size": [280, 80], "color": "#1B1F2A"}}]})";
  }
  return R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}, {"name": "Grid", "children": [)" + tiles +
         R"(]}, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
         {"name": "Bg", "components": [{"type": "Image", "fields": {"sprite": "pictures/backgrounds/Bird.svg", "size": [1080, 1920], "sortingOrder": -1}}]},
         )" +
         labels + "]}]}";
}

// Clears the runtime first, so a run does not inherit objects from the one before; the library may
// call each benchmark several times while it settles on an iteration count.
void EnterGrid() {
  Runtime::Shutdown();
  std::string text = GridScene();
  // The text is captured by value because the registered builder outlives this function's local
  // string.
  SceneManager::Register("BenchGrid", [text](Scene& scene, std::string& error) {
    return SceneDescription::BuildFromText(text, "bench:BenchGrid", scene, error);
  });
  SceneManager::LoadSceneNow("BenchGrid");
}

void BM_UpdateOnly(benchmark::State& state) {
  EnterGrid();
  for (auto _ : state) {
    // There is no renderer in this benchmark, so the screen size is given by hand, inside the
    // measured loop.
    FitToScreen({1080, 1920});
    Runtime::Step(Runtime::kHeadlessDt);
  }
  // A rate counter is divided by the measured time: 600 iterations in 2 seconds report 300.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  Runtime::Shutdown();
}
BENCHMARK(BM_UpdateOnly)->Unit(benchmark::kMillisecond);

void BM_UpdateAndRender(benchmark::State& state) {
  EnterGrid();
  // Declared before the renderer built on it, so it is destroyed after it.
  OffscreenBackend target(1080, 1920);
  Renderer renderer(target);
  renderer.Draw();  // textures made once, as on the first frame of a screen
  Runtime::SetStage(FrameStage::Render, [&] { renderer.Draw(); });
  for (auto _ : state) Runtime::Step(Runtime::kHeadlessDt);
  // The stage callback holds the local renderer by reference, so it must be removed before this
  // function returns.
  Runtime::SetStage(FrameStage::Render, nullptr);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = renderer.drawCalls();
  Runtime::Shutdown();
}
BENCHMARK(BM_UpdateAndRender)->Unit(benchmark::kMillisecond);

// The same screen redrawn in full every frame (as when the window is exposed, or when motion
// damages most of it), textures made: what every pixel costs.
void BM_FullRedraw(benchmark::State& state) {
  EnterGrid();
  OffscreenBackend target(1080, 1920);
  Renderer renderer(target);
  FitToScreen({1080, 1920});
  renderer.Draw();
  for (auto _ : state) {
    // No step runs in this loop, so the scene stays still; invalidating before each draw is what
    // forces the full repaint.
    renderer.Invalidate();
    renderer.Draw();
  }
  state.counters["draws"] = renderer.drawCalls();
  Runtime::Shutdown();
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);
}  // namespace
