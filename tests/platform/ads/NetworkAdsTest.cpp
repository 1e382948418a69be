#include "platform/ads/NetworkAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/frame/Runtime.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"

namespace {
class NetworkAdsStandIn : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildSettings::Reset();
    EnterScene("Empty", R"({"objects": []})");
  }
  void TearDown() override {
    EngineTest::TearDown();
    BuildSettings::Reset();
  }
};

// One object plays all three listener roles, so events from different calls end up in one ordered
// list. The message texts are dropped and only the error codes are kept.
struct Recorder : INetAdsInitializationListener, INetAdsLoadListener, INetAdsShowListener {
  std::vector<std::string> events;
  void OnInitializationComplete() override { events.push_back("init"); }
  void OnInitializationFailed(NetAdsInitializationError e, const std::string&) override {
    events.push_back(std::string("init failed ") + ToString(e));
  }
  void OnAdsAdLoaded(const std::string& p) override { events.push_back("loaded " + p); }
  void OnAdsFailedToLoad(const std::string& p, NetAdsLoadError e, const std::string&) override {
    events.push_back("load failed " + p + " " + ToString(e));
  }
  void OnAdsShowFailure(const std::string& p, NetAdsShowError e, const std::string&) override {
    events.push_back("show failed " + p + " " + ToString(e));
  }
  void OnAdsShowStart(const std::string& p) override { events.push_back("start " + p); }
  void OnAdsShowClick(const std::string& p) override { events.push_back("click " + p); }
  void OnAdsShowComplete(const std::string& p, NetAdsShowCompletionState s) override {
    // The completion state is written as its number, so Skipped reads as 1 in the expected text.
    events.push_back("complete " + p + " " + std::to_string(static_cast<int>(s)));
  }
};

TEST_F(NetworkAdsStandIn, InitializationChecksTheSevenDigitGameId) {
  struct Case {
    const char* gameId;
    const char* expected;
    bool initialized;
  };
  // The second id is one digit short. The third has the right length but contains a letter, so
  // length and content are both checked.
  for (Case c : {Case{"1234567", "init", true}, Case{"123456", "init failed INVALID_ARGUMENT", false},
                 Case{"12345x7", "init failed INVALID_ARGUMENT", false}}) {
    // The network is shut down in each round, because the first case leaves it initialized and the
    // later ones expect it not to be.
    Runtime::Shutdown();
    EnterScene("Empty", R"({"objects": []})");
    Recorder r;
    NetworkAds::Initialize(c.gameId, true, &r);
    EXPECT_TRUE(r.events.empty()) << "never from inside the call";
    Frames(2);
    EXPECT_EQ(r.events, std::vector<std::string>{c.expected}) << c.gameId;
    EXPECT_EQ(NetworkAds::IsInitialized(), c.initialized) << c.gameId;
    // The id is kept even when it was refused.
    EXPECT_EQ(NetworkAds::GameId(), c.gameId);
    EXPECT_TRUE(NetworkAds::TestMode());
  }
}

TEST_F(NetworkAdsStandIn, LoadHonoursDelayAndFillRate) {
  BuildSettings::Set("netads.standin.loadDelay", "2");
  Recorder r;
  NetworkAds::Load("P", &r);
  // 110 frames are about 1.83 seconds and the 15 after them make 2.08, so the load ends on either
  // side of the 2 seconds set above.
  Frames(110);
  EXPECT_TRUE(r.events.empty()) << "still loading at 1.8 s";
  Frames(15);
  EXPECT_EQ(r.events, std::vector<std::string>{"loaded P"});
  EXPECT_TRUE(NetworkAds::IsLoaded("P"));

  r.events.clear();
  BuildSettings::Set("netads.standin.fillRate", "0");
  NetworkAds::Load("Q", &r);
  // The delay of 2 seconds still applies, so a refusal takes as long as a load.
  Frames(125);
  EXPECT_EQ(r.events, std::vector<std::string>{"load failed Q NO_FILL"});
  EXPECT_EQ(NetworkAds::LoadsRequested("Q"), 1);
}

TEST_F(NetworkAdsStandIn, ShowRunsALoadedPlacementUntilItIsFinished) {
  Recorder r;
  NetworkAds::Show("P", &r);
  Frames(1);
  EXPECT_EQ(r.events, std::vector<std::string>{"show failed P NOT_READY"});

  r.events.clear();
  NetworkAds::Load("P", &r);
  Frames(65);
  NetworkAds::Show("P", &r);
  EXPECT_EQ(NetworkAds::ShowingPlacement(), "P");
  EXPECT_FALSE(NetworkAds::IsLoaded("P")) << "shown once";
  // Lets the start be delivered before the show is finished, which keeps the two events in order.
  Frames(1);
  EXPECT_TRUE(NetworkAds::FinishShow(NetAdsShowCompletionState::Skipped));
  EXPECT_FALSE(NetworkAds::FinishShow(NetAdsShowCompletionState::Skipped)) << "nothing left on screen";
  Frames(1);
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded P", "start P", "complete P 1"}));
}

TEST_F(NetworkAdsStandIn, ListenerGoneBeforeItsCallbackIsNotCalled) {
  auto r = std::make_unique<Recorder>();
  NetworkAds::Load("P", r.get());
  // The network was given a plain pointer. It has to forget the listener when that is destroyed
  // and yet finish the load, as the last check shows.
  r.reset();
  Frames(70);  // would crash (or ASan would report) on a call into the freed listener
  EXPECT_TRUE(NetworkAds::IsLoaded("P"));
}

TEST_F(NetworkAdsStandIn, BannerLoadsShowsHidesAndKeepsItsPosition) {
  std::vector<std::string> events;
  NetworkAds::Banner::Load("B",
                           {[&] { events.push_back("loaded"); }, [&](const std::string& m) { events.push_back(m); }});
  Frames(65);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  NetworkAds::Banner::Show("B", {nullptr, nullptr, [&] { events.push_back("shown"); }});
  Frames(1);
  EXPECT_TRUE(NetworkAds::Banner::IsShown());
  EXPECT_EQ(events.back(), "shown");
  NetworkAds::Banner::SetPosition(NetAdsBannerPosition::TopLeft);
  EXPECT_EQ(NetworkAds::Banner::Position(), NetAdsBannerPosition::TopLeft);
  NetworkAds::Banner::Hide();
  EXPECT_FALSE(NetworkAds::Banner::IsShown());
  NetworkAds::Banner::Show("B", {});
  EXPECT_TRUE(NetworkAds::Banner::IsShown()) << "hidden, not destroyed";
}
}  // namespace
