#include "game/screens/PauseController.h"

#include <gtest/gtest.h>

#include "game/puzzle/Timer.h"
#include "platform/frame/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
class Pausing : public EngineTest {
 protected:
  const std::string kGame = R"({"objects": [
      {"name": "Pause", "components": [{"type": "PauseController"}]},
      {"name": "Clock", "tag": "Timer", "components": [{"type": "Timer"}]}]})";
};

TEST_F(Pausing, ResumeRestartsThePlayTimerOnlyInTheCasualScene) {
  struct Case {
    const char* scene;
    bool resumed;
  };
  for (Case c : {Case{"GameCasual", true}, Case{"GameDaily", false}, Case{"GameChallenge", false}}) {
    SCOPED_TRACE(c.scene);
    // The controller survives a scene change, so without a shutdown the next case would meet the
    // instance left by the one before.
    Runtime::Shutdown();
    EnterScene(c.scene, kGame);
    Frames(1);
    ASSERT_NE(PauseController::instance, nullptr);
    Timer* timer = Timer::instance;
    ASSERT_TRUE(timer && timer->timerGoing);
    PauseController::instance->Pause();
    EXPECT_FALSE(timer->timerGoing);
    Frames(60);
    float held = timer->elapsedTime;
    PauseController::instance->Resume();
    EXPECT_EQ(timer->timerGoing, c.resumed) << "at once";
    // Held again right away: the second restart, 0.5 s later, takes it back up in Casual.
    timer->PauseTimer();
    // 29 frames are 0.48 s and 31 are 0.52 s, which brackets the delayed restart.
    Frames(29);
    EXPECT_FALSE(timer->timerGoing);
    Frames(2);
    EXPECT_EQ(timer->timerGoing, c.resumed) << "0.5 s later";
    if (!c.resumed) {
      EXPECT_EQ(timer->elapsedTime, held);
    }
  }
}

TEST_F(Pausing, TheFirstControllerSurvivesAndALaterCopyRemovesItself) {
  EnterScene("GameCasual", kGame);
  PauseController* first = PauseController::instance;
  ASSERT_NE(first, nullptr);
  EnterScene("GameCasual", kGame);  // brings a second controller along
  Frames(1);
  EXPECT_EQ(PauseController::instance, first);
  // The new scene's object stays; only the component on it is removed.
  EXPECT_EQ(SceneManager::activeScene().FindPath("Pause")->GetComponent<PauseController>(), nullptr)
      << "the copy is gone";
  // The survivor works on the new scene's timer.
  first->Pause();
  EXPECT_FALSE(Timer::instance->timerGoing);
  first->Resume();
  EXPECT_TRUE(Timer::instance->timerGoing);
}

TEST_F(Pausing, WithoutAPlayTimerPauseAndResumeDoNothing) {
  EnterScene("GameCasual", R"({"objects": [{"name": "Pause", "components": [{"type": "PauseController"}]}]})");
  ASSERT_EQ(Timer::instance, nullptr);
  PauseController::instance->Pause();
  PauseController::instance->Resume();
  // 40 frames run past the 0.5 s restart, which must also cope with having no timer.
  Frames(40);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
}  // namespace
