// The real category screen against a server on 127.0.0.1: the panels of the scene as authored,
// checked while the download runs in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/connectivity/ReachabilityAddress.h"
#include "platform/net/WebRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {
using Server = LoopbackHttpServer;

class CategorySelectOnline : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    // Network and settings are shared by the whole process, so the address set by one test must
    // not reach the next.
    Net::Shutdown();
    BuildSettings::Reset();
  }
  // A path that is not found counts as not shown, and so does an active object under an inactive
  // parent.
  bool Shown(const std::string& path) {
    GameObject* o = SceneManager::activeScene().FindPath("Canvas/Screen/" + path);
    return o && o->activeInHierarchy();
  }
  // Frames with a short sleep between them until the download has ended (bounded).
  void UntilDownloadEnds() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The time limit turns a download that never ends into a failed assertion below instead of an
    // endless loop. The sleep lets real time pass, which frames alone would hardly do.
    while (Net::RunningCount() > 0 && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Net::RunningCount(), 0);
  }
};

TEST_F(CategorySelectOnline, AReachableServerLeavesTheScreenAsItWas) {
  // The answer is slow on purpose: the request has to be still running after the first frame for
  // the checking panel to be seen.
  Server server(Server::Mode::SlowOk, "", 50);
  BuildSettings::Set(ReachabilityAddress::kSetting, server.url());
  ASSERT_TRUE(SceneManager::LoadSceneNow("CategorySelect"));
  Frames(1);
  EXPECT_TRUE(Shown("CheckingBg"));
  EXPECT_FALSE(Shown("NoInternet"));
  EXPECT_FALSE(Shown("NoInternetBg"));
  UntilDownloadEnds();
  // The panels are judged some frames after the download, not at the moment it ends.
  Frames(46);
  EXPECT_FALSE(Shown("Checking"));
  EXPECT_FALSE(Shown("CheckingBg"));
  EXPECT_FALSE(Shown("NoInternet"));
  EXPECT_FALSE(Shown("NoInternetBg"));
  // A single request shows that the screen does not repeat its check during these frames.
  EXPECT_EQ(server.requests(), 1);
}

// Nothing accepts the connection here, so the checking panels must give way to both parts of the
// no-internet panel.
TEST_F(CategorySelectOnline, ARefusingServerLeavesOnlyTheNoInternetPanel) {
  BuildSettings::Set(ReachabilityAddress::kSetting, Server::RefusingUrl());
  ASSERT_TRUE(SceneManager::LoadSceneNow("CategorySelect"));
  Frames(1);
  UntilDownloadEnds();
  Frames(46);
  EXPECT_FALSE(Shown("Checking"));
  EXPECT_FALSE(Shown("CheckingBg"));
  EXPECT_TRUE(Shown("NoInternet"));
  EXPECT_TRUE(Shown("NoInternetBg"));
}
}  // namespace
