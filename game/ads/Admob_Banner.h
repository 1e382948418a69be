// The first network's banner: builds a standard-size banner view at the bottom of the screen and
// loads it when the ad object's scene starts. The ad manager shows, hides and destroys the view.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"
#include "platform/assets/ComponentRegistry.h"

class Admob_Initializer;

class Admob_Banner : public Component {
  WH_COMPONENT(Admob_Banner)
 public:
  Admob_Banner();

  Admob_Initializer* admobInitializer = nullptr;
  // The view of the last RequestBanner; null before the first. A new request releases the old
  // view, which takes its strip off the screen.
  std::shared_ptr<BannerView> bannerView;

  void RequestBanner();
  // Each does nothing while there is no view yet.
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  // The view's events; nothing is done with them.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const AdError& error);
  void HandleOnAdOpened();
  void HandleOnAdClosed();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::string banner_AdUnitId;
};
