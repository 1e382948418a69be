#include "game/ads/Admob_Banner.h"

#include "game/ads/Admob_Initializer.h"
#include "platform/storage/Settings.h"

Admob_Banner::Admob_Banner() : banner_AdUnitId(BuildSettings::Get("admob.bannerUnitId", "")) {}

void Admob_Banner::Awake() { admobInitializer = GetComponent<Admob_Initializer>(); }

void Admob_Banner::Start() { RequestBanner(); }

void Admob_Banner::RequestBanner() {
  bannerView = std::make_shared<BannerView>(banner_AdUnitId, AdSize::Banner(), AdPosition::Bottom);
  // The view may outlive this component (events already on their way); a handle checks first.
  Handle<Admob_Banner> self(this);
  // Each lambda copies the handle, not a raw this, so an event arriving after the component is
  // gone finds null and is dropped.
  bannerView->OnAdLoaded.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleOnAdLoaded();
  });
  bannerView->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
    if (auto* a = self.Get()) a->HandleOnAdFailedToLoad(e);
  });
  bannerView->OnAdOpening.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleOnAdOpened();
  });
  bannerView->OnAdClosed.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleOnAdClosed();
  });
  AdRequest request;
  // Loading starts only after the handlers are attached, so an event raised early in the load is
  // not missed.
  bannerView->LoadAd(request);
}

void Admob_Banner::ShowBanner() {
  if (bannerView) bannerView->Show();
}
void Admob_Banner::HideBanner() {
  if (bannerView) bannerView->Hide();
}
void Admob_Banner::DestroyBanner() {
  if (bannerView) bannerView->Destroy();
}

void Admob_Banner::HandleOnAdLoaded() {}
void Admob_Banner::HandleOnAdFailedToLoad(const AdError&) {}
void Admob_Banner::HandleOnAdOpened() {}
void Admob_Banner::HandleOnAdClosed() {}

WH_REGISTER_COMPONENT(Admob_Banner) {
  type.Field("banner_AdUnitId", &Admob_Banner::banner_AdUnitId)
      .Operation("RequestBanner", &Admob_Banner::RequestBanner)
      .Operation("ShowBanner", &Admob_Banner::ShowBanner)
      .Operation("HideBanner", &Admob_Banner::HideBanner)
      .Operation("DestroyBanner", &Admob_Banner::DestroyBanner);
}
