#include "game/ads/AdManager.h"

#include "game/ads/Admob_Banner.h"
#include "game/ads/Admob_Interstitial.h"
#include "game/ads/Admob_Rewarded.h"
#include "platform/assets/ClassFields.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

AdManager* AdManager::instance = nullptr;
static const bool kClassFields =
    ClassFields::Add("AdManager.instance", [] { return ClassFields::PathOf(AdManager::instance); });

void AdManager::Awake() {
  if (!instance) {
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
  } else {
    // Deactivating first keeps the newcomer's adapters from waking and requesting adverts.
    gameObject()->SetActive(false);
    // Removes the whole object, adapters included, where a spare AdCounter removes only itself.
    GameObject::Destroy(gameObject());
  }
  admobBanner = GetComponent<Admob_Banner>();
  admobInterstitial = GetComponent<Admob_Interstitial>();
  admobRewarded = GetComponent<Admob_Rewarded>();
}

// Only the engine's own teardown (tests, quitting) ends the kept manager; a later manager may
// then take over instead of finding a dead one.
void AdManager::OnDestroy() {
  // The check matters because a rejected duplicate is destroyed as well, and must leave the kept
  // manager's pointer alone.
  if (instance == this) instance = nullptr;
}

void AdManager::ShowBannerAd() {
  if (admobBanner) admobBanner->ShowBanner();
}
void AdManager::HideBannerAd() {
  if (admobBanner) admobBanner->HideBanner();
}
void AdManager::DestroyBannerAd() {
  if (admobBanner) admobBanner->DestroyBanner();
}
void AdManager::LoadBannerAd() {
  if (admobBanner) admobBanner->RequestBanner();
}
void AdManager::LoadInterstitialAd() {
  if (admobInterstitial) admobInterstitial->RequestInterstitial();
}
void AdManager::LoadRewardAd() {
  if (admobRewarded) admobRewarded->RequestRewarded();
}

void AdManager::ShowInterstitialAd() {
  if (!admobInterstitial) return;
  admobInterstitial->ShowInterstitial();
  // Must follow the show: a request replaces the advert the adapter holds, so asking first would
  // swap a loaded advert for one that has only begun loading.
  admobInterstitial->RequestInterstitial();
}

void AdManager::ShowRewardedAd() {
  if (!admobRewarded) return;
  admobRewarded->ShowRewarded();
  // Same order as for the interstitial, for the same reason.
  admobRewarded->RequestRewarded();
}

void AdManager::GrantReward() { Log::Info("Reward Granted"); }
void AdManager::RewardedAd_FailedToLoad() { Log::Info("Unable to load rewarded ad"); }
void AdManager::IntastitialdAd_FailedToLoad() { Log::Info("Unable to load intrinsitial ad"); }
void AdManager::BannerAd_FailedToLoad() { Log::Info("Unable to load banner ad"); }
void AdManager::RewardedAd_FailedToShow() {}
void AdManager::IntastitialdAd_FailedToShow() {}
void AdManager::BannerAd_FailedToShow() {}
void AdManager::BannerAd_Shown() {}

// Operations are registered under text names, so renaming a method here does not rename it for
// whoever calls it by string; the unusual spellings are part of those names.
WH_REGISTER_COMPONENT(AdManager) {
  type.Operation("ShowBannerAd", &AdManager::ShowBannerAd)
      .Operation("HideBannerAd", &AdManager::HideBannerAd)
      .Operation("DestroyBannerAd", &AdManager::DestroyBannerAd)
      .Operation("LoadBannerAd", &AdManager::LoadBannerAd)
      .Operation("LoadInterstitialAd", &AdManager::LoadInterstitialAd)
      .Operation("LoadRewardAd", &AdManager::LoadRewardAd)
      .Operation("ShowInterstitialAd", &AdManager::ShowInterstitialAd)
      .Operation("ShowRewardedAd", &AdManager::ShowRewardedAd)
      .Operation("GrantReward", &AdManager::GrantReward)
      .Operation("RewardedAd_FailedToLoad", &AdManager::RewardedAd_FailedToLoad)
      .Operation("IntastitialdAd_FailedToLoad", &AdManager::IntastitialdAd_FailedToLoad)
      .Operation("BannerAd_FailedToLoad", &AdManager::BannerAd_FailedToLoad)
      .Operation("RewardedAd_FailedToShow", &AdManager::RewardedAd_FailedToShow)
      .Operation("IntastitialdAd_FailedToShow", &AdManager::IntastitialdAd_FailedToShow)
      .Operation("BannerAd_FailedToShow", &AdManager::BannerAd_FailedToShow)
      .Operation("BannerAd_Shown", &AdManager::BannerAd_Shown);
}
