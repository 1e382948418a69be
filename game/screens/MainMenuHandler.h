// The main menu's own buttons: the three play modes (Daily Puzzle and Challenge answer with a
// not-available panel), options, credits, privacy policy and back. A panel grows out of the
// button pressed and flies to 30 units below the centre of its parent; once it is in front the
// ring and the title are hidden, and closing brings them back. Panel eases are Tween_MM's.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameObject;
class Settings;
class Tween_MM;
class Tween_MM_Objects;
class UIManager;

class MainMenuHandler : public Component {
  WH_COMPONENT(MainMenuHandler)
 public:
  UIManager* uiManager = nullptr;
  Settings* settings = nullptr;
  Tween_MM_Objects* tweenObjects = nullptr;
  Tween_MM* tweenMM = nullptr;
  GameObject* buttonHolderObject = nullptr;
  GameObject* tesselObject = nullptr;
  GameObject* notAvailableObject = nullptr;
  // Wait at the end of a panel opening, before the popup sound.
  float _waitTime = 0.15f;
  // Where the privacy panel now open came from: the options panel (its privacy button) or the
  // menu's own button. Closing it returns there, so a privacy panel opened from the menu never
  // hands over to an options panel that is not open.
  bool privacyFromOptions = false;

  // The resting menu: ring and title shown, every panel hidden.
  void GameIsLive();
  void Btn_Casual();
  void Btn_DailyPuzzle();
  void Btn_Challenge();
  void Btn_NotAvailable(GameObject* panel);
  void Btn_NotAvail_Close();
  void Btn_Options();
  void Btn_Credits();
  // The privacy panel grows out of the credits button, whichever button opened it.
  void Btn_Policy();
  void Btn_Back();

  // The four panel sequences; the caller starts them (on this component or its own).
  Sequence Open_Panel(GameObject* tweenObj, GameObject* objToOpen);
  // Flies back to where positionObj stands at the call.
  Sequence Close_Panel(GameObject* tweenObj, GameObject* positionObj);
  Sequence Close_Panel(GameObject* tweenObj);
  // Closes in place and hands back to the options panel when the privacy panel was opened from
  // there (privacyFromOptions), else to the menu.
  Sequence Close_Policy(GameObject* tweenObj);
  // Shows a panel in its open pose (full size and opacity, 30 below its parent's centre), whatever
  // an earlier closing motion left it at.
  static void ShowAtRest(GameObject* panel);

 protected:
  void Start() override;

 private:
  void ButtonSound();
  void ShowMenu(bool shown);
  Sequence ClosingTail(GameObject* tweenObj, bool toOptions);
  int ScaleIn() const;
  int PosIn() const;
  int AlphaIn() const;
  int AlphaOut() const;
};
