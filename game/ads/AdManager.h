// The advert front end: the one kept manager on the persistent ad object, driving the first
// network's adapters beside it. Screens call it for the banner; the full-screen adverts come
// through the pacing of AdCounter.
#pragma once

#include "platform/assets/ComponentRegistry.h"

class Admob_Banner;
class Admob_Interstitial;
class Admob_Rewarded;
class NetAds_Banner;
class NetAds_Interstitial;
class NetAds_Rewarded;

class AdManager : public Component {
  WH_COMPONENT(AdManager)
 public:
  // The first manager of the run; null before one is created and after it is destroyed.
  static AdManager* instance;

  Admob_Banner* admobBanner = nullptr;
  Admob_Interstitial* admobInterstitial = nullptr;
  Admob_Rewarded* admobRewarded = nullptr;
  // The second network is never driven from here; kept for the record, never set.
  NetAds_Banner* netBanner = nullptr;
  NetAds_Interstitial* netInterstitial = nullptr;
  NetAds_Rewarded* netRewarded = nullptr;

  // Each does nothing when its adapter is missing from the ad object.
  void ShowBannerAd();
  // The view stays loaded and can be shown again.
  void HideBannerAd();
  void DestroyBannerAd();
  void LoadBannerAd();
  void LoadInterstitialAd();
  void LoadRewardAd();
  // Shows the loaded advert (or, with none loaded, only asks for one), then at once asks for the
  // next one; the advert on screen stays.
  void ShowInterstitialAd();
  void ShowRewardedAd();

  void GrantReward();
  void RewardedAd_FailedToLoad();
  void IntastitialdAd_FailedToLoad();
  void BannerAd_FailedToLoad();
  void RewardedAd_FailedToShow();
  void IntastitialdAd_FailedToShow();
  void BannerAd_FailedToShow();
  void BannerAd_Shown();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
