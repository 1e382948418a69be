// Navigation of the three menu scenes ("Onboarding", "MainMenu", "CategorySelect"): it knows
// which of them it is in, shows the banner advert there, plays the leaving choreography of the
// screen and asks the game manager for the next scene after delayInSeconds (button sound first).
// On the title screen the back key opens an exit panel. Each action needs the choreographer of
// its own screen; one missing (an authoring error, logged at scene start) abandons the action.
#pragma once

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameManager;
class GameObject;
class Tween_CT;
class Tween_MM;
class Tween_OB;
class Tween_OB_Objects;

class UIManager : public Component {
  WH_COMPONENT(UIManager)
 public:
  // The navigation component of the current menu scene.
  static inline UIManager* instance = nullptr;

  Tween_OB* tweenOB = nullptr;
  Tween_OB_Objects* tweenOB_Ob = nullptr;
  Tween_MM* tweenMM = nullptr;
  Tween_CT* tweenCT = nullptr;
  GameManager* gameManager = nullptr;
  GameObject* exit_holder = nullptr;
  GameObject* button_holder = nullptr;
  std::string categoryScene = "CategorySelect";
  std::string gameSceneCasual = "GameCasual";
  std::string gameSceneChallenge = "GameChallenge";
  std::string gameSceneDaily = "GameDaily";
  std::string onboardingScene = "Onboarding";
  std::string mainMenuScene = "MainMenu";
  float delayInSeconds = 1.5f;

  void Begin();
  void Casual();
  void DailyPuzzle();
  void Challenge();
  void Back_Onboarding();
  void Casual_Start();
  void Back_CT_MainMenu();
  void Back_MainMenu();
  // Quits at once, with no sound and no wait.
  void Btn_ExitGame();
  // The exit panel pops out; 0.25 s later it is hidden and the start buttons come back.
  void Btn_Cancel();
  void ExitHolder_In();
  void ExitHolder_Out();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Sequence CancelSequence();
};
