#include "game/puzzle/Timer.h"

#include <gtest/gtest.h>

#include "PuzzleFixtures.h"
#include "game/events/GameEvents.h"
#include "game/puzzle/CountDownTimer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// Reads the labels in its first Update, after every Start of the frame but before the GUI pass.
class LabelSpy : public Component {
  WH_COMPONENT(LabelSpy)
 public:
  Text* mm = nullptr;
  Text* ss = nullptr;
  std::string seen;
  void Update() override {
    // The colon makes the text non-empty even when both labels are empty, so the first reading is
    // the one kept.
    if (seen.empty()) seen = mm->text + ":" + ss->text;
  }
};
WH_REGISTER_COMPONENT(LabelSpy) { type.Field("mm", &LabelSpy::mm).Field("ss", &LabelSpy::ss); }

struct GameOverCounter {
  int raised = 0;
  void Heard() { ++raised; }
  // The event is static and outlives this object, so the destructor has to remove the same pair;
  // otherwise a later game over would call into a destroyed counter.
  GameOverCounter() { GameEvents::OnGameOver.Subscribe(this, &GameOverCounter::Heard); }
  ~GameOverCounter() { GameEvents::OnGameOver.Unsubscribe(this, &GameOverCounter::Heard); }
};

class Timers : public EngineTest {
 protected:
  void Enter(const std::string& type, const std::string& tag) {
    EnterScene("GameCasual", R"({"objects": [
      {"name": "MM", "components": [{"type": "Text", "fields": {"text": "--"}}]},
      {"name": "SS", "components": [{"type": "Text", "fields": {"text": "--"}}]},
      {"name": "Spy", "components": [{"type": "LabelSpy", "fields": {"mm": {"object": "MM"}, "ss": {"object": "SS"}}}]},
      {"name": "Clock", "tag": ")" +
                                 tag + R"(", "components": [{"type": ")" + type + R"(", "fields": {
          )" + (type == "CountDownTimer" ? std::string(R"("currentGameData": "gamedata/GameData.json", )") : "") +
                                 R"("timerText_mm": {"object": "MM"}, "timerText_ss": {"object": "SS"}}}]}]})");
  }
  std::string Labels() {
    auto& scene = SceneManager::activeScene();
    return scene.FindPath("MM")->GetComponent<Text>()->text + ":" + scene.FindPath("SS")->GetComponent<Text>()->text;
  }
  std::string SeenAtStart() { return SceneManager::activeScene().FindPath("Spy")->GetComponent<LabelSpy>()->seen; }
  static int FramesFor(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
};

TEST_F(Timers, ThePlayTimerCountsGameTimeInMinutesAndSeconds) {
  Enter("Timer", "Timer");
  Timer* timer = Timer::instance;
  ASSERT_EQ(timer, SceneManager::activeScene().FindPath("Clock")->GetComponent<Timer>());
  struct Case {
    double atSeconds;
    std::string labels;
  };
  double at = 0;
  // The checks avoid whole seconds, so a frame of drift cannot change a label. Minutes wrap after
  // an hour: 3675.5 s is 61 min 15 s and shows 01:15.
  for (Case c : {Case{0.5, "00:00"}, Case{1.1, "00:01"}, Case{59.9, "00:59"}, Case{75.4, "01:15"},
                 Case{3599.9, "59:59"}, Case{3600.5, "00:00"}, Case{3675.5, "01:15"}}) {
    Frames(FramesFor(c.atSeconds - at));
    at = c.atSeconds;
    EXPECT_EQ(Labels(), c.labels) << "at " << c.atSeconds << " s";
  }
  EXPECT_EQ(SeenAtStart(), "00:00");
}

TEST_F(Timers, APausedPlayTimerResumesWithoutAJump) {
  Enter("Timer", "Timer");
  Frames(FramesFor(10.5));
  Timer::instance->PauseTimer();
  Frames(FramesFor(30));
  EXPECT_EQ(Labels(), "00:10");
  Timer::instance->ResumeTimer();
  Frames(FramesFor(1));
  EXPECT_EQ(Labels(), "00:11");
  Timer::instance->StopTimer();
  Frames(FramesFor(5));
  EXPECT_EQ(Labels(), "00:11");
  // Starting again counts from zero; going on from the stopped time would show about 14 seconds
  // here.
  Timer::instance->BeginTiemr();
  Frames(FramesFor(2.5));
  EXPECT_EQ(Labels(), "00:02");
}

TEST_F(Timers, TheTimerInstanceEndsWithItsScene) {
  Enter("Timer", "Timer");
  EXPECT_NE(Timer::instance, nullptr);
  EnterScene("MainMenu", R"({"objects": [{"name": "Nothing"}]})");
  EXPECT_EQ(Timer::instance, nullptr);
}

TEST_F(Timers, TheCountdownShowsTheTimeLeftAndRaisesGameOverOnce) {
  GameOverCounter over;
  PuzzleFixtures::Selection()->selectedBoardData = PuzzleFixtures::Board(3, 120);
  Enter("CountDownTimer", "Untagged");
  struct Case {
    double atSeconds;
    std::string labels;
    int gameOvers;
  };
  double at = 0;
  for (Case c : {Case{0.5, "01:59", 0}, Case{60.5, "00:59", 0}, Case{119.05, "00:00", 0}, Case{119.9, "00:00", 0},
                 Case{120.1, "00:00", 1}, Case{200, "00:00", 1}}) {
    Frames(FramesFor(c.atSeconds - at));
    at = c.atSeconds;
    EXPECT_EQ(Labels(), c.labels) << "at " << c.atSeconds << " s";
    EXPECT_EQ(over.raised, c.gameOvers) << "at " << c.atSeconds << " s";
  }
  EXPECT_EQ(SeenAtStart(), "02:00") << "the allowance shows from the scene start";
}

// The clocks touch their labels only when the digits differ from what the labels show: text
// written over them by anyone else is put right in the next frame, as when they wrote every frame.
TEST_F(Timers, TheClocksPutTheirDigitsBackOverTextWrittenByOthers) {
  struct Case {
    const char* type;
    int allowance;
    std::string labels;
  };
  for (Case c : {Case{"Timer", 0, "00:05"}, Case{"CountDownTimer", 7200, "119:54"}}) {
    SCOPED_TRACE(c.type);
    PuzzleFixtures::Selection()->selectedBoardData = PuzzleFixtures::Board(3, c.allowance);
    Enter(c.type, "Untagged");
    Frames(FramesFor(5.5));
    EXPECT_EQ(Labels(), c.labels);
    auto& scene = SceneManager::activeScene();
    scene.FindPath("MM")->GetComponent<Text>()->text = "--";
    scene.FindPath("SS")->GetComponent<Text>()->text = "--";
    Frames(1);
    EXPECT_EQ(Labels(), c.labels);
  }
}

TEST_F(Timers, NoTimeAllowedEndsTheGameAtTheFirstGuiPass) {
  GameOverCounter over;
  PuzzleFixtures::Selection()->selectedBoardData = PuzzleFixtures::Board(3, 0);
  Enter("CountDownTimer", "Untagged");
  Frames(1);
  EXPECT_EQ(over.raised, 1);
  Frames(60);
  EXPECT_EQ(over.raised, 1);
}

TEST_F(Timers, ACompletedBoardFreezesTheCountdownForGood) {
  struct Case {
    const char* what;
    void (*raise)();
  };
  for (Case c : {Case{"board completed", &GameEvents::BoardCompletedMethod},
                 Case{"next category unlocked", &GameEvents::UnlockNextCategoryMethod}}) {
    SCOPED_TRACE(c.what);
    GameOverCounter over;
    PuzzleFixtures::Selection()->selectedBoardData = PuzzleFixtures::Board(3, 60);
    Enter("CountDownTimer", "Untagged");
    // 17.3 s of play leave 42.7 s. The 100 s after the event are longer than that, so a countdown
    // still running would raise game over.
    Frames(FramesFor(60 - 42.7));
    c.raise();
    Frames(FramesFor(100));
    EXPECT_EQ(Labels(), "00:42");
    EXPECT_EQ(over.raised, 0);
  }
  EnterScene("MainMenu", R"({"objects": []})");
  EXPECT_EQ(GameEvents::OnBoardCompleted.Count(), 0u) << "the countdown unsubscribes when its scene ends";
  EXPECT_EQ(GameEvents::OnUnlockNextCategory.Count(), 0u);
}

TEST_F(Timers, ACountdownDisabledAndEnabledAgainNoLongerFreezes) {
  GameOverCounter over;
  PuzzleFixtures::Selection()->selectedBoardData = PuzzleFixtures::Board(3, 2);
  Enter("CountDownTimer", "Untagged");
  Frames(1);
  auto* countdown = SceneManager::activeScene().FindPath("Clock")->GetComponent<CountDownTimer>();
  countdown->SetEnabled(false);
  countdown->SetEnabled(true);
  // Raised after the toggle, this event no longer stops the clock: the 3 s that follow outlast the
  // 2 s allowance.
  GameEvents::BoardCompletedMethod();
  Frames(FramesFor(3));
  EXPECT_EQ(over.raised, 1);
}
}  // namespace
