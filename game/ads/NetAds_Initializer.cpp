#include "game/ads/NetAds_Initializer.h"

#include "game/ads/AdManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

NetAds_Initializer::NetAds_Initializer()
    : androidRewardedAd_UnitID(BuildSettings::Get("netads.rewarded.android", "")),
      _androidGameId(BuildSettings::Get("netads.androidGameId", "")),
      _iOSGameId(BuildSettings::Get("netads.iosGameId", "")) {}

void NetAds_Initializer::Awake() {
  // Can run before the two assignments below because it reads only the game identifiers and
  // _testMode.
  InitializeAds();
  adManager = GetComponent<AdManager>();
  _adUnitId = androidRewardedAd_UnitID;
}

void NetAds_Initializer::InitializeAds() {
  // Chosen anew on each call, since InitializeAds is also a registered operation; on "Android",
  // for example, _gameId becomes _androidGameId.
  _gameId = Application::Platform() == "IPhonePlayer" ? _iOSGameId : _androidGameId;
  NetworkAds::Initialize(_gameId, _testMode, this);
}

void NetAds_Initializer::OnInitializationComplete() { Log::Info("Net Ads initialization complete."); }

void NetAds_Initializer::OnInitializationFailed(NetAdsInitializationError error, const std::string& message) {
  Log::Warning(std::string("Net Ads Initialization Failed: ") + ToString(error) + " - " + message);
}

WH_REGISTER_COMPONENT(NetAds_Initializer) {
  type.Field("_androidGameId", &NetAds_Initializer::_androidGameId)
      .Field("_iOSGameId", &NetAds_Initializer::_iOSGameId)
      .Field("androidRewardedAd_UnitID", &NetAds_Initializer::androidRewardedAd_UnitID)
      .Field("_testMode", &NetAds_Initializer::_testMode)
      .Operation("InitializeAds", &NetAds_Initializer::InitializeAds);
}
