// The second network's interstitial placement, chosen by store platform. Nothing in the game
// loads or shows it; the operations stay available to bind.
#pragma once

#include <string>

#include "platform/ads/NetworkAds.h"
#include "platform/assets/ComponentRegistry.h"

class AdManager;

class NetAds_Interstitial : public Component, public INetAdsLoadListener, public INetAdsShowListener {
  WH_COMPONENT(NetAds_Interstitial)
 public:
  NetAds_Interstitial();

  AdManager* adManager = nullptr;

  void LoadAd();
  void ShowAd();

  void OnAdsAdLoaded(const std::string& placementId) override;
  void OnAdsFailedToLoad(const std::string& placementId, NetAdsLoadError error, const std::string& message) override;
  void OnAdsShowFailure(const std::string& placementId, NetAdsShowError error, const std::string& message) override;
  void OnAdsShowStart(const std::string& placementId) override;
  void OnAdsShowClick(const std::string& placementId) override;
  void OnAdsShowComplete(const std::string& placementId, NetAdsShowCompletionState state) override;

  const std::string& adUnitId() const { return _adUnitId; }

 protected:
  void Awake() override;

 private:
  std::string _androidAdUnitId;
  std::string _iOsAdUnitId;
  std::string _adUnitId;
};
