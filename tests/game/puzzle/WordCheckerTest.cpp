// The word checker, driven by routed drags over fixture grids: which line the second square
// picks, which later squares it accepts, which words it finds, and what the end of a board
// saves and decides. CatsAndCode (index = column * 5 + row):
//   row 0: C A T S W      words: CATS, CAT, GO, CODE
//   row 1: O O X Y V
//   row 2: G E D I J
//   row 3: K L U E N
// OneWord: G O / A T with the word GO, in the catalogue FourCategories:
//   Alpha (2 boards), Beta (3), Solo (1), Gamma (1).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "GridSceneFixture.h"
#include "game/ads/AdCounter.h"
#include "game/progress/DataManager.h"
#include "game/screens/PuzzleButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"

namespace {
using Ray = WordChecker::Ray;
using RayField = Ray WordChecker::*;

class WordCheckerScene : public GridScene {
 protected:
  const BoardData& Board() { return *checker->currentGameData->selectedBoardData; }
  bool Found(const std::string& word) {
    for (auto& w : Board().SearchWords)
      if (w.Word == word) return w.Found;
    ADD_FAILURE() << word << " is not on the board";
    return false;
  }
  static constexpr int C = 0, O = 1, G = 2, A = 5, O2 = 6, T = 10, X = 11, D = 12, S = 15, E = 18;
};

TEST_F(WordCheckerScene, ASingleSquareDragFindsNothing) {
  Build();
  Press(A);
  EXPECT_EQ(checker->word(), "A");
  EXPECT_EQ(checker->assignedPoints(), 1);
  Up(World(A));
  EXPECT_EQ(checker->word(), "");
  EXPECT_EQ(checker->assignedPoints(), 0);
  EXPECT_TRUE(checker->correctSquareList().empty());
  EXPECT_EQ(bus.Count("correct"), 0);
  EXPECT_EQ(bus.Count("select"), 0);
  EXPECT_EQ(checker->completedWords(), 0);
}

TEST_F(WordCheckerScene, ATwoLetterWordIsFoundAtItsSecondSquare) {
  Build();
  Press(G);
  Enter(O);  // still held
  EXPECT_EQ(bus.Count("correct GO 2,1"), 1);
  EXPECT_TRUE(Found("GO"));
  EXPECT_EQ(checker->completedWords(), 1);
  EXPECT_EQ(checker->word(), "");
  EXPECT_TRUE(checker->correctSquareList().empty());
  EXPECT_EQ(checker->assignedPoints(), 2) << "the step waits for the release";
}

TEST_F(WordCheckerScene, TheSecondSquareChoosesTheLine) {
  struct Case {
    std::string board;
    int first;
    std::vector<Vector2> via;  // pointer path between the two squares, crossing no other square
    int second;
    RayField expected;
    std::string note;
  };
  // Tall2x13: two columns at x = -0.75 and 0.75, thirteen rows from y = 9 down to y = -9;
  // x = 0 runs between the columns.
  std::vector<Case> cases = {
      {"boards/CatsAndCode.json", D, {}, 16, &WordChecker::rayDiagonalRightUp, "45 degrees up-right"},
      {"boards/CatsAndCode.json", G, {}, X, &WordChecker::rayDiagonalRightUp, "(0.894, 0.447)"},
      {"boards/CatsAndCode.json", D, {}, X, &WordChecker::rayUp, "up"},
      {"boards/CatsAndCode.json", D, {}, 13, &WordChecker::rayDown, "down"},
      {"boards/CatsAndCode.json", D, {}, 7, &WordChecker::rayLeft, "left"},
      {"boards/CatsAndCode.json", D, {}, 17, &WordChecker::rayRight, "right"},
      {"boards/CatsAndCode.json", D, {}, O2, &WordChecker::rayDiagonalLeftUp, "up-left"},
      {"boards/CatsAndCode.json", D, {}, 8, &WordChecker::rayDiagonalLeftDown, "down-left"},
      {"boards/CatsAndCode.json", D, {}, E, &WordChecker::rayDiagonalRightDown, "down-right"},
      {"boards/Tall2x13.json", 12, {}, 11, &WordChecker::rayUp, "straight above"},
      // (1.5, 18) normalises to (0.083, 0.997): within the straight band.
      {"boards/Tall2x13.json", 12, {{0, -9}, {0, 9}}, 13, &WordChecker::rayUp, "(0.08, 0.997)"},
      // (1.5, 12) normalises to (0.124, 0.992): outside it, so the quadrant's diagonal.
      {"boards/Tall2x13.json", 12, {{0, -9}, {0, 3}}, 17, &WordChecker::rayDiagonalRightUp, "(0.12, 0.993)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    TearDown();
    SetUp();
    GridSceneOptions o;
    o.board = c.board;
    o.orthographicSize = 12;
    Build(o);
    Press(c.first);
    for (Vector2 p : c.via) Move(p);
    Enter(c.second);
    EXPECT_EQ(checker->currentRay(), checker->*c.expected);
    EXPECT_EQ(checker->currentRay().origin, (Vector3{World(c.first).x, World(c.first).y, 0}));
    // Whatever its direction, the second square is accepted.
    EXPECT_EQ(checker->correctSquareList(), (std::vector<int>{c.first, c.second}));
    EXPECT_EQ(Look(c.second), "selected");
  }
}

TEST_F(WordCheckerScene, LaterSquaresCountOnlyOnTheLineFromTheFirstSquare) {
  Build();
  Press(G);
  Enter(X);  // two right, one up: the up-right diagonal from G
  Enter(T);  // (2, 0) lies on that diagonal
  EXPECT_EQ(checker->correctSquareList(), (std::vector<int>{G, X, T}));
  EXPECT_EQ(checker->word(), "GXT");
  Enter(S);  // (3, 0): off the line, spent but not used
  EXPECT_EQ(checker->correctSquareList(), (std::vector<int>{G, X, T}));
  EXPECT_EQ(checker->word(), "GXT");
  EXPECT_EQ(checker->assignedPoints(), 4);
  EXPECT_EQ(Look(S), "normal");
  EXPECT_EQ(bus.Count("check S 15"), 1);
  EXPECT_EQ(bus.Count("select"), 2);
}

TEST_F(WordCheckerScene, ASquareOffTheLineIsSkippedAndTheWordGoesOn) {
  Build();
  Press(C);
  Enter(A);   // the line runs right
  Enter(O2);  // below A: off the line
  Enter(T);   // back on it: C-A-T
  EXPECT_EQ(bus.Count("correct CAT 0,5,10"), 1);
  EXPECT_EQ(Look(O2), "normal");
  EXPECT_FALSE(Found("CATS"));
}

TEST_F(WordCheckerScene, DraggingAWordBackwardsDoesNotFindIt) {
  Build();
  Drag({E, D, O2, C});  // EDOC
  EXPECT_EQ(bus.Count("correct"), 0);
  EXPECT_FALSE(Found("CODE"));
  for (int i : {E, D, O2, C}) EXPECT_EQ(Look(i), "normal");
  Drag({C, O2, D, E});
  EXPECT_EQ(bus.Count("correct CODE 0,6,12,18"), 1);
  EXPECT_TRUE(Found("CODE"));
}

TEST_F(WordCheckerScene, CatIsFoundBeforeCatsAndCatsOnTheNextDrag) {
  Build();
  Drag({C, A, T, S});
  EXPECT_TRUE(Found("CAT"));
  EXPECT_FALSE(Found("CATS"));
  EXPECT_EQ(bus.Count("check S"), 0) << "the find at T ended the drag";
  Drag({C, A, T, S});
  EXPECT_TRUE(Found("CATS"));
  EXPECT_EQ(bus.Count("correct CATS 0,5,10,15"), 1);
  EXPECT_EQ(bus.Count("correct"), 2);
  EXPECT_EQ(checker->completedWords(), 2);
  EXPECT_EQ(bus.Count("completed"), 0) << "two words are still hidden";
}

// End of board, on the one-word board: one drag G-O wins it.
class BoardEnd : public WordCheckerScene {
 protected:
  static constexpr int kG = 0, kO = 2;
  void Preset(const std::string& category, std::optional<int> index) {
    if (index) DataManager::Save_LevelData(Level_Data(category, *index, 0), category);
  }
  bool HasFile(const std::string& category) { return Storage::Exists(DataFile(category + "_SaveData.json")); }
  int Saved(const std::string& category) {
    EXPECT_TRUE(HasFile(category)) << category;
    return DataManager::Load_LevelData(category, category).currentBoardIndex;
  }
  void Play(const std::string& category) {
    GridSceneOptions o;
    o.board = "boards/OneWord.json";
    o.category = category;
    Build(o);
    Drag({kG, kO});
  }
  int Interstitials() { return 3 - AdCounter::instance->interstitialCounter; }
};

TEST_F(BoardEnd, ANonFinalBoardSavesTheNextIndexAndIsAnnouncedOnce) {
  struct Case {
    std::optional<int> saved;
    int expected;
  };
  // No file and -1 both mean no board done yet: board selection played board 0, so 1 is saved.
  std::vector<Case> cases = {{std::nullopt, 1}, {-1, 1}, {0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "no file");
    TearDown();
    SetUp();
    Preset("Alpha", c.saved);
    Play("Alpha");
    EXPECT_EQ(Saved("Alpha"), c.expected);
    EXPECT_TRUE(WordChecker::boardCompleted);
    EXPECT_FALSE(WordChecker::unlockNextCategory);
    EXPECT_FALSE(WordChecker::lastBoardCompleted);
    EXPECT_EQ(bus.Count("completed"), 1);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_FALSE(HasFile("Beta"));
  }
}

TEST_F(BoardEnd, TheLastBoardOfACategoryOpensTheNextOne) {
  struct Case {
    std::optional<int> betaBefore;
    int betaAfter;
  };
  std::vector<Case> cases = {{std::nullopt, 0}, {-1, 0}, {0, 0}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.betaBefore ? std::to_string(*c.betaBefore) : "no file");
    TearDown();
    SetUp();
    Preset("Alpha", 1);
    Preset("Beta", c.betaBefore);
    Play("Alpha");
    EXPECT_EQ(Saved("Alpha"), 2);
    EXPECT_EQ(Saved("Beta"), c.betaAfter);
    // Both records carry the score of the board just won (one quick find).
    EXPECT_EQ(Storage::ReadText(DataFile("Alpha_SaveData.json")).value_or(""),
              R"({"categoryName":"Alpha","currentBoardIndex":2,"levelScore":475})");
    EXPECT_EQ(DataManager::Load_LevelData("Beta", "Beta").levelScore, 475);
    EXPECT_EQ(checker->nextCategoryName, "Beta");
    EXPECT_TRUE(WordChecker::unlockNextCategory);
    EXPECT_FALSE(WordChecker::boardCompleted);
    EXPECT_FALSE(WordChecker::lastBoardCompleted);
    EXPECT_EQ(bus.Count("completed"), 1);
    EXPECT_EQ(Interstitials(), 1);
  }
}

TEST_F(BoardEnd, OpeningTheNextCategoryNeverResetsItsProgress) {
  struct Case {
    std::string category;
    int savedBefore;
    std::string next;
    std::optional<int> nextBefore;
    int savedAfter, nextAfter;
  };
  std::vector<Case> cases = {
      // A one-board category finished with nothing saved before.
      {"Solo", 0, "Gamma", 1, 1, 1},
      {"Solo", 0, "Gamma", std::nullopt, 1, 0},
      {"Solo", -1, "Gamma", 1, 1, 1},
      // A name the catalogue lacks is sized by its first category (2 boards) and opens the second.
      {"Nowhere", 2, "Beta", 3, 2, 3},
      {"Nowhere", 2, "Beta", std::nullopt, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category + " then " + c.next);
    TearDown();
    SetUp();
    Preset(c.category, c.savedBefore);
    Preset(c.next, c.nextBefore);
    Play(c.category);
    EXPECT_EQ(Saved(c.category), c.savedAfter);
    EXPECT_EQ(Saved(c.next), c.nextAfter);
    EXPECT_EQ(checker->nextCategoryName, c.next);
    EXPECT_TRUE(WordChecker::unlockNextCategory);
  }
}

TEST_F(BoardEnd, AfterTheLastCategoryEveryCompletionTakesTheNextBoardBranch) {
  Preset("Gamma", 0);
  Play("Gamma");
  EXPECT_EQ(Saved("Gamma"), 1);
  EXPECT_TRUE(WordChecker::lastBoardCompleted);
  EXPECT_FALSE(WordChecker::boardCompleted);
  EXPECT_FALSE(WordChecker::unlockNextCategory);
  EXPECT_EQ(bus.Count("completed"), 1);
  EXPECT_EQ(checker->nextCategoryName, "");

  // Later in the same run: the last board of Alpha would open Beta, but no longer does.
  Preset("Alpha", 1);
  bus.events.clear();
  Play("Alpha");
  EXPECT_TRUE(Found("GO"));
  EXPECT_EQ(Saved("Alpha"), 2);
  EXPECT_TRUE(WordChecker::boardCompleted);
  EXPECT_TRUE(WordChecker::lastBoardCompleted);
  EXPECT_FALSE(WordChecker::unlockNextCategory);
  EXPECT_FALSE(HasFile("Beta"));
  EXPECT_EQ(bus.Count("completed"), 1);
  EXPECT_EQ(Interstitials(), 2);
}

TEST_F(BoardEnd, OnADiskThatRefusesSavesTheGameGoesOnFromMemoryAndSavesLater) {
  Preset("Alpha", 0);
  const std::string alphaBefore = *Storage::ReadText(DataFile("Alpha_SaveData.json"));
  Storage::SetWriteFault([](const std::string&) { return ENOSPC; });
  Play("Alpha");
  EXPECT_TRUE(WordChecker::boardCompleted) << "board 0 of 2";
  Play("Alpha");
  EXPECT_TRUE(WordChecker::unlockNextCategory) << "the next board followed, and it was the last";
  EXPECT_EQ(checker->nextCategoryName, "Beta");
  EXPECT_EQ(DataManager::Load_LevelData("Alpha", "Alpha").currentBoardIndex, 2);
  EXPECT_EQ(DataManager::Load_LevelData("Beta", "Beta").currentBoardIndex, 0) << "open for the run";
  EXPECT_EQ(*Storage::ReadText(DataFile("Alpha_SaveData.json")), alphaBefore);
  EXPECT_FALSE(HasFile("Beta"));
  int failures = 0;
  for (const auto& line : log.lines()) failures += line.text.find("Cannot write") != std::string::npos;
  EXPECT_EQ(failures, 1) << "the failure is logged once";

  // The disk takes writes again: the next save writes what memory held too.
  Storage::SetWriteFault(nullptr);
  Play("Beta");
  EXPECT_EQ(Storage::ReadText(DataFile("Alpha_SaveData.json")).value_or(""),
            R"({"categoryName":"Alpha","currentBoardIndex":2,"levelScore":475})");
  EXPECT_EQ(Saved("Beta"), 1);
}

TEST_F(BoardEnd, AStopBetweenTheWinAndTheUnlockIsMendedWhenTheCategoriesShow) {
  // Beta's file is written twice after Alpha's: created at -1 by the unlock's load, then at 0.
  // The game stops dead (no unwinding, no later write) before either.
  for (int stopAtBetaWrite : {1, 2}) {
    SCOPED_TRACE("stopped at Beta's write " + std::to_string(stopAtBetaWrite));
    TearDown();
    SetUp();
    Preset("Alpha", 1);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int betaWrites = 0;
      const std::string beta = DataFile("Beta_SaveData.json");
      Storage::SetWriteFault([&](const std::string& path) {
        if (path == beta && ++betaWrites == stopAtBetaWrite) ::_exit(0);
        return 0;
      });
      Play("Alpha");
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game reached the stop";
    EXPECT_EQ(Saved("Alpha"), 2);
    EXPECT_LT(DataManager::Load_LevelData("Beta", "Beta").currentBoardIndex, 0) << "the stop left Beta locked";

    // The next run: the category screen shows Beta open, and its file says so.
    EnterScene("Categories", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Alpha", "components": [{"type": "Button"},
          {"type": "PuzzleButton", "fields": {"levelData": "catalogues/FourCategories.json"}}]},
        {"name": "Beta", "components": [{"type": "Button"},
          {"type": "PuzzleButton", "fields": {"levelData": "catalogues/FourCategories.json"}}]},
        {"name": "Solo", "components": [{"type": "Button"},
          {"type": "PuzzleButton", "fields": {"levelData": "catalogues/FourCategories.json"}}]}]}]})");
    Frames(1);
    auto button = [](const char* name) {
      return SceneManager::activeScene().FindPath(std::string("Canvas/") + name)->GetComponent<PuzzleButton>();
    };
    EXPECT_FALSE(button("Beta")->levelLocked());
    EXPECT_TRUE(button("Solo")->levelLocked()) << "Beta is open, not finished";
    EXPECT_EQ(Storage::ReadText(DataFile("Beta_SaveData.json")).value_or(""),
              R"({"categoryName":"Beta","currentBoardIndex":0,"levelScore":0})");
  }
}

TEST_F(BoardEnd, ANewGameSceneClearsTheUnlockFlagAndTheFoundWords) {
  Preset("Alpha", 1);
  Play("Alpha");
  ASSERT_TRUE(WordChecker::unlockNextCategory);
  GridSceneOptions o;
  o.board = "boards/OneWord.json";
  o.category = "Beta";
  Build(o);
  EXPECT_FALSE(WordChecker::unlockNextCategory);
  EXPECT_FALSE(Found("GO"));
  EXPECT_EQ(checker->completedWords(), 0);
}

TEST_F(BoardEnd, AfterNextBoardsTheLastBoardOfTheLastCategoryEndsTheGame) {
  // Won boards with boards left set the flag that Next answers by loading the next board; once
  // that board is loaded the flag is spent, so the last board of the last category leaves only
  // lastBoardCompleted set and Next can reach the game-completed popup.
  Preset("Alpha", 0);
  Play("Alpha");
  ASSERT_TRUE(WordChecker::boardCompleted);
  GameEvents::LoadNextLevelMethod();
  Frames(2);
  EXPECT_FALSE(WordChecker::boardCompleted);
  Preset("Gamma", 0);
  Play("Gamma");
  EXPECT_TRUE(WordChecker::lastBoardCompleted);
  EXPECT_FALSE(WordChecker::boardCompleted);
  EXPECT_FALSE(WordChecker::unlockNextCategory);
}

TEST_F(BoardEnd, LoadNextLevelReloadsTheGameScene) {
  Preset("Alpha", 0);
  Play("Alpha");
  const uint64_t before = checker->instanceId();
  GameEvents::LoadNextLevelMethod();
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameCasual");
  GameObject* gridObject = GameObject::FindWithTag("WordsGrid");
  ASSERT_TRUE(gridObject);
  EXPECT_NE(gridObject->GetComponent<WordChecker>()->instanceId(), before);
  EXPECT_EQ(gridObject->GetComponent<WordChecker>()->gameScene, "GameCasual");
}
}  // namespace
