// The first-letter hint: where a word starts on the grid in each direction, which word a hint
// shows, and on the CatsAndCode fixture board (CATS, CAT, GO, CODE) the free hint once per board,
// the advert for the next, the slowest score for a hinted find, the count in Hints.json (a
// damaged one started afresh), and a bus that carries the same events with a hint as without.
#include "game/puzzle/FirstLetterHint.h"

#include <gtest/gtest.h>

#include <fstream>

#include "GridSceneFixture.h"
#include "game/puzzle/ScoreManager.h"
#include "platform/storage/Storage.h"

namespace {
// Rows as seen: A D G / B E H / C F I (columns are stored top to bottom).
BoardData Letters3x3() {
  BoardData b;
  b.Columns = 3;
  b.Rows = 3;
  for (const char* column : {"ABC", "DEF", "GHI"}) {
    BoardData::BoardRow row;
    for (const char* c = column; *c; ++c) row.Row.push_back(std::string(1, *c));
    row.Size = 3;
    b.Board.push_back(row);
  }
  return b;
}

TEST(FirstLetterSquare, FindsTheFirstLetterReadingInEachOfTheEightDirections) {
  struct Case {
    const char* word;
    int square;
  } cases[] = {{"ADG", 0}, {"GDA", 6}, {"ABC", 0}, {"CBA", 2},  {"AEI", 0},   {"IEA", 8},
               {"CEG", 2}, {"GEC", 6}, {"HE", 7},  {"XYZ", -1}, {"ADGX", -1}, {"", -1}};
  const BoardData board = Letters3x3();
  for (const Case& c : cases) EXPECT_EQ(FirstLetterHint::FirstLetterSquare(board, c.word), c.square) << c.word;
}

TEST(FirstLetterSquare, AHintShowsTheFirstUnfoundWordThatLiesOnTheGrid) {
  struct Case {
    std::vector<std::pair<const char*, bool>> words;  // word, found
    const char* chosen;
  } cases[] = {
      {{{"ABC", false}, {"GHI", false}}, "ABC"}, {{{"ABC", true}, {"GHI", false}}, "GHI"},
      {{{"XYZ", false}, {"GHI", false}}, "GHI"},  // not on the grid: skipped
      {{{"ABC", true}, {"GHI", true}}, ""},      {{}, ""},
  };
  for (const Case& c : cases) {
    BoardData board = Letters3x3();
    for (auto [word, found] : c.words) board.SearchWords.push_back({found, word});
    EXPECT_EQ(FirstLetterHint::ChooseHintWord(board), c.chosen);
  }
}

class HintScene : public GridScene {
 protected:
  static constexpr int C = 0, O = 1, G = 2, A = 5, O2 = 6, T = 10, D = 12, E = 18, S = 15;
  FirstLetterHint* Hint() const { return grid->GetComponent<FirstLetterHint>(); }
  float Score() const { return checker->scoreManager->currentScore; }
  std::string HintsFile() const {
    std::ifstream in(DataFile(FirstLetterHint::kFileName));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(HintScene, OneFreeHintABoardThenTheAdvertAndAHintedFindScoresAsTheSlowest) {
  Build({.hint = true});
  FirstLetterHint* hint = Hint();
  ASSERT_TRUE(hint);
  EXPECT_TRUE(hint->FreeHintLeft());
  ASSERT_EQ(hint->ShowFirstLetter(), FirstLetterHint::Ask::Shown);
  EXPECT_EQ(hint->hintWord(), "CATS");
  EXPECT_EQ(hint->hintSquare(), C);
  EXPECT_FALSE(hint->FreeHintLeft());
  // Asking again while the letter pulses spends nothing.
  EXPECT_EQ(hint->ShowFirstLetter(), FirstLetterHint::Ask::Shown);
  EXPECT_EQ(hint->hintsShown(), 1);
  Frames(12);
  EXPECT_GT(Square(C)->transform().localScale.x, Square(A)->transform().localScale.x) << "the C pulses";

  Drag({G, O});  // found 2 frames in: an unhinted quick find
  EXPECT_EQ(Score(), 475);
  EXPECT_EQ(hint->hintWord(), "CATS") << "another word leaves the hint on";
  Drag({C, A, T});  // CAT, not the hinted CATS
  EXPECT_EQ(Score(), 950);
  Drag({C, A, T, S});
  EXPECT_EQ(Score(), 950 + checker->scoreManager->score_0);
  EXPECT_EQ(hint->hintWord(), "");
  Frames(40);
  EXPECT_EQ(Square(C)->transform().localScale, Square(A)->transform().localScale) << "the pulse stops at rest";

  EXPECT_EQ(hint->ShowFirstLetter(), FirstLetterHint::Ask::NeedsAdvert);
  EXPECT_EQ(hint->hintWord(), "");
  EXPECT_EQ(HintsFile(), R"({"hintsShown":1,"advertHints":0,"freeHintBoard":"GameCasual/Alpha/-1"})");
}

TEST_F(HintScene, TheSameBoardAgainHasNoFreeHintAndADamagedCountStartsAfresh) {
  Build({.hint = true});
  ASSERT_EQ(Hint()->ShowFirstLetter(), FirstLetterHint::Ask::Shown);
  Build({.hint = true});  // the same board again (a retry)
  EXPECT_FALSE(Hint()->FreeHintLeft());
  EXPECT_EQ(Hint()->hintsShown(), 1);
  EXPECT_EQ(Hint()->ShowFirstLetter(), FirstLetterHint::Ask::NeedsAdvert);

  Build({.category = "Beta", .hint = true});  // another board
  EXPECT_TRUE(Hint()->FreeHintLeft());

  std::ofstream(DataFile("Alpha_SaveData.json")) << R"({"categoryName":"Alpha","currentBoardIndex":1,"levelScore":5})";
  for (const char* damage : {"", "{\"hintsShown\":", "[1,2]", "\xff\xfe"}) {
    std::ofstream(DataFile(FirstLetterHint::kFileName), std::ios::binary) << damage;
    log.Clear();
    Build({.hint = true});
    EXPECT_TRUE(Hint()->FreeHintLeft()) << damage;
    EXPECT_EQ(Hint()->hintsShown(), 0) << damage;
    EXPECT_TRUE(log.Contains("Hints.json is damaged")) << damage;
    ASSERT_EQ(Hint()->ShowFirstLetter(), FirstLetterHint::Ask::Shown);
    EXPECT_EQ(HintsFile(), R"({"hintsShown":1,"advertHints":0,"freeHintBoard":"GameCasual/Alpha/-1"})");
  }
  std::ifstream in(DataFile("Alpha_SaveData.json"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            R"({"categoryName":"Alpha","currentBoardIndex":1,"levelScore":5})")
      << "the progress file is never touched";
}

TEST_F(HintScene, TheBusCarriesTheSameEventsWithAHintAndBandsAsWithout) {
  auto play = [&] {
    Drag({C, O});
    Drag({C, A, T});
    Drag({A});
    Drag({G, O});
    Drag({C, O2, D, E});
    Drag({C, A, T, S});
  };
  Build();
  play();
  const std::vector<std::string> plain = bus.events;
  bus.Detach();
  TearDown();
  SetUp();
  Build({.bands = true, .hint = true});
  ASSERT_EQ(Hint()->ShowFirstLetter(), FirstLetterHint::Ask::Shown);
  play();
  EXPECT_EQ(bus.events, plain);
}
}  // namespace
