// Starts the second ad network with the game identifier of the store platform we run on. The
// game shows nothing from this network; it is only initialised.
#pragma once

#include <string>

#include "platform/ads/NetworkAds.h"
#include "platform/assets/ComponentRegistry.h"

class AdManager;

class NetAds_Initializer : public Component, public INetAdsInitializationListener {
  WH_COMPONENT(NetAds_Initializer)
 public:
  NetAds_Initializer();

  std::string androidRewardedAd_UnitID;
  AdManager* adManager = nullptr;

  // The iOS identifier on "IPhonePlayer", the Android one everywhere else.
  void InitializeAds();

  void OnInitializationComplete() override;
  void OnInitializationFailed(NetAdsInitializationError error, const std::string& message) override;

 protected:
  void Awake() override;

 private:
  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = false;
  std::string _gameId;
  std::string _adUnitId;
};
