// A game-scene fixture for the grid, its squares and the word checker: a camera, the ad pacing
// counter, a score keeper and the grid object (WordsGrid + WordChecker) built from a board of
// tests/game/puzzle/fixtures (or of the real content), driven only by pointer events pushed in screen pixels and routed
// by the input stage. Also records what the squares and the checker put on the event bus.
#pragma once

#include <string>
#include <vector>

#include "game/events/GameEvents.h"
#include "game/puzzle/GridSquare.h"
#include "game/puzzle/WordChecker.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/core/Math.h"
#include "support/EngineFixture.h"

struct GridSceneOptions {
  std::string board = "boards/CatsAndCode.json";
  std::string category = "Alpha";
  // The fixtures hold a 100 × 100 pixel square template; the real content its own.
  bool realContent = false;
  Vector2 screen{1080, 1920};
  float orthographicSize = 9.6f;
  float topPosition = 10;
  float squareOffset = 0;
  Vector3 gridPosition{0, 0, 0};
  // Found-word bands on the grid, with two capsule pictures (ratios 2 and 4).
  bool bands = false;
  // The first-letter hint on the grid.
  bool hint = false;
  // The play statistics on the grid.
  bool statistics = false;
  // The first board's demonstration on the grid (the fixture's normal tile as its hand).
  bool demo = false;
};

// What went over the bus, in order, as short strings: "check C 0", "clear", "select 1.5,0",
// "correct CAT 0,3,6", "completed".
class BusRecorder {
 public:
  void Attach();
  void Detach();
  std::vector<std::string> events;
  int Count(const std::string& prefix) const;

 private:
  void OnCheck(const std::string& letter, const Vector3& position, int index);
  void OnClear();
  void OnSelect(const Vector3& position);
  void OnCorrect(const std::string& word, const std::vector<int>& indexes);
  void OnCompleted();
  bool _attached = false;
};

class GridScene : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters the scene "GameCasual" with the board selected in the shared GameData, then runs two
  // frames so that the grid and then its squares have started.
  void Build(const GridSceneOptions& options = {});

  GridSquare* Square(int index) const;
  Vector2 World(int index) const;
  // One pointer event at a world point, then one frame for the input stage to route it.
  void Down(Vector2 world);
  void Move(Vector2 world);
  void Up(Vector2 world);
  void Press(int index) { Down(World(index)); }
  void Enter(int index) { Move(World(index)); }
  // Press on the first square, move onto each following one, release on the last.
  void Drag(const std::vector<int>& indexes);

  // The look a square shows: "normal", "selected", "found" (by the fixture's pictures).
  std::string Look(int index) const;
  Color Tint(int index) const;

  WordsGrid* grid = nullptr;
  WordChecker* checker = nullptr;
  BusRecorder bus;

 private:
  std::string _contentBefore;
};
