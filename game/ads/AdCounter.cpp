/*
 * Counts advert requests down and passes one on to the ad manager when a count runs out. The first
 * counter to wake becomes the shared instance and survives scene loads.
 */
#include "game/ads/AdCounter.h"

#include "game/ads/AdManager.h"
#include "platform/scene/GameObject.h"

AdCounter* AdCounter::instance = nullptr;

void AdCounter::Awake() {
  if (instance) {
    // A later copy removes only itself; the object it sits on stays.
    GameObject::Destroy(this);
    return;
  }
  instance = this;
  GameObject::DontDestroyOnLoad(gameObject());
}

void AdCounter::OnDestroy() {
  // A discarded copy is destroyed too and must not clear the kept instance.
  if (instance == this) instance = nullptr;
}

void AdCounter::ShowInterstitialAd() {
  // Counting before testing takes 3 to 2, 1, 0, so the third request goes through.
  interstitialCounter--;
  if (interstitialCounter > 0) return;
  if (AdManager::instance) AdManager::instance->ShowInterstitialAd();
  interstitialCounter = 3;
}

void AdCounter::ShowRewardedAd() {
  rewardedCounter--;
  if (rewardedCounter > 0) return;
  if (AdManager::instance) AdManager::instance->ShowRewardedAd();
  rewardedCounter = 2;
}

WH_REGISTER_COMPONENT(AdCounter) {
  type.Field("interstitialCounter", &AdCounter::interstitialCounter)
      .Field("rewardedCounter", &AdCounter::rewardedCounter)
      .Operation("ShowInterstitialAd", &AdCounter::ShowInterstitialAd)
      .Operation("ShowRewardedAd", &AdCounter::ShowRewardedAd);
}
