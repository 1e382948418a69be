#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdCounter.h"
#include "game/ads/Admob_Banner.h"
#include "game/ads/Admob_Interstitial.h"
#include "game/ads/Admob_Rewarded.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Application.h"
#include "platform/frame/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
// The ad object comes from its template, as in the game's scenes; a probe after it shows that the
// rest of the scene still comes to life when the ad object moves to the survivors.
const char* kSceneWithAds = R"({"objects": [
  {"name": "AdManager", "template": "AdManager"},
  {"name": "After", "components": [{"type": "Probe", "fields": {"label": "after"}}]}]})";

class Ads : public EngineTest {
 protected:
  // The overrides are static and would leak from one test into the next, such as a fill rate of 0,
  // so each test begins from the defaults and a known platform.
  void SetUp() override {
    EngineTest::SetUp();
    BuildSettings::Reset();
    Application::SetPlatform("Linux");
    Probe::Journal().clear();
  }
  // The defaults are put back after the engine is down, so a test's overrides stay in force while
  // its scene is torn down.
  void TearDown() override {
    EngineTest::TearDown();
    BuildSettings::Reset();
    Application::SetPlatform("Linux");
  }
  // The name matters only to tests that enter a second scene, which needs a name different from
  // the first.
  void EnterAdScene(const std::string& name = "Menu") {
    EnterScene(name, kSceneWithAds);
    Frames(1);  // the adapters request their adverts when the scene starts
  }
  // Turns seconds into frames at 60 a second; the added 0.5 rounds to the nearest frame, so 1.1
  // gives 66 and 3.1 gives 186.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // The tests compare this count before and after a step and do not rely on its absolute value, so
  // loads started earlier do no harm.
  static int Loads(AdFormat f) { return MobileAds::LoadsStarted(f); }
};

TEST_F(Ads, OneAdvertOfEachKindLoadsWhenTheAdObjectStarts) {
  int banner = Loads(AdFormat::Banner), inter = Loads(AdFormat::Interstitial), rew = Loads(AdFormat::Rewarded);
  EnterAdScene();
  EXPECT_EQ(Loads(AdFormat::Banner) - banner, 1);
  EXPECT_EQ(Loads(AdFormat::Interstitial) - inter, 1);
  EXPECT_EQ(Loads(AdFormat::Rewarded) - rew, 1);
  ASSERT_NE(AdManager::instance, nullptr);
  ASSERT_NE(AdCounter::instance, nullptr);
  // The three unit identifiers differ in their last digit, so an adapter given another format's
  // unit would be noticed.
  EXPECT_EQ(AdManager::instance->admobBanner->bannerView->adUnitId(), "ca-app-pub-0000000000000000/0000000001");
  EXPECT_EQ(AdManager::instance->admobBanner->bannerView->size().height, 50);
  EXPECT_EQ(AdManager::instance->admobBanner->bannerView->position(), AdPosition::Bottom);
  EXPECT_EQ(AdManager::instance->admobInterstitial->interstitial->adUnitId(), "ca-app-pub-0000000000000000/0000000002");
  EXPECT_EQ(AdManager::instance->admobRewarded->rewardedAd->adUnitId(), "ca-app-pub-0000000000000000/0000000003");
  // The journal was cleared in SetUp, so this entry can only come from the scene just entered.
  EXPECT_NE(std::find(Probe::Journal().begin(), Probe::Journal().end(), "after.Awake"), Probe::Journal().end())
      << "the object after the ad object was skipped";
}

TEST_F(Ads, InterstitialPacingLetsEveryThirdRequestThrough) {
  EnterAdScene();
  Seconds(1.1);
  // {request number, reaches the manager}
  struct Case {
    int request;
    bool reaches;
  };
  const Case cases[] = {{1, false}, {2, false}, {3, true},  {4, false}, {5, false},
                        {6, true},  {7, false}, {8, false}, {9, true}};
  for (Case c : cases) {
    int before = Loads(AdFormat::Interstitial);
    AdCounter::instance->ShowInterstitialAd();
    EXPECT_EQ(Loads(AdFormat::Interstitial) > before, c.reaches) << "request " << c.request;
    EXPECT_EQ(AdCounter::instance->interstitialCounter, 3 - c.request % 3) << "request " << c.request;
  }
}

TEST_F(Ads, RewardedPacingLetsEverySecondRequestThrough) {
  EnterAdScene();
  struct Case {
    int request;
    bool reaches;
  };
  const Case cases[] = {{1, false}, {2, true}, {3, false}, {4, true}, {5, false}, {6, true}};
  // The scene has run for one frame only, so no rewarded advert is ready; a request that passes
  // shows itself by the load it starts.
  for (Case c : cases) {
    int before = Loads(AdFormat::Rewarded);
    AdCounter::instance->ShowRewardedAd();
    EXPECT_EQ(Loads(AdFormat::Rewarded) > before, c.reaches) << "request " << c.request;
    // Request 1 leaves 2 - 1 = 1 and request 2 brings the counter back to 2.
    EXPECT_EQ(AdCounter::instance->rewardedCounter, 2 - c.request % 2) << "request " << c.request;
  }
}

TEST_F(Ads, TurnWithNoLoadedAdvertShowsNothingStartsTwoLoadsAndResetsTheCounter) {
  // Set before the scene is entered, because the adapters begin loading there; the long delay
  // keeps every advert unloaded for the whole test.
  BuildSettings::Set("admob.standin.loadDelay", "100");
  EnterAdScene();
  AdCounter::instance->ShowInterstitialAd();
  AdCounter::instance->ShowInterstitialAd();
  // Held here so that a new advert cannot reuse its address.
  std::shared_ptr<InterstitialAd> before = AdManager::instance->admobInterstitial->interstitial;
  // Read after the first two requests, so the difference of 2 belongs to the third request alone.
  int loads = Loads(AdFormat::Interstitial);
  AdCounter::instance->ShowInterstitialAd();
  EXPECT_EQ(Loads(AdFormat::Interstitial) - loads, 2);
  EXPECT_NE(AdManager::instance->admobInterstitial->interstitial, before) << "replaced";
  EXPECT_EQ(AdCounter::instance->interstitialCounter, 3);
  Frames(5);
  EXPECT_FALSE(MobileAds::IsFullScreenAdShown());
}

TEST_F(Ads, TurnWithALoadedAdvertShowsItAndLoadsTheNext) {
  EnterAdScene();
  Seconds(1.1);
  ASSERT_TRUE(AdManager::instance->admobInterstitial->interstitial->IsLoaded());
  // With one request to go, the next call passes at once, without the two that would normally come
  // before it.
  AdCounter::instance->interstitialCounter = 1;
  int loads = Loads(AdFormat::Interstitial);
  AdCounter::instance->ShowInterstitialAd();
  EXPECT_TRUE(MobileAds::IsFullScreenAdShown());
  EXPECT_EQ(Loads(AdFormat::Interstitial) - loads, 1);
  EXPECT_FALSE(AdManager::instance->admobInterstitial->interstitial->IsLoaded()) << "the next one is loading";
  // Long enough for the load begun behind the shown advert to finish as well, since that load
  // needs no more than the 1.1 seconds waited above.
  Seconds(3.1);
  EXPECT_TRUE(MobileAds::CloseFullScreenAd());
  Frames(1);
  EXPECT_FALSE(MobileAds::IsFullScreenAdShown());
  EXPECT_TRUE(AdManager::instance->admobInterstitial->interstitial->IsLoaded()) << "ready for the next turn";
}

TEST_F(Ads, WatchingARewardedAdvertToTheEndGrantsNothing) {
  EnterAdScene();
  Seconds(1.1);
  AdManager::instance->ShowRewardedAd();
  ASSERT_TRUE(MobileAds::IsFullScreenAdShown());
  Seconds(5.5);
  ASSERT_TRUE(MobileAds::CloseFullScreenAd());
  Frames(2);
  // GrantReward writes this line when it is called, so its absence shows that a full viewing does
  // not lead there.
  EXPECT_FALSE(log.Contains("Reward Granted"));
}

TEST_F(Ads, BannerShowsAfterItLoadsAndHidesWithoutUnloading) {
  EnterAdScene();
  // Called before the banner has loaded: nothing appears yet, but the wish to show is kept and the
  // banner comes up without a second call.
  AdManager::instance->ShowBannerAd();
  EXPECT_FALSE(MobileAds::IsBannerShown());
  Seconds(1.1);
  EXPECT_TRUE(MobileAds::IsBannerShown());
  AdManager::instance->HideBannerAd();
  EXPECT_FALSE(MobileAds::IsBannerShown());
  // No frame passes between hiding and showing, so the banner can only return at once if it stayed
  // loaded.
  AdManager::instance->ShowBannerAd();
  EXPECT_TRUE(MobileAds::IsBannerShown());
  AdManager::instance->DestroyBannerAd();
  Frames(1);
  EXPECT_FALSE(MobileAds::IsBannerShown());
  // Destroying drops the view, so a load has to come before the next show.
  AdManager::instance->LoadBannerAd();
  AdManager::instance->ShowBannerAd();
  Seconds(1.1);
  EXPECT_TRUE(MobileAds::IsBannerShown()) << "a new view after a destroy";
}

TEST_F(Ads, NewcomerAdObjectInALaterSceneRemovesItselfAndTheFirstKeepsWorking) {
  EnterAdScene("Menu");
  AdManager* manager = AdManager::instance;
  AdCounter* counter = AdCounter::instance;
  AdCounter::instance->ShowInterstitialAd();  // 2 to go
  int banners = Loads(AdFormat::Banner);
  // Cleared so that the entry looked for below must come from the second scene and not from the
  // first.
  Probe::Journal().clear();
  EnterScene("Game", kSceneWithAds);
  Frames(2);
  EXPECT_EQ(AdManager::instance, manager);
  EXPECT_EQ(AdCounter::instance, counter);
  EXPECT_EQ(SceneManager::activeScene().FindPath("AdManager"), nullptr) << "the newcomer's object is gone";
  EXPECT_EQ(Loads(AdFormat::Banner), banners) << "the newcomer's adapters never started";
  EXPECT_EQ(AdCounter::instance->interstitialCounter, 2) << "the count carries over";
  EXPECT_NE(std::find(Probe::Journal().begin(), Probe::Journal().end(), "after.Awake"), Probe::Journal().end());

  AdManager::instance->ShowBannerAd();
  Seconds(1.1);
  EXPECT_TRUE(MobileAds::IsBannerShown());
  // The count stood at 2 after the first scene, so these two requests use it up and the second one
  // shows the advert loaded since then.
  AdCounter::instance->ShowInterstitialAd();
  AdCounter::instance->ShowInterstitialAd();
  EXPECT_TRUE(MobileAds::IsFullScreenAdShown());
}

// Unlike the ad object's template, this object carries nothing but a counter, and the duplicate
// gives up its component while its object remains in the scene.
TEST_F(Ads, LaterCounterAloneRemovesOnlyItsComponent) {
  EnterAdScene("Menu");
  AdCounter* counter = AdCounter::instance;
  EnterScene("Game", R"({"objects": [{"name": "Pacing", "components": [{"type": "AdCounter"}]}]})");
  Frames(1);
  EXPECT_EQ(AdCounter::instance, counter);
  GameObject* pacing = SceneManager::activeScene().FindPath("Pacing");
  ASSERT_NE(pacing, nullptr) << "the object stays";
  EXPECT_EQ(pacing->GetComponent<AdCounter>(), nullptr);
}

// With no manager to pass the third request to, the counter must still run 3, 2, 1 and return to 3
// without touching the null instance.
TEST_F(Ads, CounterWithoutAManagerOnlyCounts) {
  EnterScene("Game", R"({"objects": [{"name": "Pacing", "components": [{"type": "AdCounter"}]}]})");
  ASSERT_EQ(AdManager::instance, nullptr);
  for (int i = 0; i < 3; ++i) AdCounter::instance->ShowInterstitialAd();
  EXPECT_EQ(AdCounter::instance->interstitialCounter, 3);
}

TEST_F(Ads, ManagerHandlersWriteTheirLogLines) {
  EnterAdScene();
  struct Case {
    void (AdManager::*op)();
    const char* text;
  };
  // The handlers are called through member pointers, with the log cleared before each, so exactly
  // one line must come from each call.
  for (Case c : {Case{&AdManager::GrantReward, "Reward Granted"},
                 Case{&AdManager::RewardedAd_FailedToLoad, "Unable to load rewarded ad"},
                 Case{&AdManager::IntastitialdAd_FailedToLoad, "Unable to load intrinsitial ad"},
                 Case{&AdManager::BannerAd_FailedToLoad, "Unable to load banner ad"}}) {
    log.Clear();
    (AdManager::instance->*c.op)();
    ASSERT_EQ(log.lines().size(), 1u) << c.text;
    EXPECT_EQ(log.lines()[0].text, c.text);
  }
  log.Clear();
  // These four handlers are expected to stay silent, so the log is checked once after all of them.
  AdManager::instance->RewardedAd_FailedToShow();
  AdManager::instance->IntastitialdAd_FailedToShow();
  AdManager::instance->BannerAd_FailedToShow();
  AdManager::instance->BannerAd_Shown();
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Ads, FailedLoadsAreIgnoredAndTheNextTurnTriesAgain) {
  // A fill rate of 0 makes the loads started with the scene fail; it is raised to 1 later, before
  // the next attempt.
  BuildSettings::Set("admob.standin.fillRate", "0");
  EnterAdScene();
  Seconds(1.1);
  EXPECT_FALSE(AdManager::instance->admobInterstitial->interstitial->IsLoaded());
  EXPECT_FALSE(log.Contains("Unable to load intrinsitial ad")) << "events do not reach the manager";
  BuildSettings::Set("admob.standin.fillRate", "1");
  // Calls the manager directly, past the counter. This first call finds nothing to show and only
  // starts a load; the second, 66 frames later, shows its advert.
  AdManager::instance->ShowInterstitialAd();
  Seconds(1.1);
  AdManager::instance->ShowInterstitialAd();
  EXPECT_TRUE(MobileAds::IsFullScreenAdShown());
}
}  // namespace
