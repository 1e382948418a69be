// Advert pacing: only every third interstitial request and every second rewarded request reach
// the ad manager. The counts live in memory, so every launch starts again at 3 and 2.
#pragma once

#include <cstdint>

#include "platform/assets/ComponentRegistry.h"

class AdCounter : public Component {
  WH_COMPONENT(AdCounter)
 public:
  // The first counter of the run; null before one is created and after it is destroyed.
  static AdCounter* instance;

  // Requests still to come before one goes through.
  int32_t interstitialCounter = 3;
  int32_t rewardedCounter = 2;

  // Counts the request down; at zero asks the manager to show and starts again at 3 (2), whether
  // or not an advert was ready. Nothing reaches a manager that does not exist.
  void ShowInterstitialAd();
  void ShowRewardedAd();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
