#include "game/ads/NetAds_Interstitial.h"

#include "game/ads/AdManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

NetAds_Interstitial::NetAds_Interstitial()
    : _androidAdUnitId(BuildSettings::Get("netads.interstitial.android", "")),
      _iOsAdUnitId(BuildSettings::Get("netads.interstitial.ios", "")) {}

void NetAds_Interstitial::Awake() {
  adManager = GetComponent<AdManager>();
  // Only "IPhonePlayer" selects the iOS name; any other text, such as "Android", gives the Android
  // one. Later changes to either field do not reach _adUnitId.
  _adUnitId = Application::Platform() == "IPhonePlayer" ? _iOsAdUnitId : _androidAdUnitId;
}

void NetAds_Interstitial::LoadAd() { NetworkAds::Load(_adUnitId, this); }
void NetAds_Interstitial::ShowAd() { NetworkAds::Show(_adUnitId, this); }

void NetAds_Interstitial::OnAdsAdLoaded(const std::string&) {}

void NetAds_Interstitial::OnAdsFailedToLoad(const std::string& placementId, NetAdsLoadError error,
                                            const std::string& message) {
  Log::Warning("Error loading Ad Unit: " + placementId + " - " + ToString(error) + " - " + message);
}

void NetAds_Interstitial::OnAdsShowFailure(const std::string& placementId, NetAdsShowError error,
                                           const std::string& message) {
  Log::Warning("Error showing Ad Unit " + placementId + ": " + ToString(error) + " - " + message);
}

void NetAds_Interstitial::OnAdsShowStart(const std::string&) {}
void NetAds_Interstitial::OnAdsShowClick(const std::string&) {}
void NetAds_Interstitial::OnAdsShowComplete(const std::string&, NetAdsShowCompletionState) {}

WH_REGISTER_COMPONENT(NetAds_Interstitial) {
  type.Field("_androidAdUnitId", &NetAds_Interstitial::_androidAdUnitId)
      .Field("_iOsAdUnitId", &NetAds_Interstitial::_iOsAdUnitId)
      .Operation("LoadAd", &NetAds_Interstitial::LoadAd)
      .Operation("ShowAd", &NetAds_Interstitial::ShowAd);
}
