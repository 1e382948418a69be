#include "game/ads/Admob_Rewarded.h"

#include "game/ads/Admob_Initializer.h"
#include "platform/storage/Settings.h"

Admob_Rewarded::Admob_Rewarded() : rewarded_AdUnitId(BuildSettings::Get("admob.rewardedUnitId", "")) {}

void Admob_Rewarded::Awake() { admobInitializer = GetComponent<Admob_Initializer>(); }

void Admob_Rewarded::Start() { RequestRewarded(); }

void Admob_Rewarded::RequestRewarded() {
  rewardedAd = std::make_shared<RewardedAd>(rewarded_AdUnitId);
  // Captured by value in each handler below, so an advert that outlives this component cannot call
  // into a destroyed object.
  Handle<Admob_Rewarded> self(this);
  rewardedAd->OnAdLoaded.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleRewardedAdLoaded();
  });
  rewardedAd->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
    if (auto* a = self.Get()) a->HandleRewardedAdFailedToLoad(e);
  });
  rewardedAd->OnAdOpening.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleRewardedAdOpening();
  });
  rewardedAd->OnAdFailedToShow.Subscribe([self](const AdError& e) {
    if (auto* a = self.Get()) a->HandleRewardedAdFailedToShow(e);
  });
  rewardedAd->OnUserEarnedReward.Subscribe([self](const AdReward& r) {
    if (auto* a = self.Get()) a->HandleUserEarnedReward(r);
  });
  rewardedAd->OnAdClosed.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleRewardedAdClosed();
  });
  AdRequest request;
  // Attaching the handlers before this call keeps early load events from being lost.
  rewardedAd->LoadAd(request);
}

void Admob_Rewarded::ShowRewarded() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  // Reached when no advert is held or the held one is still loading or failed to load; the request
  // replaces it, and the user sees no advert from this call.
  RequestRewarded();
}

void Admob_Rewarded::HandleRewardedAdLoaded() {}
void Admob_Rewarded::HandleRewardedAdFailedToLoad(const AdError&) {}
void Admob_Rewarded::HandleRewardedAdOpening() {}
void Admob_Rewarded::HandleRewardedAdFailedToShow(const AdError&) {}
void Admob_Rewarded::HandleUserEarnedReward(const AdReward&) { ++rewardsEarned; }
void Admob_Rewarded::HandleRewardedAdClosed() {}

WH_REGISTER_COMPONENT(Admob_Rewarded) {
  type.Field("rewarded_AdUnitId", &Admob_Rewarded::rewarded_AdUnitId)
      .Operation("RequestRewarded", &Admob_Rewarded::RequestRewarded)
      .Operation("ShowRewarded", &Admob_Rewarded::ShowRewarded);
}
