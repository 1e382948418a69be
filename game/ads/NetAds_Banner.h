// The second network's banner. Only its start step runs in the game (it sets the placement and
// the banner position); load, show and hide stay available to bind.
#pragma once

#include <string>

#include "platform/ads/NetworkAds.h"
#include "platform/assets/ComponentRegistry.h"

class AdManager;

class NetAds_Banner : public Component {
  WH_COMPONENT(NetAds_Banner)
 public:
  NetAds_Banner();

  AdManager* adManager = nullptr;

  void LoadBanner();
  void ShowBannerAd();
  // Hides without destroying, so it can be shown again.
  void HideBannerAd();

  void OnBannerLoaded();
  void OnBannerError(const std::string& message);
  void OnBannerClicked();
  void OnBannerHidden();
  void OnBannerShown();

  const std::string& adUnitId() const { return _adUnitId; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::string _androidAdUnitId;
  NetAdsBannerPosition _bannerPosition = NetAdsBannerPosition::BottomCenter;
  std::string _adUnitId;
};
