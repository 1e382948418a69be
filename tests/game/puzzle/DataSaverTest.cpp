#include "game/puzzle/DataSaver.h"

#include <gtest/gtest.h>

#include "../puzzle/PuzzleFixtures.h"
#include "game/progress/DataManager.h"
#include "game/progress/PreferenceKeys.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class Clearing : public EngineTest {
 protected:
  std::string Read(const std::string& category) {
    return Storage::ReadText(DataFile(category + "_SaveData.json")).value_or("<missing>");
  }
  static std::string Text(const std::string& category, int index) {
    return R"({"categoryName":")" + category + R"(","currentBoardIndex":)" + std::to_string(index) +
           R"(,"levelScore":0})";
  }
};

TEST_F(Clearing, ClearDataLocksEveryCategoryButTheFirstInKeysAndFilesAndFlushes) {
  auto catalogue = PuzzleFixtures::Catalogue("test/Three.json", {{"Bird", 5}, {"Mammal", 5}, {"Fish", 5}});
  int before[] = {4, 2, -1};
  for (int i = 0; i < 3; ++i) {
    const std::string& name = catalogue->data[i].categoryName;
    PlayerPrefs::SetInt(name, before[i]);
    DataManager::Save_LevelData(Level_Data(name, before[i], 777), name);
  }
  DataSaver::ClearData(catalogue);
  PlayerPrefs::Reload();  // what reached the disk
  struct Expect {
    const char* name;
    int value;
  };
  for (Expect e : {Expect{"Bird", 0}, Expect{"Mammal", -1}, Expect{"Fish", -1}}) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(PlayerPrefs::GetInt(e.name, 99), e.value);
    EXPECT_EQ(Read(e.name), Text(e.name, e.value));
  }
}

TEST_F(Clearing, ClearingAllModesLeavesASharedCategoryAsTheLastCatalogueWroteIt) {
  auto casual = PuzzleFixtures::Catalogue("test/Casual.json", {{"Bird", 3}, {"Fish", 3}});
  auto daily = PuzzleFixtures::Catalogue("test/Daily.json", {{"Daily", 3}});
  auto challenge = PuzzleFixtures::Catalogue("test/Challenge.json", {{"Challenge", 3}, {"Bird", 3}});
  for (auto& c : {casual, daily, challenge}) DataSaver::ClearData(c);
  EXPECT_EQ(PlayerPrefs::GetInt("Bird"), -1);
  EXPECT_EQ(Read("Bird"), Text("Bird", -1));
  EXPECT_EQ(PlayerPrefs::GetInt("Challenge"), 0);
}

TEST_F(Clearing, ClearDataWithNothingToClearChangesNothing) {
  DataSaver::ClearData(std::make_shared<GameLevelData>());
  DataSaver::ClearData(std::shared_ptr<GameLevelData>());
  EXPECT_TRUE(Storage::ListFiles(dataDir, "_SaveData.json", false).empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(Clearing, ClearCategoryDataResetsOnlyAPartlyPlayedCategory) {
  PuzzleFixtures::Catalogue("test/Five.json", {{"Bird", 2}, {"Car", 1}, {"Bird", 5}});
  auto selection = PuzzleFixtures::Selection();
  EnterScene("Settings", R"({"objects": [{"name": "Saver", "components": [{"type": "DataSaver", "fields": {
      "currentGameData": "gamedata/GameData.json", "gameLevelData": "test/Five.json"}}]}]})");
  auto* saver = SceneManager::activeScene().FindPath("Saver")->GetComponent<DataSaver>();
  struct Case {
    const char* category;
    int stored;  // kMissing: no key
    int expected;
  };
  constexpr int kMissing = -100;
  // "Bird" is judged by its last record, which has 5 boards.
  for (Case c :
       {Case{"Bird", kMissing, -1}, Case{"Bird", 3, 0}, Case{"Bird", 1, 0}, Case{"Bird", 5, 5}, Case{"Bird", 0, 0},
        Case{"Bird", -1, -1}, Case{"Bird", 4, 0}, Case{"Car", 1, 1}, Case{"Nowhere", 2, 2}}) {
    SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.stored));
    PlayerPrefs::DeleteAll();
    if (c.stored != kMissing) PlayerPrefs::SetInt(c.category, c.stored);
    selection->selectedCategoryName = c.category;
    saver->ClearCategoryData();
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey(c.category));
    EXPECT_EQ(PreferenceKeys::ReadCategoryKey(c.category), c.expected);
  }
  EXPECT_TRUE(Storage::ListFiles(dataDir, "_SaveData.json", false).empty()) << "progress files are not touched";
}

TEST_F(Clearing, AMissingMenuBackgroundKeyGivesTheFirstBackground) {
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::MenuBackground), 0);
  EXPECT_EQ(PreferenceKeys::ReadCategoryKey("Bird"), -1);
}
}  // namespace
