#include "game/ads/Admob_Interstitial.h"

#include "game/ads/Admob_Initializer.h"
#include "platform/storage/Settings.h"

Admob_Interstitial::Admob_Interstitial() : interstitial_AdUnitId(BuildSettings::Get("admob.interstitialUnitId", "")) {}

void Admob_Interstitial::Awake() { admobInitializer = GetComponent<Admob_Initializer>(); }

void Admob_Interstitial::Start() { RequestInterstitial(); }

void Admob_Interstitial::RequestInterstitial() {
  // Replaces this component's reference to the previous advert, whether or not that one had
  // finished loading.
  interstitial = std::make_shared<InterstitialAd>(interstitial_AdUnitId);
  // A shown advert outlives this component's hold on it; a handle checks that we still exist.
  Handle<Admob_Interstitial> self(this);
  interstitial->OnAdLoaded.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleOnAdLoaded();
  });
  interstitial->OnAdFailedToLoad.Subscribe([self](const AdError& e) {
    if (auto* a = self.Get()) a->HandleOnAdFailedToLoad(e);
  });
  interstitial->OnAdOpening.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleOnAdOpening();
  });
  interstitial->OnAdClosed.Subscribe([self] {
    if (auto* a = self.Get()) a->HandleOnAdClosed();
  });
  AdRequest request;
  // Comes last so that the handlers above are in place before any load event can fire.
  interstitial->LoadAd(request);
}

void Admob_Interstitial::ShowInterstitial() {
  // The null test comes first, as IsLoaded can only be asked of an existing advert.
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    return;
  }
  // This call shows nothing: the new advert is not displayed when it arrives, only on a later show
  // call that finds it loaded.
  RequestInterstitial();
}

void Admob_Interstitial::DestroyInterstitial() {
  if (interstitial) interstitial->Destroy();
}

void Admob_Interstitial::HandleOnAdLoaded() {}
void Admob_Interstitial::HandleOnAdFailedToLoad(const AdError&) {}
void Admob_Interstitial::HandleOnAdOpening() {}
void Admob_Interstitial::HandleOnAdClosed() {}

WH_REGISTER_COMPONENT(Admob_Interstitial) {
  type.Field("interstitial_AdUnitId", &Admob_Interstitial::interstitial_AdUnitId)
      .Operation("RequestInterstitial", &Admob_Interstitial::RequestInterstitial)
      .Operation("ShowInterstitial", &Admob_Interstitial::ShowInterstitial)
      .Operation("DestroyInterstitial", &Admob_Interstitial::DestroyInterstitial);
}
