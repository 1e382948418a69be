#include "game/puzzle/ScoreManager.h"

#include <gtest/gtest.h>

#include "PuzzleFixtures.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class Score : public EngineTest {
 protected:
  // The returned pointer belongs to the scene just entered, so callers take a new one after each
  // call. The label starts with the text "Score", which lets a test see whether the manager has
  // written to it yet.
  ScoreManager* Enter(int words) {
    PuzzleFixtures::Selection()->selectedBoardData = PuzzleFixtures::Board(words);
    EnterScene("GameCasual", R"({"objects": [
      {"name": "Label", "components": [{"type": "Text", "fields": {"text": "Score"}}]},
      {"name": "Score", "tag": "ScoreManager", "components": [{"type": "ScoreManager", "fields": {
          "currentGameData": "gamedata/GameData.json", "scoreText": {"object": "Label"}}}]}]})");
    Frames(1);  // scene start; one frame of play
    return SceneManager::activeScene().FindPath("Score")->GetComponent<ScoreManager>();
  }
  std::string Label() { return SceneManager::activeScene().FindPath("Label")->GetComponent<Text>()->text; }
  // Converts at 60 frames a second; adding 0.5 before the cast rounds to the nearest frame, so a
  // float product just under a whole number does not lose one.
  static int FramesFor(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }
};

TEST_F(Score, TheBestScoreIsSizedFromTheWordsAndTheLabelWaitsForAFind) {
  ScoreManager* s = Enter(6);
  EXPECT_EQ(s->searchWordsCount, 6);
  // Every word at the fastest rate: 6 x 475 = 2850.
  EXPECT_EQ(s->maxScore, 2850);
  EXPECT_EQ(Label(), "Score");
}

// The running total goes 475, 675, 800, 880, 1080, 1205. It passes 1200 on the last find alone,
// and no frame is played after that.
TEST_F(Score, AFindScoresByTheTimeSinceThePreviousOne) {
  ScoreManager* s = Enter(6);
  struct Case {
    float secondsApart;
    float points;
  };
  float total = 0;
  // The first find counts from the scene start (one frame already played).
  bool first = true;
  // Kept under 1200 so that no decay step interferes.
  for (Case c : {Case{4, 475}, Case{15, 200}, Case{25, 125}, Case{31, 80}, Case{19.5f, 200}, Case{29.5f, 125}}) {
    SCOPED_TRACE(c.secondsApart);
    // The first wait is one frame shorter because Enter already played one: 4 s is 240 frames, so
    // 239 remain.
    Frames(FramesFor(c.secondsApart) - (first ? 1 : 0));
    first = false;
    s->AddScore();
    total += c.points;
    EXPECT_EQ(s->currentScore, total);
    EXPECT_EQ(Label(), ScoreManager::FormatScore(total));
    EXPECT_EQ(s->timeBetweenWords, 0);
  }
  EXPECT_EQ(Label(), "1205");
}

// The time bands exclude their ends: exactly 0, 10, 20 or 30 falls in none of them and earns 80,
// as a negative time does, while 10.01 earns 200.
TEST_F(Score, TheWindowEdgesScoreTheSlowestPoints) {
  ScoreManager* s = Enter(6);
  struct Case {
    float t;
    float points;
  };
  for (Case c : {Case{0, 80}, Case{-1, 80}, Case{10, 80}, Case{20, 80}, Case{30, 80}, Case{0.01f, 475},
                 Case{10.01f, 200}, Case{29.99f, 125}}) {
    SCOPED_TRACE(c.t);
    float before = s->currentScore;
    // Set directly with no frame played before AddScore, so the exact edge value is what gets
    // scored.
    s->timeBetweenWords = c.t;
    s->AddScore();
    EXPECT_EQ(s->currentScore - before, c.points);
  }
}

// A score above 1200 drops by 25 per ten seconds: 1350 goes to 1325, 1300, 1275. 1210 loses one
// step to 1185 and then stays, and 900 never moves. Samples sit 0.1 s, or six frames, either side
// of a step, which absorbs the frame Enter has already played.
TEST_F(Score, AHighScoreLoses25EveryTenSecondsDownTo1200OrLess) {
  struct Sample {
    float atSeconds;
    float score;
  };
  struct Case {
    float start;
    std::vector<Sample> samples;
  };
  std::vector<Case> cases = {
      {1350, {{9.9f, 1350}, {10.1f, 1325}, {19.9f, 1325}, {20.1f, 1300}, {30.1f, 1275}, {35, 1275}}},
      {1210, {{9.9f, 1210}, {10.1f, 1185}, {60, 1185}, {120, 1185}}},
      {900, {{10.1f, 900}, {60, 900}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    ScoreManager* s = Enter(6);
    // The cast matches the overload that adds a given number of points; in a fresh scene that
    // makes it the starting score.
    s->AddScore(static_cast<int>(c.start));
    float at = 0;
    for (Sample sample : c.samples) {
      // Plays just the gap since the previous sample: from 9.9 to 10.1 is 12 frames.
      Frames(FramesFor(sample.atSeconds - at));
      at = sample.atSeconds;
      EXPECT_EQ(s->currentScore, sample.score) << "at " << sample.atSeconds << " s";
    }
    EXPECT_EQ(Label(), ScoreManager::FormatScore(c.samples.back().score));
  }
}

TEST_F(Score, PercentageRoundsHalvesToEvenAndSliderValueDoesNotRound) {
  struct Case {
    int words;
    float score;
    float percentage;
    float slider;
  };
  for (Case c : {Case{6, 1425, 50, 0.5f}, Case{8, 475, 12, 0.125f}, Case{8, 2375, 62, 0.625f}, Case{6, 2850, 100, 1},
                 Case{6, 0, 0, 0}, Case{3, 475, 33, 475.0f / 1425}}) {
    SCOPED_TRACE(std::to_string(c.words) + " words, " + std::to_string(c.score));
    ScoreManager* s = Enter(c.words);
    s->currentScore = c.score;
    EXPECT_EQ(s->Percentage(), c.percentage);
    EXPECT_FLOAT_EQ(s->SliderValue(), c.slider);
  }
  ScoreManager* empty = Enter(0);
  EXPECT_EQ(empty->Percentage(), 0) << "a board without words never divides by zero";
  EXPECT_EQ(empty->SliderValue(), 0);

  struct Round {
    double in, out;
  };
  for (Round r : {Round{62.5, 62}, Round{63.5, 64}, Round{12.5, 12}, Round{0.5, 0}, Round{1.5, 2}, Round{2.4999, 2},
                  Round{2.5001, 3}, Round{-0.5, 0}, Round{-1.5, -2}, Round{1349.5, 1350}})
    EXPECT_EQ(ScoreManager::RoundHalfToEven(r.in), r.out) << r.in;
}

TEST_F(Score, SaveWritesTheRoundedScoreAndTheGivenIndex) {
  ScoreManager* s = Enter(6);
  s->currentScore = 1350;
  s->Save("Bird", 2);
  EXPECT_EQ(Storage::ReadText(DataFile("Bird_SaveData.json")).value_or(""),
            R"({"categoryName":"Bird","currentBoardIndex":2,"levelScore":1350})");
  // A tie, saved as the even 1186. The whole text is compared, so key order and spacing count too.
  s->currentScore = 1186.5f;
  s->Save("Fish", 3);
  EXPECT_EQ(Storage::ReadText(DataFile("Fish_SaveData.json")).value_or(""),
            R"({"categoryName":"Fish","currentBoardIndex":3,"levelScore":1186})");
}

TEST_F(Score, TheLabelShowsAPlainNumber) {
  // Whole scores carry no decimal point, while a fraction is shown unrounded, unlike in the saved
  // file.
  for (auto [score, text] : std::vector<std::pair<float, std::string>>{
           {0, "0"}, {475, "475"}, {1185, "1185"}, {12.5f, "12.5"}, {-25, "-25"}})
    EXPECT_EQ(ScoreManager::FormatScore(score), text);
}
}  // namespace
