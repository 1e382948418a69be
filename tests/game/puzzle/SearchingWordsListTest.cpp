#include "game/puzzle/SearchingWordsList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PuzzleFixtures.h"
#include "game/events/GameEvents.h"
#include "game/progress/DataManager.h"
#include "game/puzzle/SearchingWord.h"
#include "game/puzzle/WordChecker.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/assets/SceneDescription.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"

namespace {
std::shared_ptr<BoardData> BoardOf(const std::vector<std::string>& words) {
  auto board = PuzzleFixtures::Board(0);
  for (const auto& w : words) board->SearchWords.push_back({false, w});
  return board;
}

class SearchingWordsListTest : public EngineTest {
 protected:
  // A panel of the given size with a list whose entries are 300 × 80 with a gap of 10.
  SearchingWordsList* Enter(std::shared_ptr<BoardData> board, Vector2 panel = {1010, 400}) {
    PuzzleFixtures::Selection()->selectedBoardData = std::move(board);
    std::string text = R"({"templates": {"Entry":
        {"name": "Entry", "components": [
          {"type": "Image", "fields": {"size": [300, 80]}},
          {"type": "SearchingWord", "fields": {
             "displayedText": {"object": "Entry/ToFind/Text"},
             "displayedText_FoundWord": {"object": "Entry/Found/Text"},
             "wordToFind": {"object": "Entry/ToFind"}, "wordFound": {"object": "Entry/Found"}}}],
         "children": [
          {"name": "ToFind", "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
          {"name": "Found", "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]}},
      "objects": [{"name": "Canvas", "children": [
        {"name": "Panel", "tag": "SearchingWordsList", "components": [
          {"type": "Image", "fields": {"size": [)" +
                       std::to_string(panel.x) + ", " + std::to_string(panel.y) + R"(]}},
          {"type": "SearchingWordsList", "fields": {"currentGameData": "gamedata/GameData.json",
             "searchingWordTemplate": "Entry", "offset": 10}}]}]}]})";
    EnterScene("GameCasual", text);
    Frames(2);  // the list's start creates the entries; theirs runs on the next frame
    return SceneManager::activeScene().FindPath("Canvas/Panel")->GetComponent<SearchingWordsList>();
  }
  static SearchingWord* Entry(SearchingWordsList* list, size_t i) {
    return list->words().at(i)->GetComponent<SearchingWord>();
  }
  static bool ShowsFound(SearchingWord* e) { return !e->wordToFind->activeSelf() && e->wordFound->activeSelf(); }
  static bool ShowsToFind(SearchingWord* e) { return e->wordToFind->activeSelf() && !e->wordFound->activeSelf(); }
};

std::vector<std::string> Words(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("WORD" + std::to_string(i));
  return out;
}

TEST_F(SearchingWordsListTest, ColumnsGrowWithTheWordCount) {
  struct Case {
    int words;
    int columns;
    int rows;
  };
  for (Case c : {Case{0, 2, 1}, Case{1, 2, 1}, Case{2, 3, 0}, Case{8, 3, 2}, Case{11, 3, 3}, Case{12, 4, 3},
                 Case{15, 4, 3}, Case{16, 5, 3}, Case{19, 5, 3}, Case{20, 6, 3}, Case{24, 6, 4}}) {
    SCOPED_TRACE(c.words);
    SearchingWordsList* list = Enter(BoardOf(Words(c.words)), {10000, 10000});
    EXPECT_EQ(list->wordsNumber(), c.words);
    EXPECT_EQ(list->columns(), c.columns);
    EXPECT_EQ(list->rows(), c.rows);
    EXPECT_EQ(list->words().size(), static_cast<size_t>(c.words));
  }
}

TEST_F(SearchingWordsListTest, EntriesFillRowsFromTheTopLeftAndShrinkToFitThePanel) {
  struct Case {
    int words;
    Vector2 panel;
    float scale;
    Vector2 first;   // entry 0
    Vector2 second;  // entry 1
    Vector2 last;    // the last entry
  };
  // Entries are 300 × 80 with a gap of 10; rows are centred on the panel's origin and the first
  // row sits half a step below the top edge.
  const Case cases[] = {
      // One word keeps the default two columns, so it sits left of the centre.
      {1, {1010, 400}, 1, {-155, 155}, {-155, 155}, {-155, 155}},
      // Rows of 3, 3 and 2: the partial last row starts at the left column.
      {8, {1010, 400}, 1, {-310, 155}, {0, 155}, {0, -25}},
      // Four columns of 310 are wider than 1010: shrink to 0.80 (steps 250 × 74).
      {12, {1010, 400}, 0.80f, {-375, 163}, {-125, 163}, {375, 15}},
      // 24 words: six columns, shrunk to 0.52 (steps 166 × 51.6), four rows.
      {24, {1010, 400}, 0.52f, {-415, 174.2f}, {-249, 174.2f}, {415, 19.4f}},
      // Ten words in three columns make four rows; too tall for a 210 panel: 0.53 (steps 169 × 52.4).
      {10, {1010, 210}, 0.53f, {-169, 78.8f}, {0, 78.8f}, {-169, -78.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    SearchingWordsList* list = Enter(BoardOf(Words(c.words)), c.panel);
    ASSERT_EQ(list->words().size(), static_cast<size_t>(c.words));
    auto at = [&](size_t i) { return list->words()[i]->transform().localPosition; };
    Vector3 scale = list->words()[0]->transform().localScale;
    EXPECT_NEAR(scale.x, c.scale, 1e-4);
    EXPECT_NEAR(scale.y, c.scale, 1e-4);
    EXPECT_FLOAT_EQ(scale.z, 0.01f);
    const std::pair<size_t, Vector2> expected[] = {
        {0, c.first}, {c.words > 1 ? 1 : 0, c.second}, {static_cast<size_t>(c.words - 1), c.last}};
    for (auto& [index, pos] : expected) {
      SCOPED_TRACE(index);
      EXPECT_NEAR(at(index).x, pos.x, 0.01);
      EXPECT_NEAR(at(index).y, pos.y, 0.01);
      EXPECT_EQ(at(index).z, 0);
    }
    // Every entry lies inside the panel.
    for (GameObject* entry : list->words()) {
      Vector3 p = entry->transform().localPosition;
      EXPECT_LE(std::abs(p.x) + 150 * scale.x, c.panel.x / 2 + 0.01f);
      EXPECT_LE(std::abs(p.y) + 40 * scale.y, c.panel.y / 2 + 0.01f);
    }
  }
}

TEST_F(SearchingWordsListTest, EachEntryShowsItsWordInBoardOrder) {
  SearchingWordsList* list = Enter(BoardOf({"OWL", "ROBIN", "EAGLE"}));
  const char* expected[] = {"OWL", "ROBIN", "EAGLE"};
  for (size_t i = 0; i < 3; ++i) {
    SearchingWord* e = Entry(list, i);
    EXPECT_EQ(e->word(), expected[i]);
    EXPECT_EQ(e->displayedText->text, expected[i]);
    EXPECT_TRUE(ShowsToFind(e));
    EXPECT_EQ(e->gameObject()->transform().parent(), &list->transform());
  }
}

TEST_F(SearchingWordsListTest, OnlyTheEntriesOfTheFoundWordSwitchToTheFoundLook) {
  SearchingWordsList* list = Enter(BoardOf({"OWL", "ROBIN", "OWL", "HERON"}));
  struct Case {
    std::string raised;
    std::vector<bool> found;  // per entry, after the raise
  };
  const Case cases[] = {
      {"NOPE", {false, false, false, false}}, {"owl", {false, false, false, false}},  // exact comparison
      {"OWLS", {false, false, false, false}}, {"OWL", {true, false, true, false}},    // both entries of a repeated word
      {"HERON", {true, false, true, true}},   {"OWL", {true, false, true, true}},     // a second find changes nothing
  };
  std::vector<int> indexes{1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raised);
    GameEvents::CorrectWordMethod(c.raised, indexes);
    for (size_t i = 0; i < c.found.size(); ++i) {
      SCOPED_TRACE(i);
      SearchingWord* e = Entry(list, i);
      EXPECT_EQ(ShowsFound(e), c.found[i]);
      EXPECT_EQ(ShowsToFind(e), !c.found[i]);
      if (c.found[i]) {
        EXPECT_EQ(e->displayedText_FoundWord->text, e->word());
      }
    }
  }
}

TEST_F(SearchingWordsListTest, AFindBeforeTheEntriesFirstFrameKeepsTheFoundLook) {
  Enter(BoardOf({"OWL", "ROBIN"}));
  // The list starts in the first frame; its entries start one frame later.
  SceneManager::LoadSceneNow("GameCasual");
  Frames(1);
  auto* list = SceneManager::activeScene().FindPath("Canvas/Panel")->GetComponent<SearchingWordsList>();
  GameEvents::CorrectWordMethod("OWL", {});
  Frames(1);
  EXPECT_TRUE(ShowsFound(Entry(list, 0)));
  EXPECT_TRUE(ShowsToFind(Entry(list, 1)));
}

TEST_F(SearchingWordsListTest, EntriesStopListeningWithTheirScene) {
  Enter(BoardOf({"OWL", "ROBIN"}));
  const size_t listening = GameEvents::OnCorrectWord.Count();
  EnterScene("Empty", R"({"objects": []})");
  EXPECT_EQ(GameEvents::OnCorrectWord.Count(), listening - 2);
  GameEvents::CorrectWordMethod("OWL", {});  // must not reach the destroyed entries
}

TEST_F(SearchingWordsListTest, PressingAnEntryLogsItsWord) {
  SearchingWordsList* list = Enter(BoardOf({"OWL", "ROBIN"}));
  Entry(list, 1)->Btn_WordDescription();
  EXPECT_TRUE(log.Contains("Btn Description: ROBIN"));
}

TEST_F(SearchingWordsListTest, WithoutABoardTheListStaysEmptyAndSaysWhy) {
  SearchingWordsList* list = Enter(nullptr);
  EXPECT_TRUE(list->words().empty());
  EXPECT_TRUE(log.Contains("no board selected"));
}
}  // namespace

// The authored game scene, with the real content.
namespace {
class GameCasualScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Other suites register test scenes under this name; this one builds the content file.
    SceneManager::Register("GameCasual", [](Scene& scene, std::string& error) {
      return SceneDescription::Build("GameCasual", scene, error);
    });
    Camera::SetScreenSize({1080, 1920});
    WordChecker::boardCompleted = WordChecker::lastBoardCompleted = WordChecker::unlockNextCategory = false;
  }
  void TearDown() override {
    EngineTest::TearDown();
    WordChecker::boardCompleted = WordChecker::lastBoardCompleted = WordChecker::unlockNextCategory = false;
  }
  // Loads the scene for a category whose progress points at board `index` and plays past the
  // start popup, which holds the grid and the list back until it is dismissed.
  void Enter(const std::string& category, int index = -1) {
    PuzzleFixtures::Selection()->selectedCategoryName = category;
    if (index >= 0) DataManager::Save_LevelData(Level_Data(category, index), category);
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
    ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
    grid = GameObject::FindWithTag("WordsGrid")->GetComponent<WordsGrid>();
    list = GameObject::FindWithTag("SearchingWordsList")->GetComponent<SearchingWordsList>();
  }
  static void Rect(const GameObject* o, Vector2& min, Vector2& max) {
    ASSERT_TRUE(o->GetComponent<Graphic>()->WorldRect(min, max)) << o->Path();
  }
  void Pointer(PointerPhase phase, int square) {
    Vector2 world = grid->squareList().at(static_cast<size_t>(square))->transform().position().xy();
    Input::PushPointer(phase, Camera::main()->WorldToScreenPoint(world));
    Frames(1);
  }
  void Drag(int from, int to, int step) {
    Pointer(PointerPhase::Down, from);
    for (int i = from + step; i != to + step; i += step) Pointer(PointerPhase::Move, i);
    Pointer(PointerPhase::Up, to);
  }
  SearchingWord* EntryFor(const std::string& word) const {
    for (GameObject* o : list->words())
      if (auto* e = o->GetComponent<SearchingWord>(); e && e->word() == word) return e;
    return nullptr;
  }
  WordsGrid* grid = nullptr;
  SearchingWordsList* list = nullptr;
};

TEST_F(GameCasualScene, PlaysTheFirstBirdBoardWithItsWordList) {
  Enter("Bird");
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().back().text);
  EXPECT_EQ(grid->squareList().size(), 36u);
  std::vector<std::string> words;
  for (GameObject* o : list->words()) words.push_back(o->GetComponent<SearchingWord>()->displayedText->text);
  EXPECT_EQ(words, (std::vector<std::string>{"OWL", "ROBIN", "EAGLE", "HERON", "WREN"}));
  EXPECT_NE(GameObject::FindWithTag("ScoreManager"), nullptr);
  EXPECT_NE(GameObject::FindWithTag("Timer"), nullptr);
}

TEST_F(GameCasualScene, DraggingAWordCrossesItOffTheList) {
  Enter("Bird");
  Drag(27, 29, 1);  // O-W-L, down the fifth column
  EXPECT_TRUE(EntryFor("OWL")->isFound());
  EXPECT_TRUE(EntryFor("OWL")->wordFound->activeInHierarchy());
  EXPECT_FALSE(EntryFor("ROBIN")->isFound());
  Drag(30, 6, -6);  // N-I-B-O-R: ROBIN backwards finds nothing
  EXPECT_FALSE(EntryFor("ROBIN")->isFound());
  Drag(6, 30, 6);  // R-O-B-I-N along the top row
  EXPECT_TRUE(EntryFor("ROBIN")->isFound());
  EXPECT_EQ(SceneManager::activeScene().FindPath("Canvas/Stats/Score/Value")->GetComponent<Text>()->text, "950");
}

TEST_F(GameCasualScene, FindingEveryWordOfTheFirstBirdBoardSavesBoardIndexOne) {
  // Bird opened at 0, as the category screen leaves the first category of a fresh install.
  Enter("Bird", 0);
  // OWL down 27-29, then ROBIN, EAGLE, HERON and WREN left to right along rows 0, 5, 3 and 1
  // (six squares to a column), each within 10 s of the last.
  Drag(27, 29, 1);
  Drag(6, 30, 6);
  Drag(11, 35, 6);
  Drag(9, 33, 6);
  Drag(13, 31, 6);
  for (GameObject* o : list->words()) EXPECT_TRUE(o->GetComponent<SearchingWord>()->isFound()) << o->Path();
  EXPECT_TRUE(WordChecker::boardCompleted);
  EXPECT_EQ(Storage::ReadText(DataFile("Bird_SaveData.json")).value_or("missing"),
            R"({"categoryName":"Bird","currentBoardIndex":1,"levelScore":2375})");
}

// Every board of the Casual catalogue: the grid stays on screen between the score row and the
// word panel, and the word entries stay inside the panel.
TEST_F(GameCasualScene, EveryCasualBoardFitsBetweenTheHeaderAndTheWordPanel) {
  auto catalogue = Assets::Load<GameLevelData>("catalogues/Casual.json");
  ASSERT_TRUE(catalogue);
  for (const auto& record : catalogue->data) {
    for (int index = 0; index < static_cast<int>(record.boardData.size()); ++index) {
      SCOPED_TRACE(record.categoryName + " " + std::to_string(index));
      Enter(record.categoryName, index);
      ASSERT_EQ(PuzzleFixtures::Selection()->selectedBoardData, record.boardData[static_cast<size_t>(index)]);
      Vector2 statsMin, statsMax, panelMin, panelMax;
      Rect(SceneManager::activeScene().FindPath("Canvas/Stats/Score"), statsMin, statsMax);
      Rect(list->gameObject(), panelMin, panelMax);
      const float halfWidth = Camera::main()->orthographicSize * 1080.0f / 1920.0f;
      for (GameObject* square : grid->squareList()) {
        Vector2 min, max;
        Rect(square, min, max);
        EXPECT_GE(min.x, -halfWidth);
        EXPECT_LE(max.x, halfWidth);
        EXPECT_LE(max.y, statsMin.y);
        EXPECT_GE(min.y, panelMax.y);
        // Large enough to touch: at least 80 canvas units a tile.
        EXPECT_GE(max.x - min.x, 0.8f);
      }
      for (GameObject* entry : list->words()) {
        Vector2 min, max;
        Rect(entry, min, max);
        EXPECT_GE(min.x, panelMin.x);
        EXPECT_LE(max.x, panelMax.x);
        EXPECT_GE(min.y, panelMin.y);
        EXPECT_LE(max.y, panelMax.y);
      }
    }
  }
}
}  // namespace
