// The game screen's internet check: a no-internet object and a checking panel with a one-shot
// web check and the two buttons of the no-internet object (back to the game, to the menu). It
// never shows the no-internet object by itself. With no reachability address (the desktop
// default) the one-shot check is off.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/sequence/Sequence.h"

class GameUIHandler;

class CheckInternet : public Component {
  WH_COMPONENT(CheckInternet)
 public:
  // The component of the current game scene; null once it is destroyed.
  static inline CheckInternet* instance = nullptr;

  GameUIHandler* gameUIHandler = nullptr;  // found when the scene starts, by the tag "GameUIHandler"
  GameObject* noInter_Object = nullptr;
  GameObject* checkInterPanel = nullptr;

  void InternetConnectivity();
  // Checking panel while one GET of the address runs; then logs "Internet connection" or
  // "No internet connection" (warnings). Shows no panel of its own on failure.
  void InternetConnectivity_0();
  // The menu through the screen controller (which also hides the banner).
  void Btn_Menu();
  // Hides the no-internet object; the game goes on.
  void Btn_Back();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sequence InternetConnectivityEnum();
};
