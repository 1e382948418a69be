// Our stand-in for the first ad network's SDK (banner, interstitial and rewarded adverts). No
// real SDK exists on this machine; this implements the calls and events the game's adapters use,
// with adverts made of ordinary engine objects so the renderer draws them:
//   - loading finishes after "admob.standin.loadDelay" seconds of game time and fills with the
//     probability "admob.standin.fillRate" (drawn from Random), both build settings;
//   - what shows is a house advert of our own (content/ads/house.json, taken in turn: another
//     category of the game, its picture and two lines), never the unit identifier asked for;
//   - a shown banner is a strip at the bottom of the screen marked as an advert;
//   - a shown interstitial or rewarded advert covers the screen; its close button appears after
//     "admob.standin.closeDelay" seconds; a rewarded advert counts as watched to the end after
//     "admob.standin.rewardedDuration" seconds, and closing it then raises the reward first;
//   - every event is delivered on the main thread from the frame loop, never from inside the
//     call that caused it.
// Not implemented: consent, mediation, request contents (keywords and extras are accepted and
// ignored), clicks through to an advertiser (a banner tap raises opening, then closed).
//
// Visuals live under the surviving root object "AdNetworkOverlay" (a Canvas drawn above every
// scene): "Banner", "Interstitial" and "Rewarded", the last two with a child "Close".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// An SDK event. Handlers run in subscription order; one subscribed during a raise runs from the
// next raise on. Arguments are passed by reference to the raiser's values, not copied.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;
  void Subscribe(Handler handler) { _handlers.push_back(std::move(handler)); }
  void Raise(const Args&... args) const {
    auto handlers = _handlers;
    for (auto& h : handlers) h(args...);
  }
  size_t handlerCount() const { return _handlers.size(); }

 private:
  std::vector<Handler> _handlers;
};

// What to ask the network for. The stand-in serves the same advert whatever it holds.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

// Banner size in device-independent points.
struct AdSize {
  int width = 320;
  int height = 50;
  // The standard banner, 320 × 50.
  static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };
enum class AdFormat { Banner, Interstitial, Rewarded };

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct InitializationStatus {
  bool ready = true;
};

namespace AdsInternal {
struct AdCore;
}

// A banner view. Created hidden; Show marks it wanted on screen, and the strip appears once an
// advert has loaded. Releasing the view removes its strip.
class BannerView {
 public:
  BannerView(const std::string& adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

 private:
  std::shared_ptr<AdsInternal::AdCore> _core;

 public:
  AdEvent<>& OnAdLoaded;
  AdEvent<AdError>& OnAdFailedToLoad;
  AdEvent<>& OnAdOpening;
  AdEvent<>& OnAdClosed;

  // Starts loading; a view that is loading or loaded starts again. Ignored once destroyed.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Removes the strip for good; later calls are ignored.
  void Destroy();

  const std::string& adUnitId() const;
  AdSize size() const { return _size; }
  AdPosition position() const { return _position; }
  bool IsLoaded() const;
  // Wanted on screen (shown and not hidden since), whether or not an advert has loaded yet.
  bool IsShowRequested() const;

 private:
  AdSize _size;
  AdPosition _position;
};

// Interstitial and rewarded adverts: load once, show once. A shown advert stays on screen until
// the player closes it, even if its owner lets go of it.
class InterstitialAd {
 public:
  explicit InterstitialAd(const std::string& adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

 private:
  std::shared_ptr<AdsInternal::AdCore> _core;

 public:
  AdEvent<>& OnAdLoaded;
  AdEvent<AdError>& OnAdFailedToLoad;
  AdEvent<>& OnAdOpening;
  AdEvent<>& OnAdClosed;

  void LoadAd(const AdRequest& request);
  // True from the end of a successful load until it is shown.
  bool IsLoaded() const;
  // Covers the screen when loaded and no other full-screen advert is up; otherwise nothing.
  void Show();
  // Forgets the advert; one on screen is taken down without a closed event.
  void Destroy();
  const std::string& adUnitId() const;
};

class RewardedAd {
 public:
  explicit RewardedAd(const std::string& adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

 private:
  std::shared_ptr<AdsInternal::AdCore> _core;

 public:
  AdEvent<>& OnAdLoaded;
  AdEvent<AdError>& OnAdFailedToLoad;
  AdEvent<>& OnAdOpening;
  AdEvent<AdError>& OnAdFailedToShow;
  AdEvent<AdReward>& OnUserEarnedReward;
  AdEvent<>& OnAdClosed;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Covers the screen when loaded; raises failed-to-show when not loaded or another full-screen
  // advert is up.
  void Show();
  void Destroy();
  const std::string& adUnitId() const;
};

namespace MobileAds {
// Completes on a later frame; the callback may be empty.
void Initialize(std::function<void(const InitializationStatus&)> onComplete);
bool IsInitialized();

// For tests and automation.
// A banner strip is on screen.
bool IsBannerShown();
// An interstitial or rewarded advert covers the screen.
bool IsFullScreenAdShown();
// Its close button is showing.
bool IsCloseButtonShown();
// Loads started since the program began, by format (compare before and after).
int LoadsStarted(AdFormat format);
// Presses the close button of the full-screen advert on screen; false when there is none or its
// button has not appeared yet.
bool CloseFullScreenAd();
}  // namespace MobileAds
