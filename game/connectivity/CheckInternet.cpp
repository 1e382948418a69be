#include "game/connectivity/CheckInternet.h"

#include <memory>

#include "game/connectivity/ReachabilityAddress.h"
#include "game/screens/GameUIHandler.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"

WH_REGISTER_COMPONENT(CheckInternet) {
  type.Field("noInter_Object", &CheckInternet::noInter_Object)
      .Field("checkInterPanel", &CheckInternet::checkInterPanel)
      .Operation("InternetConnectivity", &CheckInternet::InternetConnectivity)
      .Operation("InternetConnectivity_0", &CheckInternet::InternetConnectivity_0)
      .Operation("Btn_Menu", &CheckInternet::Btn_Menu)
      .Operation("Btn_Back", &CheckInternet::Btn_Back);
}

void CheckInternet::Awake() { instance = this; }

void CheckInternet::OnDestroy() {
  // Another component may have taken the pointer in its own Awake by now, so it is cleared only
  // when it still points here.
  if (instance == this) instance = nullptr;
}

void CheckInternet::Start() {
  if (noInter_Object) noInter_Object->SetActive(false);
  if (GameObject* tagged = GameObject::FindWithTag("GameUIHandler"))
    gameUIHandler = tagged->GetComponent<GameUIHandler>();
}

void CheckInternet::InternetConnectivity() { InternetConnectivity_0(); }

void CheckInternet::InternetConnectivity_0() { StartCoroutine(InternetConnectivityEnum()); }

Sequence CheckInternet::InternetConnectivityEnum() {
  if (checkInterPanel) checkInterPanel->SetActive(true);
  std::string address = ReachabilityAddress::Get();
  if (address.empty()) {
    // The panel was raised above, so this early way out has to lower it too.
    if (checkInterPanel) checkInterPanel->SetActive(false);
    Log::Info(ReachabilityAddress::kCheckOffMessage);
    co_return;
  }
  std::shared_ptr<WebRequest> request = WebRequest::Get(address);
  while (!request->isDone()) co_await NextFrame{};
  if (checkInterPanel) checkInterPanel->SetActive(false);
  Log::Warning(request->result() == WebResult::Success ? "Internet connection" : "No internet connection");
}

void CheckInternet::Btn_Menu() {
  if (gameUIHandler) gameUIHandler->Load_Menu();
}

void CheckInternet::Btn_Back() {
  if (noInter_Object) noInter_Object->SetActive(false);
}
