#include "platform/ads/MobileAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"

namespace {
class MobileAdsStandIn : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildSettings::Reset();
    EnterScene("Empty", R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
  }
  // The engine comes down before the settings are reset, so adverts still alive at that point keep
  // the settings they ran with.
  void TearDown() override {
    EngineTest::TearDown();
    BuildSettings::Reset();
  }
  // Returns null both when the overlay itself is missing and when the child is, so a test can use
  // it to show that an advert has left the scene. The child may be a path, such as
  // Interstitial/Close.
  static GameObject* Overlay(const std::string& child) {
    GameObject* root = GameObject::Find("AdNetworkOverlay");
    if (!root) return nullptr;
    Transform* t = root->transform().Find(child);
    return t ? t->gameObject() : nullptr;
  }
  // Frames covering this many seconds of game time.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

// Keeps the order of events as text. The subscriptions hold the address of this object, so it must
// not be moved after Watch and must be alive when an event fires.
struct Journal {
  std::vector<std::string> events;
  template <class Ad>
  void Watch(Ad& ad) {
    ad.OnAdLoaded.Subscribe([this] { events.push_back("loaded"); });
    ad.OnAdFailedToLoad.Subscribe([this](const AdError&) { events.push_back("failed"); });
    ad.OnAdOpening.Subscribe([this] { events.push_back("opening"); });
    ad.OnAdClosed.Subscribe([this] { events.push_back("closed"); });
  }
};

TEST_F(MobileAdsStandIn, LoadFinishesAfterTheConfiguredDelayOfGameTime) {
  struct Case {
    const char* delay;
    double before, after;
  };
  // For a delay of 1, the first wait is 54 frames and the second 12 more, so the load has to
  // finish between 0.9 and 1.1 seconds. At 2.5 the bounds are 144 and 156 frames.
  for (Case c : {Case{"1", 0.9, 1.1}, Case{"2.5", 2.4, 2.6}}) {
    BuildSettings::Set("admob.standin.loadDelay", c.delay);
    InterstitialAd ad("unit");
    Journal j;
    j.Watch(ad);
    ad.LoadAd(AdRequest{});
    EXPECT_FALSE(ad.IsLoaded());
    Seconds(c.before);
    EXPECT_TRUE(j.events.empty()) << "delay " << c.delay;
    EXPECT_FALSE(ad.IsLoaded());
    Seconds(c.after - c.before);
    EXPECT_EQ(j.events, std::vector<std::string>{"loaded"}) << "delay " << c.delay;
    EXPECT_TRUE(ad.IsLoaded());
  }
}

TEST_F(MobileAdsStandIn, FillRateDecidesBetweenLoadedAndFailed) {
  struct Case {
    const char* rate;
    int minFilled, maxFilled;
  };
  // 200 adverts each: all, none, and about half (fixed seed).
  for (Case c : {Case{"1", 200, 200}, Case{"0", 0, 0}, Case{"0.5", 70, 130}}) {
    BuildSettings::Set("admob.standin.fillRate", c.rate);
    // The adverts have to stay alive until the frames have run, because a released one stops
    // loading and would never be counted.
    std::vector<std::unique_ptr<RewardedAd>> ads;
    int loaded = 0, failed = 0;
    for (int i = 0; i < 200; ++i) {
      ads.push_back(std::make_unique<RewardedAd>("unit"));
      ads.back()->OnAdLoaded.Subscribe([&] { ++loaded; });
      ads.back()->OnAdFailedToLoad.Subscribe([&](const AdError&) { ++failed; });
      ads.back()->LoadAd(AdRequest{});
    }
    Seconds(1.1);
    EXPECT_GE(loaded, c.minFilled) << "rate " << c.rate;
    EXPECT_LE(loaded, c.maxFilled) << "rate " << c.rate;
    EXPECT_EQ(loaded + failed, 200) << "every load resolves once";
  }
}

TEST_F(MobileAdsStandIn, ReleasedAdvertStopsLoadingQuietly) {
  int events = 0;
  {
    InterstitialAd ad("unit");
    ad.OnAdLoaded.Subscribe([&] { ++events; });
    ad.LoadAd(AdRequest{});
  }
  // Well past the 1.1 seconds in which other tests see a load finish, so a load that had survived
  // its advert would have been counted.
  Seconds(1.5);
  EXPECT_EQ(events, 0);
}

TEST_F(MobileAdsStandIn, BannerStripIsActiveWhenShownAndInactiveWhenHidden) {
  BannerView banner("unit", AdSize::Banner(), AdPosition::Bottom);
  banner.LoadAd(AdRequest{});
  banner.Show();
  Frames(1);
  EXPECT_FALSE(MobileAds::IsBannerShown()) << "nothing to show before the advert loads";
  Seconds(1.1);
  GameObject* strip = Overlay("Banner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeInHierarchy());
  EXPECT_TRUE(MobileAds::IsBannerShown());
  auto* image = strip->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->picture, "pictures/ui/banner_ad.svg");
  Vector2 min, max;
  image->WorldRect(min, max);
  EXPECT_LT(strip->transform().localPosition.y, -800) << "at the bottom of the canvas";
  EXPECT_NEAR((max.x - min.x) / (max.y - min.y), 320.0f / 50.0f, 0.01f);
  Transform* headline = strip->transform().Find("Headline");
  ASSERT_NE(headline, nullptr);
  EXPECT_FALSE(headline->gameObject()->GetComponent<Text>()->text.empty()) << "a house advert";

  banner.Hide();
  EXPECT_FALSE(strip->activeSelf());
  EXPECT_FALSE(MobileAds::IsBannerShown());
  banner.Show();
  EXPECT_TRUE(strip->activeSelf()) << "hidden, not unloaded: shows again at once";

  banner.Destroy();
  Frames(1);
  EXPECT_EQ(Overlay("Banner"), nullptr);
  banner.Show();
  EXPECT_FALSE(MobileAds::IsBannerShown()) << "a destroyed view stays gone";
}

TEST_F(MobileAdsStandIn, ReleasingABannerViewTakesItsStripAway) {
  auto banner = std::make_unique<BannerView>("unit", AdSize::Banner(), AdPosition::Bottom);
  banner->LoadAd(AdRequest{});
  banner->Show();
  Seconds(1.1);
  ASSERT_TRUE(MobileAds::IsBannerShown());
  // Letting go of the view has to do the same as Destroy; otherwise the strip would stay on screen
  // with nothing left to hide it.
  banner.reset();
  Frames(1);
  EXPECT_FALSE(MobileAds::IsBannerShown());
  EXPECT_EQ(Overlay("Banner"), nullptr);
}

// Every stand-in advert is one of our house adverts (content/ads/house.json), taken in turn, with
// its picture and lines; none prints the unit identifier it was requested for.
TEST_F(MobileAdsStandIn, AdvertsShowHouseAdvertsInTurnAndNeverTheirUnit) {
  const std::string unit = "ca-app-pub-3940256099942544/6300978111";
  std::vector<std::string> headlines;
  auto texts = [](GameObject* root) {
    std::vector<std::string> out;
    std::vector<GameObject*> todo{root};
    while (!todo.empty()) {
      GameObject* o = todo.back();
      todo.pop_back();
      if (auto* t = o->GetComponent<Text>()) out.push_back(t->text);
      for (auto& c : o->children()) todo.push_back(c.get());
    }
    return out;
  };
  auto check = [&](GameObject* shown, const char* picturePath) {
    ASSERT_NE(shown, nullptr);
    for (const std::string& t : texts(shown)) EXPECT_EQ(t.find(unit), std::string::npos) << t;
    Transform* headline = shown->transform().Find(picturePath[0] ? "Card/Headline" : "Headline");
    ASSERT_NE(headline, nullptr);
    headlines.push_back(headline->gameObject()->GetComponent<Text>()->text);
    Transform* picture = shown->transform().Find(picturePath[0] ? "Card/Picture" : "Picture");
    ASSERT_NE(picture, nullptr);
    const std::string& drawn = picture->gameObject()->GetComponent<Image>()->sprite->picture;
    EXPECT_EQ(drawn.rfind("pictures/categories/", 0), 0u) << drawn;
  };
  BannerView banner(unit, AdSize::Banner(), AdPosition::Bottom);
  banner.LoadAd(AdRequest{});
  banner.Show();
  Seconds(1.1);
  check(Overlay("Banner"), "");
  for (int i = 0; i < 2; ++i) {
    InterstitialAd ad(unit);
    ad.LoadAd(AdRequest{});
    Seconds(1.1);
    ad.Show();
    Frames(1);
    check(Overlay("Interstitial"), "card");
    Seconds(3.1);
    Overlay("Interstitial/Close")->GetComponent<Button>()->Press();
    Frames(2);
  }
  RewardedAd rewarded(unit);
  rewarded.LoadAd(AdRequest{});
  Seconds(1.1);
  rewarded.Show();
  Frames(1);
  check(Overlay("Rewarded"), "card");
  ASSERT_EQ(headlines.size(), 4u);
  EXPECT_EQ(headlines[0].rfind("Try ", 0), 0u) << headlines[0];
  for (size_t i = 1; i < headlines.size(); ++i) EXPECT_NE(headlines[i], headlines[i - 1]) << "taken in turn";
}

TEST_F(MobileAdsStandIn, InterstitialCloseButtonAppearsAfterItsDelayAndClosingFiresClosed) {
  InterstitialAd ad("unit");
  Journal j;
  j.Watch(ad);
  ad.LoadAd(AdRequest{});
  Seconds(1.1);
  ad.Show();
  EXPECT_FALSE(ad.IsLoaded()) << "an advert shows once";
  GameObject* screen = Overlay("Interstitial");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->activeInHierarchy());
  EXPECT_TRUE(MobileAds::IsFullScreenAdShown());
  GameObject* close = Overlay("Interstitial/Close");
  ASSERT_NE(close, nullptr);
  auto* button = close->GetComponent<Button>();
  ASSERT_NE(button, nullptr);

  // The two waits, 2.9 and then 0.2 seconds, place the appearance of the close button between 2.9
  // and 3.1 seconds after Show.
  Seconds(2.9);
  EXPECT_FALSE(close->activeSelf()) << "close button too early";
  // Press is called directly on the hidden button, so it has to be ignored even without a pointer
  // check.
  button->Press();
  Frames(2);
  EXPECT_TRUE(MobileAds::IsFullScreenAdShown()) << "an inactive button closes nothing";
  EXPECT_EQ(j.events, (std::vector<std::string>{"loaded", "opening"}));

  Seconds(0.2);
  EXPECT_TRUE(close->activeInHierarchy());
  button->Press();
  Frames(1);
  EXPECT_FALSE(MobileAds::IsFullScreenAdShown());
  // Looked up by name again, because the pointers taken earlier may refer to objects that are gone
  // once the advert has closed.
  EXPECT_EQ(Overlay("Interstitial"), nullptr);
  EXPECT_EQ(j.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(MobileAdsStandIn, ShownAdvertStaysOnScreenWhenItsOwnerLetsGo) {
  auto ad = std::make_shared<InterstitialAd>("unit");
  Journal j;
  j.Watch(*ad);
  ad->LoadAd(AdRequest{});
  Seconds(1.1);
  ad->Show();
  // This drops the only owner of the shown advert. The journal must still receive closed from the
  // old one, so the showing advert and its subscriptions have to outlive their handle.
  ad = std::make_shared<InterstitialAd>("unit");  // the next request replaces it
  Seconds(3.1);
  ASSERT_TRUE(MobileAds::IsFullScreenAdShown());
  EXPECT_TRUE(MobileAds::CloseFullScreenAd());
  Frames(1);
  EXPECT_EQ(j.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(MobileAdsStandIn, RewardedRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    double watch;
    std::vector<std::string> expected;
  };
  // Both rounds are closed in the same way and differ only in time: at 3.5 seconds no reward has
  // been given, at 5.2 it has, and it comes before closed.
  for (const Case& c : {Case{3.5, {"opening", "closed"}}, Case{5.2, {"opening", "reward", "closed"}}}) {
    RewardedAd ad("unit");
    std::vector<std::string> events;
    ad.OnAdOpening.Subscribe([&] { events.push_back("opening"); });
    ad.OnUserEarnedReward.Subscribe([&](const AdReward&) { events.push_back("reward"); });
    ad.OnAdClosed.Subscribe([&] { events.push_back("closed"); });
    ad.LoadAd(AdRequest{});
    Seconds(1.1);
    ad.Show();
    Seconds(c.watch);
    ASSERT_TRUE(MobileAds::CloseFullScreenAd()) << "watched " << c.watch;
    Frames(1);
    EXPECT_EQ(events, c.expected) << "watched " << c.watch;
  }
}

TEST_F(MobileAdsStandIn, RewardedShowWithoutALoadedAdvertFailsToShow) {
  RewardedAd ad("unit");
  int failedToShow = 0;
  ad.OnAdFailedToShow.Subscribe([&](const AdError&) { ++failedToShow; });
  ad.Show();
  Frames(1);
  EXPECT_EQ(failedToShow, 1);
  EXPECT_FALSE(MobileAds::IsFullScreenAdShown());
}

TEST_F(MobileAdsStandIn, OnlyOneFullScreenAdvertAtATime) {
  InterstitialAd first("a");
  RewardedAd second("b");
  int failedToShow = 0;
  second.OnAdFailedToShow.Subscribe([&](const AdError&) { ++failedToShow; });
  first.LoadAd(AdRequest{});
  second.LoadAd(AdRequest{});
  Seconds(1.1);
  first.Show();
  second.Show();
  Frames(1);
  EXPECT_EQ(failedToShow, 1);
  // A refused Show does not use the advert up, unlike a successful one, after which IsLoaded is
  // false.
  EXPECT_TRUE(second.IsLoaded()) << "still there for a later turn";
  EXPECT_EQ(Overlay("Rewarded"), nullptr);
}

TEST_F(MobileAdsStandIn, FullScreenAdvertShieldsTheGameFromTaps) {
  InterstitialAd ad("unit");
  ad.LoadAd(AdRequest{});
  Seconds(1.1);
  ad.Show();
  GameObject* screen = Overlay("Interstitial");
  ASSERT_NE(screen, nullptr);
  bool shields = false;
  // One component that takes the pointer is enough to stop a tap. The sorting order below matters
  // too, since a shield drawn under the game's canvases would not be reached first.
  for (auto& c : screen->components()) shields = shields || c->HandlesPointer();
  EXPECT_TRUE(shields);
  auto* canvas = GameObject::Find("AdNetworkOverlay")->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_GT(canvas->sortingOrder, 1000);
}

TEST_F(MobileAdsStandIn, InitializationCompletesOnALaterFrame) {
  int completed = 0;
  MobileAds::Initialize([&](const InitializationStatus&) { ++completed; });
  EXPECT_EQ(completed, 0) << "never from inside the call";
  Frames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(MobileAds::IsInitialized());
}
}  // namespace
