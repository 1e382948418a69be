// The first network's interstitial: loads one when the ad object's scene starts; showing one
// that has not finished loading asks for a new one instead.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"
#include "platform/assets/ComponentRegistry.h"

class Admob_Initializer;

class Admob_Interstitial : public Component {
  WH_COMPONENT(Admob_Interstitial)
 public:
  Admob_Interstitial();

  Admob_Initializer* admobInitializer = nullptr;
  // The advert of the last request; an advert on screen stays there when a new request
  // replaces it.
  std::shared_ptr<InterstitialAd> interstitial;

  void RequestInterstitial();
  // Shows the advert if it has finished loading; otherwise (or with none yet) requests one.
  void ShowInterstitial();
  void DestroyInterstitial();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const AdError& error);
  void HandleOnAdOpening();
  void HandleOnAdClosed();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::string interstitial_AdUnitId;
};
