// The built-in autoplay player (app/autoplay, the one --autoplay uses) wins every board of every
// catalogue, playing the real game scene of its mode headless and in-process: it taps Start on the
// start popup, then drags each word from its first letter to its last through routed pointer
// events. Daily and Challenge boards count down from their timeInSeconds; the player must finish
// before the countdown ends, with the scene's opening (start popup, entrance) included.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/autoplay/Autoplay.h"
#include "game/events/GameEvents.h"
#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "game/puzzle/WordChecker.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Graphic.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"

namespace {

class EveryBoard : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Camera::SetScreenSize({1080, 1920});
    // Every third win asks for a full-screen advert, and the player does not close adverts; with
    // none filled, no advert covers the next board.
    BuildSettings::Set("admob.standin.fillRate", "0");
    BuildSettings::Set("netads.standin.fillRate", "0");
    GameEvents::OnGameOver.Subscribe(this, &EveryBoard::OnGameOver);
    GameEvents::OnBoardCompleted.Subscribe(this, &EveryBoard::OnBoardCompleted);
  }
  void TearDown() override {
    GameEvents::OnGameOver.Unsubscribe(this, &EveryBoard::OnGameOver);
    GameEvents::OnBoardCompleted.Unsubscribe(this, &EveryBoard::OnBoardCompleted);
    WordChecker::boardCompleted = WordChecker::lastBoardCompleted = WordChecker::unlockNextCategory = false;
    EngineTest::TearDown();
    BuildSettings::Reset();
  }
  void Play(const char* scene, const char* cataloguePath, const char* selectionPath, bool countsDown, size_t first,
            size_t last);
  void OnGameOver() { ++gameOvers; }
  void OnBoardCompleted() { ++completions; }
  int gameOvers = 0;
  int completions = 0;  // raised once a board, whether the next board, category or the end follows
};

// Plays the boards of the catalogue's categories [first, last) in the mode's scene; with a countdown
// the player must also finish each before its time runs out.
void EveryBoard::Play(const char* scene, const char* cataloguePath, const char* selectionPath, bool countsDown,
                      size_t first, size_t last) {
  // A board the player has not won in this many seconds of game time never will be.
  constexpr int kFrameLimit = 60 * 300;
  // Each mode's scene plays the selection asset it names (Daily and Challenge have their own).
  auto selection = Assets::Load<GameData>(selectionPath);
  ASSERT_TRUE(selection);
  auto catalogue = Assets::Load<GameLevelData>(cataloguePath);
  ASSERT_TRUE(catalogue) << cataloguePath;
  ASSERT_LE(first, catalogue->data.size());
  const auto started = std::chrono::steady_clock::now();
  int boards = 0;
  long frames = 0;
  double tightest = 1;  // the smallest share of a board's allowance left when it was won
  for (size_t r = first; r < std::min(last, catalogue->data.size()); ++r) {
    const auto& record = catalogue->data[r];
    for (size_t index = 0; index < record.boardData.size(); ++index) {
      const std::shared_ptr<BoardData>& board = record.boardData[index];
      SCOPED_TRACE(std::string(scene) + " " + record.categoryName + " board " + std::to_string(index));
      ASSERT_TRUE(board);
      WordChecker::boardCompleted = WordChecker::lastBoardCompleted = WordChecker::unlockNextCategory = false;
      gameOvers = completions = 0;
      selection->selectedCategoryName = record.categoryName;
      ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
      // The scene's selector has chosen a board on creation; play this one instead. Nothing has
      // started yet, so the grid, the list, the score and the countdown all take it.
      selection->selectedBoardData = board;
      Autoplay player;
      int played = 0;
      while (completions == 0 && gameOvers == 0 && played < kFrameLimit) {
        player.BeforeFrame();
        Frames(1);
        ++played;
      }
      frames += played;
      ++boards;
      EXPECT_EQ(completions, 1) << player.dragsMade() << " drags in " << played / 60.0 << " s";
      for (const auto& word : board->SearchWords) EXPECT_TRUE(word.Found) << word.Word;
      EXPECT_EQ(player.dragsMade(), static_cast<int>(board->SearchWords.size())) << "one drag a word";
      if (countsDown) {
        const double seconds = played / 60.0;
        EXPECT_EQ(gameOvers, 0);
        EXPECT_LT(seconds, board->timeInSeconds);
        tightest = std::min(tightest, 1 - seconds / board->timeInSeconds);
      }
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s: %d boards won by autoplay in %.1f s of game time (%ld frames), %.2f s of wall time", scene, boards,
              frames / 60.0, frames, wall);
  if (countsDown) std::printf("; at least %.0f %% of the time allowed was left on every board", tightest * 100);
  std::printf("\n");
}

// The catalogues in parts of a few categories, so the parts run side by side and each stays short,
// also under the sanitizers.
struct Part {
  const char* scene;
  const char* catalogue;
  const char* selection;
  bool countsDown;
  size_t first;
  size_t last;  // past the last category of the part
};

void PrintTo(const Part& part, std::ostream* out) {
  *out << part.scene << " categories " << part.first << " to " << part.last;
}

class EveryBoardPart : public EveryBoard, public ::testing::WithParamInterface<Part> {};

TEST_P(EveryBoardPart, AutoplayWinsEveryBoardBeforeItsTimeRunsOut) {
  const Part& part = GetParam();
  Play(part.scene, part.catalogue, part.selection, part.countsDown, part.first, part.last);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, EveryBoardPart,
    ::testing::Values(Part{"GameCasual", "catalogues/Casual.json", "gamedata/GameData.json", false, 0, 4},
                      Part{"GameCasual", "catalogues/Casual.json", "gamedata/GameData.json", false, 4, 8},
                      Part{"GameCasual", "catalogues/Casual.json", "gamedata/GameData.json", false, 8, 12},
                      Part{"GameCasual", "catalogues/Casual.json", "gamedata/GameData.json", false, 12, 16},
                      Part{"GameCasual", "catalogues/Casual.json", "gamedata/GameData.json", false, 16, 20},
                      Part{"GameCasual", "catalogues/Casual.json", "gamedata/GameData.json", false, 20, 1000},
                      Part{"GameDaily", "catalogues/Daily.json", "gamedata/Daily.json", true, 0, 1000},
                      Part{"GameChallenge", "catalogues/Challenge.json", "gamedata/Challenge.json", true, 0, 1000}),
    [](const ::testing::TestParamInfo<Part>& info) {
      return std::string(info.param.scene) + "From" + std::to_string(info.param.first);
    });

}  // namespace
