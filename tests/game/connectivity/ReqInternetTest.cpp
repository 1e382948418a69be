#include "game/connectivity/ReqInternet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "game/ads/AdManager.h"
#include "game/connectivity/ReachabilityAddress.h"
#include "platform/ads/MobileAds.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Settings.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {
using Clock = std::chrono::steady_clock;
using Server = LoopbackHttpServer;

// The category screen's check with its four panels, the choreographer whose ease it borrows, the
// game manager that leads back to the menu, and the ad object for the banner. The start of the
// check hides only the panels, so the scene authors their backings hidden.
const char* kScene = R"({"objects": [
  {"name": "GameManager", "template": "GameManager"},
  {"name": "AdManager", "template": "AdManager"},
  {"name": "Choreo", "tag": "Tween_CT", "components": [{"type": "Tween_CT_Objects"}, {"type": "Tween_CT"}]},
  {"name": "NoInterBg", "active": false}, {"name": "NoInter"}, {"name": "CheckBg", "active": false}, {"name": "Check"},
  {"name": "Req", "components": [{"type": "ReqInternet", "fields": {
     "noInterPanel": {"object": "NoInter"}, "noInterPanel_bg": {"object": "NoInterBg"},
     "checkInterPanel": {"object": "Check"}, "checkInterPanel_bg": {"object": "CheckBg"}}}]}]})";

class ReqInternetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildSettings::Reset();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Net::Shutdown();
    Net::OverrideReachability(std::nullopt);
    BuildSettings::Reset();
  }
  void Enter(const std::string& address) {
    BuildSettings::Set(ReachabilityAddress::kSetting, address);
    EnterScene("MainMenu", R"({"objects": []})");
    EnterScene("CategorySelect", kScene);
    Frames(1);  // the scene starts: panels hidden, the timed check under way
  }
  GameObject* O(const std::string& path) { return SceneManager::activeScene().FindPath(path); }
  bool Shown(const std::string& path) { return O(path) && O(path)->activeSelf(); }
  ReqInternet& Req() { return *O("Req")->GetComponent<ReqInternet>(); }
  // Steps frames until `done` holds, within `limit` of real time; a short sleep between frames
  // gives the server thread its turn without burning a core. Returns the frames stepped.
  int FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, int sleepMs = 1) {
    auto end = Clock::now() + limit;
    int frames = 0;
    while (!done() && Clock::now() < end) {
      Frames(1);
      ++frames;
      if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return frames;
  }
  // The download has ended in the frame in which its transfer leaves the running ones: the check
  // asks about it once a frame, and that question is what lets it finish.
  static bool DownloadEnded() { return Net::RunningCount() == 0; }
};

TEST_F(ReqInternetTest, AReachableServerClearsBothPanels0_75sAfterTheDownloadEnds) {
  Server server(Server::Mode::SlowOk, "", 100);
  Enter(server.url());
  ASSERT_FALSE(DownloadEnded());
  // While it waits, the checking panel grows in again every frame.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Shown("Check"));
    EXPECT_TRUE(Shown("CheckBg"));
    EXPECT_LT(O("Check")->transform().localScale.x, 0.25f);
    EXPECT_TRUE(Tween::IsTweening(O("Check")));
    EXPECT_FALSE(Shown("NoInter"));
    Frames(1);
  }
  FramesUntil(DownloadEnded, std::chrono::milliseconds(5000));
  ASSERT_TRUE(DownloadEnded());
  Frames(44);
  EXPECT_TRUE(Shown("Check"));
  EXPECT_TRUE(Shown("CheckBg"));
  Frames(1);
  EXPECT_FALSE(Shown("Check"));
  EXPECT_FALSE(Shown("CheckBg"));
  Frames(120);
  EXPECT_FALSE(Shown("NoInter"));
  EXPECT_FALSE(Shown("NoInterBg"));
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(SceneManager::activeScene().name(), "CategorySelect");
}

TEST_F(ReqInternetTest, ARefusedConnectionShowsTheNoInternetPanelWhoseButtonLeadsToTheMenuAfter3s) {
  Enter(Server::RefusingUrl());
  AdManager::instance->ShowBannerAd();
  FramesUntil([&] { return Shown("NoInter"); }, std::chrono::milliseconds(5000));
  ASSERT_TRUE(Shown("NoInter"));
  EXPECT_TRUE(Shown("NoInterBg"));
  Frames(60);  // the banner loads; the checking panel has gone
  EXPECT_FALSE(Shown("Check"));
  EXPECT_FALSE(Shown("CheckBg"));
  EXPECT_TRUE(Shown("NoInter"));
  EXPECT_NEAR(O("NoInter")->transform().localScale.x, 1, 0.001f);
  EXPECT_TRUE(MobileAds::IsBannerShown());
  EXPECT_TRUE(log.Contains("Internet check failed"));

  Req().Btn_NoInternetConnection();
  EXPECT_FALSE(MobileAds::IsBannerShown());
  Frames(179);
  EXPECT_EQ(SceneManager::activeScene().name(), "CategorySelect");
  Frames(2);
  EXPECT_EQ(SceneManager::activeScene().name(), "MainMenu");
}

TEST_F(ReqInternetTest, AServerThatAcceptsAndStallsFailsAfterTenSecondsOfRealTime) {
  Server server(Server::Mode::Stall);
  Enter(server.url());
  auto started = Clock::now();
  // Frames at about 100 a second: ten seconds of real time is some 1000 frames.
  int frames = FramesUntil([&] { return Shown("NoInter"); }, std::chrono::milliseconds(12000), 10);
  auto waited = Clock::now() - started;
  ASSERT_TRUE(Shown("NoInter")) << "no give-up after " << frames << " frames";
  EXPECT_GE(waited, std::chrono::seconds(10));
  EXPECT_LT(waited, std::chrono::milliseconds(11500));
  EXPECT_TRUE(log.Contains("Internet check failed: no progress after 10"));
  EXPECT_EQ(Net::RunningCount(), 0) << "the stalled download is abandoned";
}

TEST_F(ReqInternetTest, FastFramesNeverGiveUpOnAHealthyButSlowServer) {
  // Frames stepped with no pause pass game time far faster than real time: well over ten
  // seconds of game time go by while the server takes its second.
  Server server(Server::Mode::SlowOk, "", 1000);
  Enter(server.url());
  int frames = FramesUntil(DownloadEnded, std::chrono::milliseconds(5000), 0);
  ASSERT_TRUE(DownloadEnded());
  EXPECT_GT(frames, 600) << "the test needs more than 10 s of game time to mean anything";
  Frames(60);
  EXPECT_FALSE(Shown("NoInter"));
  EXPECT_FALSE(Shown("Check"));
}

TEST_F(ReqInternetTest, OneShotChecksLogTheirOutcome) {
  Server up(Server::Mode::Ok);
  struct Case {
    std::string address;
    const char* line;
    bool noInternetShown;
  } cases[] = {{up.url(), "Internet connection", false}, {Server::RefusingUrl(), "No internet connection", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    Enter(c.address);
    FramesUntil([&] { return !Shown("Check") && !Shown("CheckBg"); }, std::chrono::milliseconds(5000));
    bool timedCheckFailed = Shown("NoInter");
    ASSERT_EQ(timedCheckFailed, c.noInternetShown);
    O("NoInter")->SetActive(false);
    log.Clear();
    Req().InternetConnectivity();
    EXPECT_TRUE(Shown("Check"));
    FramesUntil([&] { return !Shown("Check"); }, std::chrono::milliseconds(5000));
    EXPECT_FALSE(Shown("Check"));
    EXPECT_EQ(Shown("NoInter"), c.noInternetShown);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, c.line);
  }
}

TEST_F(ReqInternetTest, TheQuickCheckReadsTheDevicesNetworkState) {
  Enter("");
  Frames(50);
  Net::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  Req().CheckConnection();
  EXPECT_FALSE(Shown("Check"));
  EXPECT_FALSE(Shown("NoInter"));
  Net::OverrideReachability(NetworkReachability::NotReachable);
  Req().CheckConnection();
  EXPECT_TRUE(Shown("Check"));
  EXPECT_TRUE(Shown("NoInter"));
}

TEST_F(ReqInternetTest, WithNoAddressOrABadOneTheCheckIsOffAndTheScreenPlays) {
  for (std::string address : {"", "ftp://example.org/", "file:///etc/passwd", "example.org"}) {
    SCOPED_TRACE(address);
    log.Clear();
    Enter(address);
    Frames(1);
    EXPECT_EQ(Net::RunningCount(), 0);
    EXPECT_TRUE(log.Contains(ReachabilityAddress::kCheckOffMessage));
    EXPECT_EQ(log.Contains("is not an http or https address"), !address.empty());
    Frames(60);
    EXPECT_FALSE(Shown("Check"));
    EXPECT_FALSE(Shown("NoInter"));
    Req().InternetConnectivity();
    Frames(1);
    EXPECT_FALSE(Shown("Check"));
    EXPECT_FALSE(Shown("NoInter"));
  }
}
}  // namespace
