// The category screen's internet check. Each start of the screen fetches the reachability
// address while a checking panel shows; a failed fetch puts up the no-internet panel, whose only
// way out is its button back to the main menu. Also a quick check from the device's network
// state and a one-shot check that logs its outcome. Panel motions borrow Tween_CT's
// scaleEaseInType. With no reachability address (the desktop default) every check passes.
#pragma once

#include <memory>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/sequence/Sequence.h"

class Tween_CT;
class WebRequest;

class ReqInternet : public Component {
  WH_COMPONENT(ReqInternet)
 public:
  Tween_CT* tweenCT = nullptr;  // found when the scene starts, by the tag "Tween_CT"
  GameObject* noInterPanel = nullptr;
  GameObject* noInterPanel_bg = nullptr;
  GameObject* checkInterPanel = nullptr;
  GameObject* checkInterPanel_bg = nullptr;
  // The give-up rule of a pending timed check: once this many seconds of real time have passed
  // with the download's progress at most giveUpProgress, the check counts as failed. Real time,
  // since the download runs in real time: a headless run stepping frames fast must not give up
  // on a healthy server.
  float giveUpSeconds = 10.0f;
  float giveUpProgress = 0.05f;

  // The timed check again; it runs alongside any check still pending.
  void CheckInternet();
  // Checking panel; hidden again when the device reports any network, else the no-internet
  // panel joins it.
  void CheckConnection();
  // One GET of the address: logs "Internet connection" or "No internet connection" (warnings)
  // and shows the no-internet panel on failure.
  void InternetConnectivity();
  // Hides the banner, then the game manager loads "MainMenu" after its waitTime.
  void Btn_NoInternetConnection();

 protected:
  void Start() override;

 private:
  Sequence CheckInternetEnum();
  Sequence InternetConnectivityEnum();
  void Tween_Panel_In(GameObject* _pan, GameObject* _pan_bg);
  void Tween_Panel_Out(GameObject* _pan);
  Sequence Tween_Panel_Out_Enum(GameObject* _pan, GameObject* _pan_bg);
  int ScaleEase() const;
};
