// The settings screen of the main menu: the options panel (music and effects switches, the way
// into the privacy panel and into clearing progress), the credits panel, the privacy panel and
// the clear-data panels with their confirmation. It sits on the object tagged "Settings" and
// holds every panel. Opening the options, credits and privacy panels from the menu is the menu
// handler's job; this component closes them by running the handler's closing motions, and it is
// the one place that writes the audio switches while the menu is shown: when a panel closes.
//
// Panel states (the menu itself is the resting state):
//   options      -> menu (close), privacy (privacy button), clear-data (clear-data button)
//   credits      -> menu (close)
//   privacy      -> options (close), also when it was opened from the menu
//   clear-data   -> confirmation (a mode button), options (close)
//   confirmation -> done (Yes), clear-data (No)
//   done         -> clear-data (Done)
//
// Scene references that are not set are reported once when the scene starts; an operation that
// needs one of them then skips that step and the game carries on.
#pragma once

#include <memory>
#include <string>

#include "game/progress/Audio_Data.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameObject;
class MainMenuHandler;
class Text;
class Tween_MM_Objects;

class Settings : public Component {
  WH_COMPONENT(Settings)
 public:
  // Looked up when the scene starts (tags "MainMenuHandler" and "Tween_MM").
  MainMenuHandler* mainMenuHandler = nullptr;
  Tween_MM_Objects* tweenObjects = nullptr;
  // The catalogue of each play mode; a clear resets every category of the chosen ones.
  std::shared_ptr<GameLevelData> gameLevelData_Casual;
  std::shared_ptr<GameLevelData> gameLevelData_Daily;
  std::shared_ptr<GameLevelData> gameLevelData_Challenge;
  // The menu's button group and title; kept for the scene, no operation here reads them.
  GameObject* buttonHolder_GO = nullptr;
  GameObject* tesselObject = nullptr;
  GameObject* clearData_panel = nullptr;
  GameObject* options_panel = nullptr;
  GameObject* privacy_panel = nullptr;
  GameObject* credits_panel = nullptr;
  GameObject* clearConfirm_panel = nullptr;
  GameObject* clearDone_panel = nullptr;
  // The question on the confirmation panel.
  Text* confirmationText = nullptr;
  // The done panel's message: that progress was cleared, or that it could not be, and why.
  Text* clearDoneText = nullptr;
  // The statistics panel (opened from the options panel) and its values; after clearing "All",
  // the panel that asks whether the statistics go too. Any may be unset.
  GameObject* statistics_panel = nullptr;
  Text* statBoardsWon = nullptr;
  Text* statStarsEarned = nullptr;
  Text* statWordsFound = nullptr;
  Text* statFastestBoards = nullptr;
  Text* statDaysInARow = nullptr;
  Text* statPlayTime = nullptr;
  GameObject* clearStatistics_panel = nullptr;
  // Each switch has two faces; exactly one of a pair is active.
  GameObject* btnMusic_On = nullptr;
  GameObject* btnMusic_Off = nullptr;
  GameObject* btnSfx_On = nullptr;
  GameObject* btnSfx_Off = nullptr;
  // The mode word of the pending clear: "Casual", "Daily", "Challenge" or "All".
  std::string dataName;
  // The audio settings as last read.
  Audio_Data audio_Data;
  // The switches as the panel shows them; written to the audio settings when a panel closes.
  bool bt_Sfx = false;
  bool bt_Music = false;

  void Load_AudioData();
  // Reads the audio settings afresh and shows both switches as they were last saved.
  void Toggle_Button_State();
  // Flip one switch: its faces, its flag and the sound at once (music stops or starts, effects
  // are silenced or allowed). No sound, nothing saved.
  void Btn_Switch_Music();
  void Btn_Switch_SFX();

  // Each close saves the switches and plays the button sound.
  void Button_Close_Options();
  void Button_Close_Credits();
  void Button_Close_Policy();
  // The options panel's privacy button: the privacy panel grows out of the credits button and
  // the options panel goes behind it.
  void Button_PrivacyPolicy_InGame();
  // The privacy panel's link: hands the build setting "privacy.url" to the system browser. A
  // missing address gets a warning and nothing opens; the platform refuses anything that is not
  // an http or https address.
  void Button_PrivacyPolicy();

  // Clearing progress; none of these plays a sound.
  void Button_ClearData();
  void Button_ClearData_Close();
  void Button_Clear_GameData_Casual();
  void Button_Clear_GameData_Daily();
  void Button_Clear_GameData_Challenge();
  void Button_Clear_All_GameData();
  // Shows the confirmation with "Clear <dataName> Game Progress?".
  void ClearDataConfirmPopup();
  // Clears the catalogues named by dataName (nothing for another word), then shows the done
  // panel. When a progress file could not be written its message says so and why, instead of
  // "Progress cleared."
  void Button_ClearData_Yes_();
  void Button_ClearData_No_();
  void Button_Done();
  // After "All" is cleared: Yes clears the statistics too, No keeps them; both go on to the done
  // panel.
  void Button_ClearStatistics_Yes_();
  void Button_ClearStatistics_No_();

  // The options panel's statistics button: the statistics panel, filled from the saved record,
  // takes the options panel's place; its close brings the options panel back.
  void Button_Statistics();
  void Button_Statistics_Close();
  // Writes the saved statistics into the panel's labels.
  void Show_Statistics();

  // The timed sequences behind the closes and the privacy opening; the caller starts them on
  // this component.
  Sequence Close(GameObject* _toClose, GameObject* _forPos);
  Sequence Close_Policy(GameObject* _toClose);
  Sequence Open_Privacy(GameObject* _toOpen, GameObject* _forPos);

 protected:
  void Start() override;

 private:
  void SaveSwitches();
  // The menu handler's wait at the end of a panel motion (0.15 s without a handler).
  float WaitTime() const;
  GameObject* OptionsAnchor() const;
  GameObject* CreditsAnchor() const;
  void AskToClear(const char* modeWord);
};
