#include "game/connectivity/ReqInternet.h"

#include <chrono>

#include "game/ads/AdManager.h"
#include "game/connectivity/ReachabilityAddress.h"
#include "game/motion/Tween_CT.h"
#include "game/screens/GameManager.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"
#include "platform/tween/Tween.h"

WH_REGISTER_COMPONENT(ReqInternet) {
  type.Field("noInterPanel", &ReqInternet::noInterPanel)
      .Field("noInterPanel_bg", &ReqInternet::noInterPanel_bg)
      .Field("checkInterPanel", &ReqInternet::checkInterPanel)
      .Field("checkInterPanel_bg", &ReqInternet::checkInterPanel_bg)
      .Field("giveUpSeconds", &ReqInternet::giveUpSeconds)
      .Field("giveUpProgress", &ReqInternet::giveUpProgress)
      .Operation("CheckInternet", &ReqInternet::CheckInternet)
      .Operation("CheckConnection", &ReqInternet::CheckConnection)
      .Operation("InternetConnectivity", &ReqInternet::InternetConnectivity)
      .Operation("Btn_NoInternetConnection", &ReqInternet::Btn_NoInternetConnection);
}

namespace {
void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void ReqInternet::Start() {
  if (GameObject* tagged = GameObject::FindWithTag("Tween_CT")) tweenCT = tagged->GetComponent<Tween_CT>();
  // Both panels are hidden before the check starts, since the check raises them itself and hiding
  // them afterwards could take down one it had just shown.
  Show(noInterPanel, false);
  Show(checkInterPanel, false);
  StartCoroutine(CheckInternetEnum());
}

void ReqInternet::CheckInternet() { StartCoroutine(CheckInternetEnum()); }

int ReqInternet::ScaleEase() const { return static_cast<int>(tweenCT ? tweenCT->scaleEaseInType : EaseKind::linear); }

Sequence ReqInternet::CheckInternetEnum() {
  std::string address = ReachabilityAddress::Get();
  if (address.empty()) {
    // No check: as after a successful download that ended at once.
    Log::Info(ReachabilityAddress::kCheckOffMessage);
    StartCoroutine(Tween_Panel_Out_Enum(checkInterPanel, checkInterPanel_bg));
    co_return;
  }
  // The address is fetched as configured, scheme included, so an https address stays https.
  std::shared_ptr<WebRequest> download = WebRequest::Get(address);
  auto started = std::chrono::steady_clock::now();
  bool gaveUp = false;
  while (!download->isDone()) {
    std::chrono::duration<double> waited = std::chrono::steady_clock::now() - started;
    if (waited.count() >= giveUpSeconds && download->progress() <= giveUpProgress) {
      download->Abort();
      gaveUp = true;
      break;
    }
    Tween_Panel_In(checkInterPanel, checkInterPanel_bg);
    co_await NextFrame{};
  }
  StartCoroutine(Tween_Panel_Out_Enum(checkInterPanel, checkInterPanel_bg));
  if (!gaveUp && download->error().empty()) co_return;
  Log::Info("Internet check failed: " +
            (gaveUp ? "no progress after " + std::to_string(giveUpSeconds) + " s" : download->error()));
  Tween_Panel_In(noInterPanel, noInterPanel_bg);
}

void ReqInternet::Tween_Panel_In(GameObject* _pan, GameObject* _pan_bg) {
  if (_pan) {
    _pan->SetActive(true);
    _pan->transform().localScale = {0, 0, 0};
    Tween::Scale(_pan, {1, 1, 1}, 0.25f).SetEase(ScaleEase());
  }
  Show(_pan_bg, true);
}

void ReqInternet::Tween_Panel_Out(GameObject* _pan) {
  if (_pan) Tween::Scale(_pan, {0, 0, 0}, 0.25f).SetDelay(0.15f).SetEase(ScaleEase());
}

Sequence ReqInternet::Tween_Panel_Out_Enum(GameObject* _pan, GameObject* _pan_bg) {
  Tween_Panel_Out(_pan);
  // The shrink waits 0.15 s and takes 0.25 s, so it is over at 0.40 s. This pause must stay longer
  // than that, or the panel would vanish in mid-motion.
  co_await WaitForSeconds{0.75f};
  Show(_pan, false);
  Show(_pan_bg, false);
}

void ReqInternet::CheckConnection() {
  Show(checkInterPanel, true);
  // No request is sent here: the answer comes at once, but a reported network does not prove that
  // the address can be reached.
  if (Net::Reachability() != NetworkReachability::NotReachable) {
    Show(checkInterPanel, false);
    return;
  }
  Show(noInterPanel, true);
}

void ReqInternet::InternetConnectivity() { StartCoroutine(InternetConnectivityEnum()); }

Sequence ReqInternet::InternetConnectivityEnum() {
  Show(checkInterPanel, true);
  std::string address = ReachabilityAddress::Get();
  if (address.empty()) {
    Show(checkInterPanel, false);
    Log::Info(ReachabilityAddress::kCheckOffMessage);
    co_return;
  }
  // This wait does not use the give-up rule; it lasts until the request itself reports that it is
  // done.
  std::shared_ptr<WebRequest> request = WebRequest::Get(address);
  while (!request->isDone()) co_await NextFrame{};
  Show(checkInterPanel, false);
  if (request->result() != WebResult::Success) {
    Show(noInterPanel, true);
    Log::Warning("No internet connection");
    co_return;
  }
  Log::Warning("Internet connection");
}

void ReqInternet::Btn_NoInternetConnection() {
  if (AdManager::instance) AdManager::instance->HideBannerAd();
  if (GameManager* manager = GameManager::instance) manager->LoadScene_Delay("MainMenu", manager->waitTime);
}
