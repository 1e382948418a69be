#include "game/connectivity/CheckInternet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/connectivity/ReachabilityAddress.h"
#include "game/screens/GameUIHandler.h"
#include "platform/net/WebRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {
using Server = LoopbackHttpServer;

// The game screen's check as the game scenes carry it (the shared game screen description).
class CheckInternetTest : public EngineTest {
 protected:
  // The address is a process-wide setting, so it is put back after each test, once the scene and
  // the network are down.
  void TearDown() override {
    EngineTest::TearDown();
    Net::Shutdown();
    BuildSettings::Reset();
  }
  // The address is set before the scene loads, so it is in place whenever the check reads it.
  // Going through an empty scene makes a second call load the game afresh rather than from itself.
  void EnterGame(const std::string& address) {
    BuildSettings::Set(ReachabilityAddress::kSetting, address);
    EnterScene("MainMenu", R"({"objects": []})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
    Frames(1);
    ASSERT_NE(CheckInternet::instance, nullptr);
  }
  bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }
  void UntilCheckPanelGoes() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Gives up after five seconds, so a check that never ends fails the caller's expectation on
    // the panel instead of hanging the run.
    while (Shown(CheckInternet::instance->checkInterPanel) && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(CheckInternetTest, EveryGameSceneCarriesItHiddenAndWiredToItsScreenController) {
  for (const char* scene : {"GameCasual", "GameDaily", "GameChallenge"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    Frames(1);
    CheckInternet* check = CheckInternet::instance;
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->gameUIHandler, GameObject::FindWithTag("GameUIHandler")->GetComponent<GameUIHandler>());
    ASSERT_NE(check->noInter_Object, nullptr);
    ASSERT_NE(check->checkInterPanel, nullptr);
    EXPECT_FALSE(Shown(check->noInter_Object));
    EXPECT_FALSE(Shown(check->checkInterPanel));
    // 300 frames are five seconds of play without anyone asking for a check.
    Frames(300);
    EXPECT_FALSE(Shown(check->noInter_Object)) << "it never shows by itself";
  }
}

// Runs the same check against a server that answers and an address that refuses. Both must end
// with the checking panel gone and the no-internet object still hidden, so the log line is what
// tells the outcomes apart.
TEST_F(CheckInternetTest, TheOneShotCheckLogsItsOutcomeAndShowsNoPanelOfItsOwn) {
  Server up(Server::Mode::Ok);
  struct Case {
    std::string address;
    const char* line;
  } cases[] = {{up.url(), "Internet connection"}, {Server::RefusingUrl(), "No internet connection"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EnterGame(c.address);
    // Loading the scene may log lines of its own, and the count below must cover the check alone.
    log.Clear();
    CheckInternet::instance->InternetConnectivity();
    EXPECT_TRUE(Shown(CheckInternet::instance->checkInterPanel));
    UntilCheckPanelGoes();
    EXPECT_FALSE(Shown(CheckInternet::instance->checkInterPanel));
    EXPECT_FALSE(Shown(CheckInternet::instance->noInter_Object));
    ASSERT_TRUE(log.Contains(c.line));
    // Success is logged as a warning too, so both rows expect exactly one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
}

TEST_F(CheckInternetTest, BackHidesTheNoInternetObjectAndMenuLeadsToTheMainMenu) {
  EnterGame("");
  // Shown by hand, because the check itself leaves this object hidden.
  CheckInternet::instance->noInter_Object->SetActive(true);
  CheckInternet::instance->Btn_Back();
  EXPECT_FALSE(Shown(CheckInternet::instance->noInter_Object));
  EXPECT_EQ(SceneManager::activeScene().name(), "GameCasual");
  // A scene change could arrive a frame late, as it does for Btn_Menu below, so a few frames pass
  // before Back is judged to have stayed in the game.
  Frames(5);
  EXPECT_EQ(SceneManager::activeScene().name(), "GameCasual");
  CheckInternet::instance->Btn_Menu();
  Frames(1);
  EXPECT_EQ(SceneManager::activeScene().name(), "MainMenu");
  // The instance goes away with the game scene, so code running in the menu has to expect null
  // here.
  EXPECT_EQ(CheckInternet::instance, nullptr);
}
}  // namespace
