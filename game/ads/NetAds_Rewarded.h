// The second network's rewarded placement (the Android name on every platform). A viewing of
// its own placement that ran to completion loads the next one; nothing else does.
#pragma once

#include <string>

#include "platform/ads/NetworkAds.h"
#include "platform/assets/ComponentRegistry.h"

class AdManager;

class NetAds_Rewarded : public Component, public INetAdsLoadListener, public INetAdsShowListener {
  WH_COMPONENT(NetAds_Rewarded)
 public:
  NetAds_Rewarded();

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
  std::string _adUnitId;
};
