// The first network's rewarded advert: loads one when the ad object's scene starts; showing one
// that has not finished loading asks for a new one instead. The reward is only counted: the game
// screen's hint (FirstLetterHint) watches the count; nothing else acts on it.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"
#include "platform/assets/ComponentRegistry.h"

class Admob_Initializer;

class Admob_Rewarded : public Component {
  WH_COMPONENT(Admob_Rewarded)
 public:
  Admob_Rewarded();

  Admob_Initializer* admobInitializer = nullptr;
  std::shared_ptr<RewardedAd> rewardedAd;
  // Adverts watched to the end since this component was made.
  int rewardsEarned = 0;

  void RequestRewarded();
  // Shows the advert if it has finished loading; otherwise (or with none yet) requests one.
  void ShowRewarded();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const AdError& error);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const AdError& error);
  void HandleUserEarnedReward(const AdReward& reward);
  void HandleRewardedAdClosed();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::string rewarded_AdUnitId;
};
