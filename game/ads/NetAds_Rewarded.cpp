#include "game/ads/NetAds_Rewarded.h"

#include "game/ads/AdManager.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

NetAds_Rewarded::NetAds_Rewarded() : _androidAdUnitId(BuildSettings::Get("netads.rewarded.android", "")) {}

void NetAds_Rewarded::Awake() {
  adManager = GetComponent<AdManager>();
  _adUnitId = _androidAdUnitId;
}

void NetAds_Rewarded::LoadAd() { NetworkAds::Load(_adUnitId, this); }
void NetAds_Rewarded::ShowAd() { NetworkAds::Show(_adUnitId, this); }

void NetAds_Rewarded::OnAdsAdLoaded(const std::string&) {}

void NetAds_Rewarded::OnAdsFailedToLoad(const std::string& placementId, NetAdsLoadError error,
                                        const std::string& message) {
  Log::Warning("Error loading Ad Unit " + placementId + ": " + ToString(error) + " - " + message);
}

void NetAds_Rewarded::OnAdsShowFailure(const std::string& placementId, NetAdsShowError error,
                                       const std::string& message) {
  Log::Warning("Error showing Ad Unit " + placementId + ": " + ToString(error) + " - " + message);
}

void NetAds_Rewarded::OnAdsShowStart(const std::string&) {}
void NetAds_Rewarded::OnAdsShowClick(const std::string&) {}

void NetAds_Rewarded::OnAdsShowComplete(const std::string& placementId, NetAdsShowCompletionState state) {
  // Both tests must hold: a show of this placement that ends in any state but Completed loads
  // nothing. The new advert is only loaded, not shown.
  if (placementId == _adUnitId && state == NetAdsShowCompletionState::Completed) NetworkAds::Load(_adUnitId, this);
}

WH_REGISTER_COMPONENT(NetAds_Rewarded) {
  type.Field("_androidAdUnitId", &NetAds_Rewarded::_androidAdUnitId)
      .Operation("LoadAd", &NetAds_Rewarded::LoadAd)
      .Operation("ShowAd", &NetAds_Rewarded::ShowAd);
}
