#include "game/screens/PuzzleButton.h"

#include <gtest/gtest.h>

#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
// Buttons from the game's own template, on the Casual catalogue (Bird first, Mammal second).
// "Nowhere" names no category.
std::string SceneText(const std::vector<std::string>& names) {
  std::string objects;
  for (const std::string& n : names) {
    if (!objects.empty()) objects += ",";
    objects += R"({"name": ")" + n + R"(", "template": "CategoryButton"})";
  }
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + objects + "]}]}";
}

class PuzzleButtons : public EngineTest {
 protected:
  void Seed(const std::string& file, const std::string& text) {
    ASSERT_TRUE(Storage::WriteTextAtomic(DataFile(file), text));
  }
  void Enter(const std::vector<std::string>& names) {
    EnterScene("CategorySelect", SceneText(names));
    Frames(1);
  }
  GameObject* O(const std::string& name) { return SceneManager::activeScene().FindPath("Canvas/" + name); }
  PuzzleButton& B(const std::string& name) { return *O(name)->GetComponent<PuzzleButton>(); }
  std::string TextOf(const std::string& name) { return B(name).categoryText->text; }
  float FillOf(const std::string& name) { return B(name).progressBarFilling->fillAmount; }
  bool Clickable(const std::string& name) { return O(name)->GetComponent<Button>()->interactable; }
  bool LockDrawn(const std::string& name) { return B(name).lockImage->isActiveAndEnabled(); }
  // Boards of a category in the catalogue the buttons read, as "done/total" shows it.
  static std::string Of(int done, const std::string& category = "Bird") {
    auto catalogue = Assets::Load<GameLevelData>("catalogues/Casual.json");
    for (auto& record : catalogue->data)
      if (record.categoryName == category) return std::to_string(done) + "/" + std::to_string(record.boardData.size());
    return "?";
  }
  static float Boards(const std::string& category = "Bird") {
    auto catalogue = Assets::Load<GameLevelData>("catalogues/Casual.json");
    for (auto& record : catalogue->data)
      if (record.categoryName == category) return static_cast<float>(record.boardData.size());
    return 0;
  }
  std::string FileText(const std::string& category) {
    return Storage::ReadText(DataFile(category + "_SaveData.json")).value_or("(none)");
  }
};

TEST_F(PuzzleButtons, AFreshInstallOpensOnlyTheFirstCategoryAndGivesEveryCategoryItsFile) {
  Enter({"Bird", "Mammal", "Fish", "Nowhere"});
  EXPECT_EQ(TextOf("Bird"), Of(0));
  EXPECT_EQ(FillOf("Bird"), 0);
  EXPECT_TRUE(Clickable("Bird"));
  EXPECT_FALSE(LockDrawn("Bird"));
  for (const char* locked : {"Mammal", "Fish", "Nowhere"}) {
    SCOPED_TRACE(locked);
    EXPECT_EQ(TextOf(locked), "");
    EXPECT_EQ(FillOf(locked), 0);
    EXPECT_FALSE(Clickable(locked));
    EXPECT_TRUE(LockDrawn(locked));
    EXPECT_TRUE(B(locked).levelLocked());
  }
  EXPECT_EQ(FileText("Bird"), R"({"categoryName":"Bird","currentBoardIndex":0,"levelScore":0})");
  EXPECT_EQ(FileText("Mammal"), R"({"categoryName":"Mammal","currentBoardIndex":-1,"levelScore":0})");
  EXPECT_EQ(FileText("Fish"), R"({"categoryName":"Fish","currentBoardIndex":-1,"levelScore":0})");
  EXPECT_FALSE(Storage::Exists(DataFile("Nowhere_SaveData.json"))) << "no category, no file";
}

TEST_F(PuzzleButtons, ProgressShowsAsTextAndBarAndDamagedFilesShowSanely) {
  const int n = static_cast<int>(Boards());
  ASSERT_GE(n, 4) << "the cases need a few boards a category";
  auto record = [](const char* name, int index) {
    return std::string(R"({"categoryName":")") + name + R"(","currentBoardIndex":)" + std::to_string(index) +
           R"(,"levelScore":0})";
  };
  struct Case {
    const char* category;
    std::string file;
    std::string text;
    float fill;
    bool locked;
  } cases[] = {
      {"Mammal", record("Mammal", 3), Of(3, "Mammal"), 3.0f / n, false},
      {"Fish", record("Fish", n), Of(n, "Fish"), 1, false},
      {"Reptile", record("Reptile", 0), Of(0, "Reptile"), 0, false},
      {"Tree", record("Tree", 1), Of(1, "Tree"), 1.0f / n, false},
      // Damaged: another category's record, a negative index other than -1, an index past the end.
      {"Fruit", record("Bird", 2), "", 0, true},
      {"Vegitable", record("Vegitable", -4), "", 0, true},
      {"Dish", record("Dish", n + 6), Of(n, "Dish"), 1, false},
      // Dish shows as finished, so Color's own locked record is an unlock cut short: it opens.
      {"Color", record("Color", -1), Of(0, "Color"), 0, false},
      {"Car", "{not json", "", 0, true},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) {
    Seed(std::string(c.category) + "_SaveData.json", c.file);
    names.push_back(c.category);
  }
  Enter(names);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    EXPECT_EQ(TextOf(c.category), c.text);
    EXPECT_NEAR(FillOf(c.category), c.fill, 1e-6);
    EXPECT_EQ(B(c.category).levelLocked(), c.locked);
    EXPECT_EQ(Clickable(c.category), !c.locked);
    EXPECT_EQ(LockDrawn(c.category), c.locked);
  }
  // Showing progress never rewrites it, damaged or not (the unreadable file was reset by the
  // loader, which is its rule for any reader).
  EXPECT_EQ(FileText("Dish"), record("Dish", n + 6));
  EXPECT_EQ(FileText("Fruit"), record("Bird", 2));
}

TEST_F(PuzzleButtons, TheFirstCategoryIsReopenedAtZeroFromLockedOrAnotherCategorysRecord) {
  for (const char* file : {R"({"categoryName":"Bird","currentBoardIndex":-1,"levelScore":0})",
                           R"({"categoryName":"Fish","currentBoardIndex":2,"levelScore":70})",
                           R"({"categoryName":"Bird","currentBoardIndex":-7,"levelScore":0})"}) {
    SCOPED_TRACE(file);
    Seed("Bird_SaveData.json", file);
    Enter({"Bird"});
    EXPECT_EQ(TextOf("Bird"), Of(0));
    EXPECT_TRUE(Clickable("Bird"));
    EXPECT_EQ(FileText("Bird"), R"({"categoryName":"Bird","currentBoardIndex":0,"levelScore":0})");
  }
  // Progress already made stays.
  Seed("Bird_SaveData.json", R"({"categoryName":"Bird","currentBoardIndex":2,"levelScore":9})");
  Enter({"Bird"});
  EXPECT_EQ(TextOf("Bird"), Of(2));
  EXPECT_EQ(FileText("Bird"), R"({"categoryName":"Bird","currentBoardIndex":2,"levelScore":9})");
}

TEST_F(PuzzleButtons, AClickOnAnOpenButtonSelectsItsCategoryAndPulsesALockedOneDoesNothing) {
  Seed("Mammal_SaveData.json", R"({"categoryName":"Mammal","currentBoardIndex":1,"levelScore":0})");
  Enter({"Bird", "Mammal", "Fish"});
  auto gameData = Assets::Load<GameData>("gamedata/GameData.json");
  ASSERT_TRUE(gameData);
  gameData->selectedCategoryName = "Before";

  O("Fish")->GetComponent<Button>()->Press();
  Frames(30);
  EXPECT_EQ(gameData->selectedCategoryName, "Before");
  EXPECT_FLOAT_EQ(O("Fish")->transform().localScale.x, 1);

  O("Mammal")->GetComponent<Button>()->Press();
  EXPECT_EQ(gameData->selectedCategoryName, "Mammal");
  // Down towards 0.95 for 0.1 s, when the second tween starts and takes over back to 1: the
  // deepest point is two thirds of the way down.
  Frames(6);
  float deepest = O("Mammal")->transform().localScale.x;
  EXPECT_NEAR(deepest, 1 - 0.05f * 2 / 3, 0.005f);
  Frames(3);
  EXPECT_GT(O("Mammal")->transform().localScale.x, deepest);
  Frames(9);
  EXPECT_FLOAT_EQ(O("Mammal")->transform().localScale.x, 1);
}
}  // namespace
