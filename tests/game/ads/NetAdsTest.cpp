// The second network's adapters on the ad object: platform choices, initialisation, log lines
// and the rewarded reload.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdManager.h"
#include "game/ads/NetAds_Banner.h"
#include "game/ads/NetAds_Initializer.h"
#include "game/ads/NetAds_Interstitial.h"
#include "game/ads/NetAds_Rewarded.h"
#include "platform/ads/NetworkAds.h"
#include "platform/assets/SceneDescription.h"
#include "platform/core/Application.h"
#include "platform/frame/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"

namespace {
const char* kScene = R"({"objects": [{"name": "AdManager", "template": "AdManager"}]})";

// Resets settings and platform around each test, as both are static and the tests change them to
// steer the adapters.
class NetAds : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildSettings::Reset();
    Application::SetPlatform("Linux");
  }
  void TearDown() override {
    EngineTest::TearDown();
    BuildSettings::Reset();
    Application::SetPlatform("Linux");
  }
  // Finds an adapter on the object that holds the current AdManager. It gives null when there is
  // no manager or no such component, and most callers use the result unchecked, so a scene must
  // have been entered first.
  template <class T>
  static T* Adapter() {
    return AdManager::instance ? AdManager::instance->gameObject()->GetComponent<T>() : nullptr;
  }
};

TEST_F(NetAds, PlatformChoosesGameIdAndInterstitialPlacementOnly) {
  struct Case {
    const char* platform;
    const char* gameId;
    const char* interstitial;
  };
  for (Case c :
       {Case{"Android", "0000001", "Interstitial_Android"}, Case{"IPhonePlayer", "0000002", "Interstitial_iOS"},
        Case{"Linux", "0000001", "Interstitial_Android"}}) {
    Runtime::Shutdown();
    Application::SetPlatform(c.platform);
    EnterScene("Menu", kScene);
    Frames(2);
    ASSERT_NE(AdManager::instance, nullptr);
    EXPECT_EQ(NetworkAds::GameId(), c.gameId) << c.platform;
    EXPECT_EQ(Adapter<NetAds_Interstitial>()->adUnitId(), c.interstitial) << c.platform;
    EXPECT_EQ(Adapter<NetAds_Rewarded>()->adUnitId(), "Rewarded_Android") << c.platform;
    EXPECT_EQ(Adapter<NetAds_Banner>()->adUnitId(), "Banner_Android") << c.platform;
    EXPECT_EQ(Adapter<NetAds_Banner>()->adManager, AdManager::instance);
    EXPECT_EQ(NetworkAds::Banner::Position(), NetAdsBannerPosition::BottomCenter);
  }
}

TEST_F(NetAds, InitializationLogsCompletionOrFailure) {
  EnterScene("Menu", kScene);
  Frames(2);
  EXPECT_TRUE(log.Contains("Net Ads initialization complete."));
  EXPECT_TRUE(NetworkAds::IsInitialized());

  Runtime::Shutdown();
  // Drops the lines of the successful run, so the failure text below must come from the second
  // one.
  log.Clear();
  // Two digits break the seven-digit rule, which makes initialisation fail with INVALID_ARGUMENT.
  BuildSettings::Set("netads.androidGameId", "12");
  SceneDescription::ClearTemplateCache();  // the template's copy was made with the old identifier
  EnterScene("Menu", kScene);
  Frames(2);
  EXPECT_TRUE(log.Contains("Net Ads Initialization Failed: INVALID_ARGUMENT - Game ID \"12\" is not seven digits"));
}

TEST_F(NetAds, RewardedReloadsOnlyAfterACompletedViewingOfItsOwnPlacement) {
  struct Case {
    const char* placement;
    NetAdsShowCompletionState state;
    int reloads;
  };
  // Only the first case meets both conditions. The second and third have the right placement but
  // the wrong state; the last is completed, but on a placement that is not the adapter's own.
  for (Case c : {Case{"Rewarded_Android", NetAdsShowCompletionState::Completed, 1},
                 Case{"Rewarded_Android", NetAdsShowCompletionState::Skipped, 0},
                 Case{"Rewarded_Android", NetAdsShowCompletionState::Unknown, 0},
                 Case{"Interstitial_Android", NetAdsShowCompletionState::Completed, 0}}) {
    Runtime::Shutdown();
    EnterScene("Menu", kScene);
    Frames(1);
    NetAds_Rewarded* rewarded = Adapter<NetAds_Rewarded>();
    ASSERT_NE(rewarded, nullptr);
    // The viewing comes from the SDK: the placement is loaded and shown with the adapter listening.
    NetworkAds::Load(c.placement, rewarded);
    // A little over a second at 60 frames a second, enough for the load to finish so that the show
    // can start.
    Frames(65);
    NetworkAds::Show(c.placement, rewarded);
    Frames(1);
    // Read after the load and show above, so that only a reload caused by the end of the viewing
    // is counted.
    int before = NetworkAds::LoadsRequested("Rewarded_Android");
    ASSERT_TRUE(NetworkAds::FinishShow(c.state));
    Frames(1);
    EXPECT_EQ(NetworkAds::LoadsRequested("Rewarded_Android") - before, c.reloads)
        << c.placement << " state " << static_cast<int>(c.state);
  }
}

TEST_F(NetAds, FailuresAreLoggedWithTheirTexts) {
  BuildSettings::Set("netads.standin.fillRate", "0");
  EnterScene("Menu", kScene);
  Frames(1);
  Adapter<NetAds_Interstitial>()->LoadAd();
  Adapter<NetAds_Rewarded>()->LoadAd();
  Adapter<NetAds_Banner>()->LoadBanner();
  Frames(65);
  Adapter<NetAds_Interstitial>()->ShowAd();
  Frames(1);
  Adapter<NetAds_Rewarded>()->ShowAd();
  Frames(1);
  for (const char* text :
       {"Error loading Ad Unit: Interstitial_Android - NO_FILL - No fill for placement Interstitial_Android",
        "Error loading Ad Unit Rewarded_Android: NO_FILL - No fill for placement Rewarded_Android",
        "Banner Error: No fill for placement Banner_Android",
        "Error showing Ad Unit Interstitial_Android: NOT_READY - Placement Interstitial_Android is not ready",
        "Error showing Ad Unit Rewarded_Android: NOT_READY - Placement Rewarded_Android is not ready"})
    EXPECT_TRUE(log.Contains(text)) << text;
}

TEST_F(NetAds, BannerLoadedIsLoggedAndShowPutsItAtTheBottomCentre) {
  EnterScene("Menu", kScene);
  Frames(1);
  auto* banner = Adapter<NetAds_Banner>();
  banner->LoadBanner();
  Frames(65);
  EXPECT_TRUE(log.Contains("Banner loaded"));
  // The banner already rests at the bottom centre from the start, so it is moved away first;
  // finding it back there proves that ShowBannerAd sets the position itself.
  NetworkAds::Banner::SetPosition(NetAdsBannerPosition::TopRight);
  banner->ShowBannerAd();
  EXPECT_TRUE(NetworkAds::Banner::IsShown());
  EXPECT_EQ(NetworkAds::Banner::Position(), NetAdsBannerPosition::BottomCenter);
  banner->HideBannerAd();
  EXPECT_FALSE(NetworkAds::Banner::IsShown());
}
}  // namespace
