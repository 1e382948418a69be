// The pause popup in the real game scenes, driven through its buttons: the 0.5 s before it opens,
// the switches (applied at once, saved when it closes), the confirmation in "GameCasual", the
// straight way out of "GameDaily", an unknown scene, and the countdown running on behind it.
#include "game/screens/PausePopup.h"

#include <gtest/gtest.h>

#include "game/audio/AudioPlayer.h"
#include "game/puzzle/GameLevelData.h"
#include "game/puzzle/Timer.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"

namespace {
class PauseScreen : public EngineTest {
 protected:
  // Registers the two scenes the popup can leave for with loaders that do nothing and report
  // success. The tests can then check the active scene's name without building the real menus.
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* name : {"CategorySelect", "MainMenu"})
      SceneManager::Register(name, [](Scene&, std::string&) { return true; });
  }
  void TearDown() override {
    for (const char* name : {"CategorySelect", "MainMenu"}) SceneManager::Unregister(name);
    EngineTest::TearDown();
  }
  // Returns with the start popup already dismissed, so the pause button can be pressed straight
  // away. An ASSERT that fails in here ends only this helper, not the test.
  void Enter(const std::string& scene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
  }
  GameObject* Find(const std::string& path) { return SceneManager::activeScene().FindPath(path); }
  void Click(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    o->GetComponent<Button>()->Press();
  }
  // A file that was never written reads as "missing", so comparing two reads also works before the
  // first save.
  std::string AudioFile() { return Storage::ReadText(DataFile("AudioData.json")).value_or("missing"); }
};

TEST_F(PauseScreen, TheBoardPlaysOnForHalfASecondThenThePopupHoldsTheTimer) {
  Enter("GameCasual");
  Timer* timer = Timer::instance;
  Click("Canvas/PauseHolder/PauseBtn");
  // The popup is due 0.5 s after the press: still closed after 29 frames, open after 31. The other
  // tests wait 31 frames for the same reason.
  Frames(29);
  EXPECT_FALSE(Find("Canvas/PausePopup")->activeSelf());
  EXPECT_TRUE(Find("WordsGrid")->activeSelf()) << "still playable";
  EXPECT_TRUE(timer->timerGoing);
  Frames(2);
  EXPECT_TRUE(Find("Canvas/PausePopup")->activeSelf());
  EXPECT_FALSE(Find("WordsGrid")->activeSelf());
  EXPECT_FALSE(timer->timerGoing);
  // The popup shows the seconds of the stopped timer, so both texts must agree.
  EXPECT_EQ(Find("Canvas/PausePopup/Time/ss")->GetComponent<Text>()->text, timer->timerText_ss->text);
  EXPECT_EQ(Find("Canvas/PausePopup/Score/Value")->GetComponent<Text>()->text, "0");
  EXPECT_TRUE(Find("Canvas/PausePopup/Music/On")->activeSelf());
  EXPECT_FALSE(Find("Canvas/PausePopup/Music/Off")->activeSelf());

  // Music off stops it at once; nothing is saved until the popup closes.
  ASSERT_TRUE(AudioPlayer::instance->playMusic());
  // Taken before the switch is flipped. The music stops at once, yet the file must stay the same
  // until the popup closes.
  const std::string before = AudioFile();
  Click("Canvas/PausePopup/Music/On");
  EXPECT_FALSE(AudioPlayer::instance->playMusic());
  EXPECT_TRUE(Find("Canvas/PausePopup/Music/Off")->activeSelf());
  EXPECT_EQ(AudioFile(), before);

  // Resume: 0.25 s of shrinking, then the timer restarts (Casual) and the switches are saved.
  Click("Canvas/PausePopup/Resume");
  // 14 frames are 0.23 s and 16 are 0.27 s, on either side of the 0.25 s. The timer, the grid and
  // the saved file all change at that moment, while the popup itself is checked only 10 frames
  // later.
  Frames(14);
  EXPECT_FALSE(timer->timerGoing);
  Frames(2);
  EXPECT_TRUE(timer->timerGoing);
  EXPECT_TRUE(Find("WordsGrid")->activeSelf());
  EXPECT_EQ(AudioFile(), R"({"playMusic":false,"playSfx":true})");
  Frames(10);
  EXPECT_FALSE(Find("Canvas/PausePopup")->activeSelf());

  // Pausing again shows the switch as saved.
  Click("Canvas/PauseHolder/PauseBtn");
  Frames(31);
  EXPECT_TRUE(Find("Canvas/PausePopup/Music/Off")->activeSelf());
  EXPECT_FALSE(Find("Canvas/PausePopup/Music/On")->activeSelf());
}

TEST_F(PauseScreen, MenuInCasualAsksFirstAndCancelKeepsTheTimerStopped) {
  Enter("GameCasual");
  Timer* timer = Timer::instance;
  Click("Canvas/PauseHolder/PauseBtn");
  Frames(31);
  Click("Canvas/PausePopup/Menu");
  EXPECT_TRUE(Find("Canvas/PauseConfirm")->activeSelf());
  // The confirmation replaces the popup, which has closed 10 frames later, and the scene has not
  // been left yet.
  Frames(10);
  EXPECT_FALSE(Find("Canvas/PausePopup")->activeSelf());
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameCasual");
  Click("Canvas/PauseConfirm/Cancel");
  EXPECT_TRUE(Find("Canvas/PausePopup")->activeSelf());
  // One second is longer than both the 0.25 s shrink and the 0.5 s delay, so a restart set off by
  // Cancel would show here.
  Frames(60);
  EXPECT_FALSE(timer->timerGoing);
  EXPECT_FALSE(Find("Canvas/PauseConfirm")->activeSelf());
  Click("Canvas/PausePopup/Menu");
  // The confirmation takes a click after only 5 frames, before the 10 allowed above for the popup
  // to disappear.
  Frames(5);
  Click("Canvas/PauseConfirm/Yes");
  // The scene change is seen one frame after the click and not inside it.
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "CategorySelect");
}

TEST_F(PauseScreen, MenuInDailyLeavesForTheMainMenuAndResumeLeavesTheTimerStopped) {
  Enter("GameDaily");
  Click("Canvas/PauseHolder/PauseBtn");
  Frames(31);
  Click("Canvas/PausePopup/Resume");
  Frames(40);
  EXPECT_FALSE(Timer::instance->timerGoing) << "only GameCasual restarts the play timer";
  Click("Canvas/PauseHolder/PauseBtn");
  Frames(31);
  // The key must be absent first, so that the 1 read below can only have been written by the Menu
  // button.
  EXPECT_FALSE(PlayerPrefs::HasKey("firstPlayThru"));
  Click("Canvas/PausePopup/Menu");
  // GameDaily has no confirmation: the press resets the key at once and the main menu is active
  // one frame later.
  EXPECT_FALSE(Find("Canvas/PauseConfirm")->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("firstPlayThru"), 1);
  EXPECT_TRUE(log.Contains("Play Through Reset"));
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
}

TEST_F(PauseScreen, AnUnknownSceneCannotBeLeftButResumes) {
  Enter("GameCasual");
  // The popup decides by this field and not by the active scene, so changing it is enough to reach
  // the branch for an unknown name while GameCasual stays loaded.
  PausePopup::instance->sceneName = "GameBonus";
  Click("Canvas/PauseHolder/PauseBtn");
  Frames(31);
  Click("Canvas/PausePopup/Menu");
  Frames(30);
  EXPECT_TRUE(log.Contains("Something went wrong!"));
  // Menu only logs here. The popup stays open with no confirmation, and Resume must still bring
  // the board back.
  EXPECT_TRUE(Find("Canvas/PausePopup")->activeSelf());
  EXPECT_FALSE(Find("Canvas/PauseConfirm")->activeSelf());
  Click("Canvas/PausePopup/Resume");
  Frames(30);
  EXPECT_FALSE(Find("Canvas/PausePopup")->activeSelf());
  EXPECT_TRUE(Find("WordsGrid")->activeSelf());
}

TEST_F(PauseScreen, TheCountdownRunsOnBehindThePopupAndFailsTheBoard) {
  auto catalogue = Assets::Load<GameLevelData>("catalogues/Challenge.json");
  ASSERT_TRUE(catalogue);
  // The boards in the loaded catalogue are shared with the game scene, so their limits are cut to
  // 3 s before the scene is entered. Each board is kept with its own limit so that it can be put
  // back.
  std::vector<std::pair<std::shared_ptr<BoardData>, float>> saved;
  for (auto& record : catalogue->data)
    for (auto& board : record.boardData) {
      saved.emplace_back(board, board->timeInSeconds);
      board->timeInSeconds = 3;
    }
  Enter("GameChallenge");  // 1.87 s in; pausing takes it to 2.4 s
  Click("Canvas/PauseHolder/PauseBtn");
  // 1.87 s plus 31 frames is about 2.38 s, so the popup is open before the 3 s run out.
  Frames(31);
  ASSERT_TRUE(Find("Canvas/PausePopup")->activeSelf());
  EXPECT_FALSE(Find("Canvas/FailedPopup")->activeSelf());
  Frames(60);  // 3.4 s in: the time ran out at 3 s, the failed popup is due 0.5 s later
  EXPECT_FALSE(Find("Canvas/FailedPopup")->activeSelf());
  // This takes it to about 3.52 s, just past the 3.5 s at which the failed popup is due. It opens
  // while the pause popup is still up, which shows that pausing does not stop the countdown.
  Frames(8);
  EXPECT_TRUE(Find("Canvas/FailedPopup")->activeSelf());
  EXPECT_TRUE(Find("Canvas/PausePopup")->activeSelf());
  // Later tests may get the same loaded catalogue, so the original limits go back in.
  for (auto& [board, seconds] : saved) board->timeInSeconds = seconds;
}
}  // namespace
