#include "game/ads/NetAds_Banner.h"

#include "game/ads/AdManager.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

template <>
struct EnumNames<NetAdsBannerPosition> {
  static const std::vector<std::pair<const char*, NetAdsBannerPosition>>* Get() {
    static const std::vector<std::pair<const char*, NetAdsBannerPosition>> names = {
        {"TopLeft", NetAdsBannerPosition::TopLeft},
        {"TopCenter", NetAdsBannerPosition::TopCenter},
        {"TopRight", NetAdsBannerPosition::TopRight},
        {"BottomLeft", NetAdsBannerPosition::BottomLeft},
        {"BottomCenter", NetAdsBannerPosition::BottomCenter},
        {"BottomRight", NetAdsBannerPosition::BottomRight},
        {"Center", NetAdsBannerPosition::Center}};
    return &names;
  }
};

NetAds_Banner::NetAds_Banner() : _androidAdUnitId(BuildSettings::Get("netads.banner.android", "")) {}

void NetAds_Banner::Awake() { adManager = GetComponent<AdManager>(); }

void NetAds_Banner::Start() {
  _adUnitId = _androidAdUnitId;
  NetworkAds::Banner::SetPosition(_bannerPosition);
}

void NetAds_Banner::LoadBanner() {
  // The SDK may call back after this component is gone; a handle checks first.
  Handle<NetAds_Banner> self(this);
  NetAdsBannerLoadOptions options;
  // Captured by value, because self is a local that ends with this call while the callback may run
  // later.
  options.loadCallback = [self] {
    if (auto* b = self.Get()) b->OnBannerLoaded();
  };
  options.errorCallback = [self](const std::string& message) {
    if (auto* b = self.Get()) b->OnBannerError(message);
  };
  NetworkAds::Banner::Load(_adUnitId, std::move(options));
}

void NetAds_Banner::ShowBannerAd() {
  Handle<NetAds_Banner> self(this);
  NetAdsBannerOptions options;
  options.clickCallback = [self] {
    if (auto* b = self.Get()) b->OnBannerClicked();
  };
  options.hideCallback = [self] {
    if (auto* b = self.Get()) b->OnBannerHidden();
  };
  options.showCallback = [self] {
    if (auto* b = self.Get()) b->OnBannerShown();
  };
  NetworkAds::Banner::Show(_adUnitId, std::move(options));
  // Asks for bottom centre on every show, whatever _bannerPosition holds: with TopLeft set there,
  // Start requests TopLeft and this line then replaces it.
  NetworkAds::Banner::SetPosition(NetAdsBannerPosition::BottomCenter);
}

void NetAds_Banner::HideBannerAd() { NetworkAds::Banner::Hide(); }

void NetAds_Banner::OnBannerLoaded() { Log::Info("Banner loaded"); }
void NetAds_Banner::OnBannerError(const std::string& message) { Log::Warning("Banner Error: " + message); }
void NetAds_Banner::OnBannerClicked() {}
void NetAds_Banner::OnBannerHidden() {}
void NetAds_Banner::OnBannerShown() {}

WH_REGISTER_COMPONENT(NetAds_Banner) {
  type.Field("_androidAdUnitId", &NetAds_Banner::_androidAdUnitId)
      .Field("_bannerPosition", &NetAds_Banner::_bannerPosition)
      .Operation("LoadBanner", &NetAds_Banner::LoadBanner)
      .Operation("ShowBannerAd", &NetAds_Banner::ShowBannerAd)
      .Operation("HideBannerAd", &NetAds_Banner::HideBannerAd);
}
