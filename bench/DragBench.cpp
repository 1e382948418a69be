// What one drag costs: an eight-letter diagonal drag over a 20 × 20 grid built by WordsGrid
// from the real square template and alphabet, routed through the input stage frame by frame,
// reported per square the drag reports (the checker's ray cast included). Beside it, the same
// number of frames with no pointer (the frame's own cost), the one RaycastAll that a
// third-or-later square costs the checker, and one point query of the routing's drag walk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GridSquare.h"
#include "game/puzzle/WordChecker.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneDescription.h"
#include "platform/core/Log.h"
#include "platform/frame/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"

namespace {
constexpr int kSize = 20;
constexpr int kDragLength = 8;
// The drag runs down-right from column 2, row 2.
int DiagonalIndex(int k) { return (2 + k) * kSize + (2 + k); }

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "fields": {"orthographicSize": 9.6}}]},
  {"name": "WordsGrid", "tag": "WordsGrid", "components": [
    {"type": "WordsGrid", "fields": {"currentGameData": "gamedata/GameData.json", "gridSquareTemplate": "GridSquare",
                                     "alphabetData": "alphabet.json", "squareOffset": 0, "topPosition": 4.8}},
    {"type": "WordChecker", "fields": {"currentGameData": "gamedata/GameData.json",
                                       "gameLevelData": "catalogues/Casual.json"}}]}]})";

// A 20 × 20 board of letters whose only word is never on a straight line, so no drag ends early.
std::shared_ptr<BoardData> MakeBoard() {
  auto board = std::make_shared<BoardData>();
  board->Columns = kSize;
  board->Rows = kSize;
  const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWY";
  for (int c = 0; c < kSize; ++c) {
    BoardData::BoardRow column(kSize);
    for (int r = 0; r < kSize; ++r)
      column.Row[static_cast<size_t>(r)] = std::string(1, letters[static_cast<size_t>((c * 7 + r * 3) % 23)]);
    board->Board.push_back(column);
  }
  board->SearchWords.push_back({false, "ZZZZ"});
  return board;
}

struct Grid {
  WordsGrid* grid = nullptr;
  Vector2 Screen(int index) const {
    Vector3 p = grid->squareList()[static_cast<size_t>(index)]->transform().position();
    return Camera::main()->WorldToScreenPoint(p.xy());
  }
};

Grid BuildGrid() {
  Log::SetEchoLevel(LogLevel::Error);
  Runtime::Shutdown();
  static const std::string dataDir = [] {
    auto dir = std::filesystem::temp_directory_path() / "wordhunt-dragbench";
    std::filesystem::create_directories(dir);
    return dir.string();
  }();
  Storage::SetDataDirectory(dataDir);
  Camera::SetScreenSize({1080, 1920});
  auto gameData = Assets::Load<GameData>("gamedata/GameData.json");
  if (!gameData) std::abort();
  gameData->selectedCategoryName = "Bird";
  gameData->selectedBoardData = MakeBoard();
  SceneManager::Register("DragBench", [](Scene& scene, std::string& error) {
    return SceneDescription::BuildFromText(kScene, "DragBench", scene, error);
  });
  if (!SceneManager::LoadSceneNow("DragBench")) std::abort();
  Runtime::RunFrames(2);
  Grid g;
  g.grid = GameObject::FindWithTag("WordsGrid")->GetComponent<WordsGrid>();
  if (g.grid->squareList().size() != kSize * kSize) std::abort();
  return g;
}

void BM_DiagonalDrag(benchmark::State& state) {
  Grid g = BuildGrid();
  WordChecker* checker = g.grid->GetComponent<WordChecker>();
  int64_t accepted = 0;
  for (auto _ : state) {
    Input::PushPointer(PointerPhase::Down, g.Screen(DiagonalIndex(0)));
    Runtime::Step(Runtime::kHeadlessDt);
    for (int k = 1; k < kDragLength; ++k) {
      Input::PushPointer(PointerPhase::Move, g.Screen(DiagonalIndex(k)));
      Runtime::Step(Runtime::kHeadlessDt);
    }
    accepted += static_cast<int64_t>(checker->correctSquareList().size());
    Input::PushPointer(PointerPhase::Up, g.Screen(DiagonalIndex(kDragLength - 1)));
    Runtime::Step(Runtime::kHeadlessDt);
  }
  // Every square of the drag must have been accepted, or the figure measures something else.
  if (accepted != kDragLength * static_cast<int64_t>(state.iterations())) state.SkipWithError("drag not accepted");
  state.counters["per_square"] =
      benchmark::Counter(kDragLength, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Shutdown();
}
BENCHMARK(BM_DiagonalDrag)->Unit(benchmark::kMicrosecond);

// The same nine frames with no pointer: what the drag costs on top of simply running the scene.
void BM_IdleFrames(benchmark::State& state) {
  BuildGrid();
  for (auto _ : state)
    for (int k = 0; k < kDragLength + 1; ++k) Runtime::Step(Runtime::kHeadlessDt);
  state.counters["per_square"] =
      benchmark::Counter(kDragLength, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Runtime::Shutdown();
}
BENCHMARK(BM_IdleFrames)->Unit(benchmark::kMicrosecond);

// One ray cast of the checker: from the first square along the down-right diagonal, 100 units,
// over the 400 colliders.
void BM_RayCastAlone(benchmark::State& state) {
  Grid g = BuildGrid();
  Vector2 origin = g.grid->squareList()[static_cast<size_t>(DiagonalIndex(0))]->transform().position().xy();
  size_t hits = 0;
  for (auto _ : state) {
    auto result = Physics2D::RaycastAll(origin, {0.70710677f, -0.70710677f}, 100);
    hits = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
  Runtime::Shutdown();
}
BENCHMARK(BM_RayCastAlone)->Unit(benchmark::kMicrosecond);

// One point query of the pointer routing, which the drag walk makes every 0.05 units of travel.
void BM_OverlapPointAlone(benchmark::State& state) {
  Grid g = BuildGrid();
  Vector2 p = g.grid->squareList()[static_cast<size_t>(DiagonalIndex(3))]->transform().position().xy();
  for (auto _ : state) {
    auto result = Physics2D::OverlapPointAll(p);
    benchmark::DoNotOptimize(result.data());
  }
  Runtime::Shutdown();
}
BENCHMARK(BM_OverlapPointAlone)->Unit(benchmark::kMicrosecond);
}  // namespace
