// Play statistics: the rules for the run of days, durations and the fastest board, every
// statistic after a scripted board on the CatsAndCode fixture (CATS, CAT, GO, CODE), the next
// day's play, and damaged files started afresh without touching any other file.
#include "game/puzzle/PlayStatistics.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../puzzle/GridSceneFixture.h"
#include "game/puzzle/ScoreManager.h"
#include "game/screens/LevelCompletePopup.h"

namespace {
TEST(PlayStatisticsRules, TheRunOfDaysGrowsDayByDayAndStartsAgainAfterAGap) {
  struct Case {
    const char* lastDay;
    int run;
    const char* today;
    int after;
    int shownNextDay;  // DaysInARow on the day after `today` without more play
  } cases[] = {
      {"", 0, "2027-01-03", 1, 1},           {"2027-01-03", 1, "2027-01-03", 1, 1},  // the same day again
      {"2027-01-02", 4, "2027-01-03", 5, 5},                                         // the next day
      {"2026-12-31", 2, "2027-01-01", 3, 3},                                         // across a year
      {"2024-02-28", 1, "2024-02-29", 2, 2},                                         // a leap day
      {"2027-01-01", 6, "2027-01-03", 1, 1},                                         // a day missed
      {"2027-01-05", 3, "2027-01-03", 1, 1},                                         // the clock went back
      {"yesterday", 3, "2027-01-03", 1, 1},                                          // not a date
      {"2027-02-30", 3, "2027-03-01", 1, 1},                                         // no such date
  };
  for (const Case& c : cases) {
    Statistics_Data d;
    d.lastDay = c.lastDay;
    d.daysInARow = c.run;
    PlayStatistics::MarkPlayed(d, c.today);
    EXPECT_EQ(d.daysInARow, c.after) << c.lastDay << " -> " << c.today;
    EXPECT_EQ(d.lastDay, c.today);
    EXPECT_EQ(PlayStatistics::DaysInARow(d, c.today), c.after);
  }
  Statistics_Data d;
  d.lastDay = "2027-01-03";
  d.daysInARow = 4;
  EXPECT_EQ(PlayStatistics::DaysInARow(d, "2027-01-04"), 4) << "not broken until a whole day passes";
  EXPECT_EQ(PlayStatistics::DaysInARow(d, "2027-01-05"), 0);
}

TEST(PlayStatisticsRules, DurationsAndTheFastestBoardOfEachCategory) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "0 s"},           {44.6, "45 s"},        {59.4, "59 s"}, {60, "1 min 00 s"}, {754.4, "12 min 34 s"},
               {3600, "1 h 00 min"}, {11230, "3 h 07 min"}, {-5, "0 s"}};
  for (const Case& c : cases) EXPECT_EQ(PlayStatistics::FormatDuration(c.seconds), c.text) << c.seconds;

  Statistics_Data d;
  PlayStatistics::RecordBoard(d, "Bird", 90, 2);
  PlayStatistics::RecordBoard(d, "Fish", 50, 3);
  PlayStatistics::RecordBoard(d, "Bird", 70, 3);   // faster: kept
  PlayStatistics::RecordBoard(d, "Bird", 120, 1);  // slower: not
  EXPECT_EQ(d.boardsWon, 4);
  EXPECT_EQ(d.starsEarned, 9);
  EXPECT_EQ(d.fastestBoards, (std::vector<std::pair<std::string, double>>{{"Bird", 70}, {"Fish", 50}}));
}

class StatisticsScene : public GridScene {
 protected:
  static constexpr int C = 0, O = 1, G = 2, A = 5, O2 = 6, T = 10, D = 12, E = 18, S = 15;
  // Around the whole test, not SetUp and TearDown, which a test may run again in between.
  StatisticsScene() : _today(PlayStatistics::today) {
    PlayStatistics::today = [this] { return day; };
  }
  ~StatisticsScene() override { PlayStatistics::today = _today; }
  std::string File(const std::string& name) const {
    std::ifstream in(DataFile(name));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string day = "2027-01-03";

 private:
  std::function<std::string()> _today;
};

TEST_F(StatisticsScene, EveryStatisticAfterAScriptedBoardAndTheNextDaysPlay) {
  Build({.statistics = true});
  auto* stats = grid->GetComponent<PlayStatistics>();
  ASSERT_TRUE(stats);
  Drag({C, O});  // a miss: no word
  Drag({C, A, T});
  Drag({G, O});
  Frames(30);
  Drag({C, O2, D, E});
  Drag({C, A, T, S});  // the last word: the board is won
  Frames(10);          // the board's clock stopped at the win
  const double boardSeconds = stats->boardSeconds();
  ASSERT_GT(boardSeconds, 0.5);
  const int stars = LevelCompletePopup::StarsFor(checker->scoreManager->Percentage());
  Statistics_Data saved = PlayStatistics::Load();
  EXPECT_EQ(saved.boardsWon, 1);
  EXPECT_EQ(saved.starsEarned, stars);
  EXPECT_GT(stars, 0);
  EXPECT_EQ(saved.wordsFound, 4);
  ASSERT_EQ(saved.fastestBoards.size(), 1u);
  EXPECT_EQ(saved.fastestBoards[0].first, "Alpha");
  EXPECT_NEAR(saved.fastestBoards[0].second, boardSeconds, 1e-9);
  EXPECT_NEAR(saved.playSeconds, boardSeconds, 1e-9) << "saved at the win";
  EXPECT_EQ(saved.lastDay, "2027-01-03");
  EXPECT_EQ(saved.daysInARow, 1);

  // The next day, a second second of play and one word on the same board, left unfinished when
  // the scene is replaced: the time and the word are kept, the board counts no win, and the run
  // of days grows.
  day = "2027-01-04";
  Build({.statistics = true});
  Frames(60);
  Drag({G, O});
  Build({.statistics = true});  // replaces the scene: the unfinished board's play is saved
  saved = PlayStatistics::Load();
  EXPECT_EQ(saved.boardsWon, 1);
  EXPECT_EQ(saved.wordsFound, 5);
  EXPECT_GT(saved.playSeconds, boardSeconds + 1.0);
  EXPECT_EQ(saved.daysInARow, 2);
  EXPECT_EQ(saved.lastDay, "2027-01-04");
  EXPECT_NEAR(saved.fastestBoards[0].second, boardSeconds, 1e-9);
}

TEST_F(StatisticsScene, ThePlayOfAnUnfinishedBoardIsKeptWhenItsSceneEnds) {
  std::ofstream(DataFile(PlayStatistics::kFileName))
      << R"({"boardsWon":2,"starsEarned":5,"wordsFound":9,"playSeconds":100,"lastDay":"2027-01-02","daysInARow":2,"fastestBoards":{"Alpha":30}})";
  Build({.statistics = true});
  Frames(60);
  Drag({G, O});
  // Hidden (as a popup hides the play area), the counts reach the file.
  grid->gameObject()->SetActive(false);
  Statistics_Data saved = PlayStatistics::Load();
  EXPECT_EQ(saved.boardsWon, 2);
  EXPECT_EQ(saved.wordsFound, 10);
  EXPECT_EQ(saved.daysInARow, 3);
  EXPECT_GT(saved.playSeconds, 101.0);
  EXPECT_LT(saved.playSeconds, 103.0);
  EXPECT_EQ(saved.fastestBoards, (std::vector<std::pair<std::string, double>>{{"Alpha", 30}}));
  // While hidden no time is counted.
  Frames(120);
  grid->gameObject()->SetActive(true);
  grid->gameObject()->SetActive(false);
  EXPECT_NEAR(PlayStatistics::Load().playSeconds, saved.playSeconds, 1e-9);
}

TEST_F(StatisticsScene, ADamagedFileStartsAfreshWithAWarningAndTouchesNoOtherFile) {
  const std::string progress = R"({"categoryName":"Alpha","currentBoardIndex":1,"levelScore":5})";
  for (const char* damage : {"", "{\"boardsWon\":", "[3]", "\"text\"", "{\"boardsWon\":-4,\"playSeconds\":\"x\"}"}) {
    // A fresh engine each time: a scene that ends saves its record, which would mend the file.
    bus.Detach();
    TearDown();
    SetUp();
    std::ofstream(DataFile("Alpha_SaveData.json")) << progress;
    std::ofstream(DataFile("AudioData.json")) << R"({"playMusic":false,"playSfx":true})";
    std::ofstream(DataFile(PlayStatistics::kFileName)) << damage;
    log.Clear();
    Build({.statistics = true});
    const bool wrongValues = std::string(damage).find("-4") != std::string::npos;
    EXPECT_EQ(log.Contains("Statistics.json is damaged"), !wrongValues) << damage;
    Statistics_Data saved = PlayStatistics::Load();
    EXPECT_EQ(saved.boardsWon, 0) << damage;
    EXPECT_EQ(saved.playSeconds, 0) << damage;
    EXPECT_EQ(saved.daysInARow, 1) << damage;
    EXPECT_EQ(File("Alpha_SaveData.json"), progress);
    EXPECT_EQ(File("AudioData.json"), R"({"playMusic":false,"playSfx":true})");
  }
  EXPECT_TRUE(PlayStatistics::Clear());
  EXPECT_EQ(
      File(PlayStatistics::kFileName),
      R"({"boardsWon":0,"starsEarned":0,"wordsFound":0,"playSeconds":0.0,"lastDay":"","daysInARow":0,"fastestBoards":{}})");
}
}  // namespace
