#include "game/puzzle/GameDataSelector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/Random.h"

#include "PuzzleFixtures.h"
#include "game/progress/DataManager.h"
#include "game/puzzle/GameDataSelector_Random.h"
#include "game/puzzle/ScoreManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class BoardSelection : public EngineTest {
 protected:
  // A ScoreManager placed BEFORE the selector still sees the selected board when it starts.
  std::string SceneWith(const std::string& selector, const std::string& catalogue) {
    return R"({"objects": [
      {"name": "Score", "components": [{"type": "ScoreManager", "fields": {"currentGameData": "gamedata/GameData.json"}}]},
      {"name": "Selector", "components": [{"type": ")" +
           selector + R"(", "fields": {"currentGameData": "gamedata/GameData.json", "levelData": ")" + catalogue +
           R"("}}]}]})";
  }
  int SelectedIndexIn(const GameLevelData::CategoryRecord& record) {
    auto selected = PuzzleFixtures::Selection()->selectedBoardData;
    for (size_t i = 0; i < record.boardData.size(); ++i)
      if (record.boardData[i] == selected) return static_cast<int>(i);
    return -1;
  }
};

constexpr int kNoFile = -100;

TEST_F(BoardSelection, TheSavedIndexPicksTheBoardAndPastTheEndARandomOne) {
  auto catalogue = PuzzleFixtures::Catalogue("test/Five.json", {{"Car", 2}, {"Bird", 5}});
  struct Case {
    int saved;
    int expected;  // -1: any of the five
  };
  for (Case c : {Case{kNoFile, 0}, Case{-1, 0}, Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{5, -1}, Case{9, -1}}) {
    SCOPED_TRACE(c.saved);
    std::filesystem::remove(DataFile("Bird_SaveData.json"));
    if (c.saved != kNoFile) DataManager::Save_LevelData(Level_Data("Bird", c.saved), "Bird");
    auto selection = PuzzleFixtures::Selection();
    selection->selectedCategoryName = "Bird";
    selection->selectedBoardData = nullptr;
    EnterScene("GameCasual", SceneWith("GameDataSelector", "test/Five.json"));
    int index = SelectedIndexIn(catalogue->data[1]);
    if (c.expected >= 0) EXPECT_EQ(index, c.expected);
    else EXPECT_TRUE(index >= 0 && index < 5) << index;
    if (c.saved == kNoFile) {
      EXPECT_EQ(Storage::ReadText(DataFile("Bird_SaveData.json")).value_or(""),
                R"({"categoryName":"Bird","currentBoardIndex":-1,"levelScore":0})");
    }
    Frames(1);
    auto* score = SceneManager::activeScene().FindPath("Score")->GetComponent<ScoreManager>();
    EXPECT_EQ(score->searchWordsCount, static_cast<int>(selection->selectedBoardData->SearchWords.size()));
  }
}

TEST_F(BoardSelection, PastTheEndEveryBoardOfTheCategoryComesUp) {
  auto catalogue = PuzzleFixtures::Catalogue("test/Five.json", {{"Bird", 5}});
  DataManager::Save_LevelData(Level_Data("Bird", 5), "Bird");
  PuzzleFixtures::Selection()->selectedCategoryName = "Bird";
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    EnterScene("GameCasual", SceneWith("GameDataSelector", "test/Five.json"));
    seen.insert(SelectedIndexIn(catalogue->data[0]));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(BoardSelection, NoSelectionInTheMenusOrForAnUnknownCategory) {
  PuzzleFixtures::Catalogue("test/Five.json", {{"Bird", 5}});
  auto keep = PuzzleFixtures::Board(3);
  struct Case {
    const char* scene;
    const char* category;
  };
  for (Case c :
       {Case{"MainMenu", "Bird"}, Case{"Onboarding", "Bird"}, Case{"GameCasual", "Owl"}, Case{"GameCasual", "bird"}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.category);
    auto selection = PuzzleFixtures::Selection();
    selection->selectedCategoryName = c.category;
    selection->selectedBoardData = keep;
    log.Clear();
    EnterScene(c.scene, SceneWith("GameDataSelector", "test/Five.json"));
    EXPECT_EQ(selection->selectedBoardData, keep);
    EXPECT_TRUE(Storage::ListFiles(dataDir, "_SaveData.json", false).empty()) << "no progress file is read";
    // An unknown category used to leave an empty, unwinnable board with no word of why.
    const bool game = std::string(c.scene) == "GameCasual";
    EXPECT_EQ(log.Contains("GameDataSelector: category \"" + std::string(c.category) +
                           "\" (selected in gamedata/GameData.json) is not in the catalogue test/Five.json"),
              game);
  }
}

TEST_F(BoardSelection, EveryRecordOfTheSameNameIsVisitedAndTheLastWins) {
  auto catalogue = PuzzleFixtures::Catalogue("test/Twice.json", {{"Bird", 3}, {"Car", 2}, {"Bird", 4}});
  DataManager::Save_LevelData(Level_Data("Bird", 1), "Bird");
  PuzzleFixtures::Selection()->selectedCategoryName = "Bird";
  EnterScene("GameCasual", SceneWith("GameDataSelector", "test/Twice.json"));
  EXPECT_EQ(SelectedIndexIn(catalogue->data[2]), 1);
}

TEST_F(BoardSelection, TheRandomSelectorKeepsABoardOfTheLastRecord) {
  auto catalogue = PuzzleFixtures::Catalogue("test/Three.json", {{"Bird", 2}, {"Car", 3}, {"Fish", 4}});
  std::set<int> seen;
  for (int i = 0; i < 100; ++i) {
    PuzzleFixtures::Selection()->selectedBoardData = nullptr;
    EnterScene("GameDaily", SceneWith("GameDataSelector_Random", "test/Three.json"));
    int index = SelectedIndexIn(catalogue->data[2]);
    ASSERT_GE(index, 0);
    seen.insert(index);
  }
  EXPECT_EQ(seen.size(), 4u);
  // One draw per record: replaying the seed and drawing three numbers by hand gives the same board.
  Random::Seed(42);
  EnterScene("GameDaily", SceneWith("GameDataSelector_Random", "test/Three.json"));
  int chosen = SelectedIndexIn(catalogue->data[2]);
  Random::Seed(42);
  Random::Range(0, 2);
  Random::Range(0, 3);
  EXPECT_EQ(chosen, Random::Range(0, 4));
  EXPECT_TRUE(Storage::ListFiles(dataDir, "_SaveData.json", false).empty());
}
}  // namespace
