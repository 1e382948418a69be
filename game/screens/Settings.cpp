#include "game/screens/Settings.h"

#include "game/audio/AudioPlayer.h"
#include "game/motion/Tween_MM_Objects.h"
#include "game/progress/DataManager.h"
#include "game/puzzle/DataSaver.h"
#include "game/puzzle/PlayStatistics.h"
#include "game/screens/GameManager.h"
#include "game/screens/MainMenuHandler.h"
#include "game/screens/TagLookup.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Settings.h"

WH_REGISTER_COMPONENT(Settings) {
  type.Field("gameLevelData_Casual", &Settings::gameLevelData_Casual)
      .Field("gameLevelData_Daily", &Settings::gameLevelData_Daily)
      .Field("gameLevelData_Challenge", &Settings::gameLevelData_Challenge)
      .Field("buttonHolder_GO", &Settings::buttonHolder_GO)
      .Field("tesselObject", &Settings::tesselObject)
      .Field("clearData_panel", &Settings::clearData_panel)
      .Field("options_panel", &Settings::options_panel)
      .Field("privacy_panel", &Settings::privacy_panel)
      .Field("credits_panel", &Settings::credits_panel)
      .Field("clearConfirm_panel", &Settings::clearConfirm_panel)
      .Field("clearDone_panel", &Settings::clearDone_panel)
      .Field("confirmationText", &Settings::confirmationText)
      .Field("clearDoneText", &Settings::clearDoneText)
      .Field("statistics_panel", &Settings::statistics_panel)
      .Field("statBoardsWon", &Settings::statBoardsWon)
      .Field("statStarsEarned", &Settings::statStarsEarned)
      .Field("statWordsFound", &Settings::statWordsFound)
      .Field("statFastestBoards", &Settings::statFastestBoards)
      .Field("statDaysInARow", &Settings::statDaysInARow)
      .Field("statPlayTime", &Settings::statPlayTime)
      .Field("clearStatistics_panel", &Settings::clearStatistics_panel)
      .Field("btnMusic_On", &Settings::btnMusic_On)
      .Field("btnMusic_Off", &Settings::btnMusic_Off)
      .Field("btnSfx_On", &Settings::btnSfx_On)
      .Field("btnSfx_Off", &Settings::btnSfx_Off)
      .Field("dataName", &Settings::dataName)
      .Field("bt_Sfx", &Settings::bt_Sfx)
      .Field("bt_Music", &Settings::bt_Music)
      .Operation("Load_AudioData", &Settings::Load_AudioData)
      .Operation("Toggle_Button_State", &Settings::Toggle_Button_State)
      .Operation("Btn_Switch_Music", &Settings::Btn_Switch_Music)
      .Operation("Btn_Switch_SFX", &Settings::Btn_Switch_SFX)
      .Operation("Button_Close_Options", &Settings::Button_Close_Options)
      .Operation("Button_Close_Credits", &Settings::Button_Close_Credits)
      .Operation("Button_Close_Policy", &Settings::Button_Close_Policy)
      .Operation("Button_PrivacyPolicy_InGame", &Settings::Button_PrivacyPolicy_InGame)
      .Operation("Button_PrivacyPolicy", &Settings::Button_PrivacyPolicy)
      .Operation("Button_ClearData", &Settings::Button_ClearData)
      .Operation("Button_ClearData_Close", &Settings::Button_ClearData_Close)
      .Operation("Button_Clear_GameData_Casual", &Settings::Button_Clear_GameData_Casual)
      .Operation("Button_Clear_GameData_Daily", &Settings::Button_Clear_GameData_Daily)
      .Operation("Button_Clear_GameData_Challenge", &Settings::Button_Clear_GameData_Challenge)
      .Operation("Button_Clear_All_GameData", &Settings::Button_Clear_All_GameData)
      .Operation("ClearDataConfirmPopup", &Settings::ClearDataConfirmPopup)
      .Operation("Button_ClearData_Yes_", &Settings::Button_ClearData_Yes_)
      .Operation("Button_ClearData_No_", &Settings::Button_ClearData_No_)
      .Operation("Button_Done", &Settings::Button_Done)
      .Operation("Button_ClearStatistics_Yes_", &Settings::Button_ClearStatistics_Yes_)
      .Operation("Button_ClearStatistics_No_", &Settings::Button_ClearStatistics_No_)
      .Operation("Button_Statistics", &Settings::Button_Statistics)
      .Operation("Button_Statistics_Close", &Settings::Button_Statistics_Close)
      .Operation("Show_Statistics", &Settings::Show_Statistics);
}

namespace {
// A panel or face the scene did not set is skipped; Start has reported it already.
void Show(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void PlayMenuSound(AudioType type) {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(type);
}
}  // namespace

void Settings::Start() {
  mainMenuHandler = TagLookup::Find<MainMenuHandler>("MainMenuHandler", "Settings", "MainMenuHandler");
  tweenObjects = TagLookup::Find<Tween_MM_Objects>("Tween_MM", "Settings", "Tween_MM_Objects");
  const std::pair<const char*, const void*> needed[] = {{"options_panel", options_panel},
                                                        {"credits_panel", credits_panel},
                                                        {"privacy_panel", privacy_panel},
                                                        {"clearData_panel", clearData_panel},
                                                        {"clearConfirm_panel", clearConfirm_panel},
                                                        {"clearDone_panel", clearDone_panel},
                                                        {"confirmationText", confirmationText},
                                                        {"btnMusic_On", btnMusic_On},
                                                        {"btnMusic_Off", btnMusic_Off},
                                                        {"btnSfx_On", btnSfx_On},
                                                        {"btnSfx_Off", btnSfx_Off},
                                                        {"gameLevelData_Casual", gameLevelData_Casual.get()},
                                                        {"gameLevelData_Daily", gameLevelData_Daily.get()},
                                                        {"gameLevelData_Challenge", gameLevelData_Challenge.get()}};
  for (auto& [field, value] : needed)
    if (!value) Log::Error("Settings on " + gameObject()->Path() + ": " + field + " is not set");
  // Every close saves the two flags, and the credits and privacy panels can be opened and closed
  // before the options panel ever set them: start flags and faces from the saved switches, or such
  // a close would write both switches off, and an options panel shown by another way than its
  // menu button would show faces that are not the setting. From here on a face and its flag only
  // change together.
  Toggle_Button_State();
}

void Settings::Load_AudioData() { audio_Data = DataManager::Load_AudioData(); }

void Settings::Toggle_Button_State() {
  Load_AudioData();
  bt_Music = audio_Data.playMusic;
  // Both faces are set from the one flag, so exactly one shows: with playMusic false, On is hidden
  // and Off is shown.
  Show(btnMusic_On, bt_Music);
  Show(btnMusic_Off, !bt_Music);
  bt_Sfx = audio_Data.playSfx;
  Show(btnSfx_On, bt_Sfx);
  Show(btnSfx_Off, !bt_Sfx);
}

void Settings::Btn_Switch_Music() {
  bt_Music = !bt_Music;
  Show(btnMusic_On, bt_Music);
  Show(btnMusic_Off, !bt_Music);
  // Applied now so that the player hears the change; storing it is left to SaveSwitches when a
  // panel closes.
  if (GameManager::instance) GameManager::instance->PlayMusic(bt_Music);
}

void Settings::Btn_Switch_SFX() {
  bt_Sfx = !bt_Sfx;
  Show(btnSfx_On, bt_Sfx);
  Show(btnSfx_Off, !bt_Sfx);
  if (GameManager::instance) GameManager::instance->PlaySfx(bt_Sfx);
}

// Writes both flags together, so even closing the credits or privacy panel rewrites both settings.
// The flags must hold real values by then.
void Settings::SaveSwitches() { DataManager::Save_AudioData(bt_Music, bt_Sfx); }

void Settings::Button_Close_Options() {
  // Must come before Toggle_Button_State, which reloads the flags from the saved settings. The
  // other way round, a switch just flipped would jump back and the old value would be saved.
  SaveSwitches();
  Toggle_Button_State();
  PlayMenuSound(AudioType::Menu_SFX_UIButtonPress);
  StartCoroutine(Close(options_panel, OptionsAnchor()));
}

void Settings::Button_Close_Credits() {
  // The credits button is passed as the place for the motion, just as Button_Close_Options passes
  // the options button.
  StartCoroutine(Close(credits_panel, CreditsAnchor()));
  SaveSwitches();
  PlayMenuSound(AudioType::Menu_SFX_UIButtonPress);
}

void Settings::Button_Close_Policy() {
  StartCoroutine(Close_Policy(privacy_panel));
  SaveSwitches();
  PlayMenuSound(AudioType::Menu_SFX_UIButtonPress);
}

void Settings::Button_PrivacyPolicy_InGame() {
  if (mainMenuHandler) mainMenuHandler->privacyFromOptions = true;
  Show(privacy_panel, true);
  StartCoroutine(Open_Privacy(privacy_panel, CreditsAnchor()));
}

void Settings::Button_PrivacyPolicy() {
  std::string url = BuildSettings::Get("privacy.url", "");
  if (url.empty()) {
    Log::Warning("Settings: no privacy page address is set (build setting \"privacy.url\"); nothing is opened");
    return;
  }
  Application::OpenURL(url);
}

void Settings::Button_ClearData() {
  // The clear-data steps swap panels at once, without motion or wait, so no coroutine is involved
  // from here to Button_Done.
  Show(options_panel, false);
  Show(clearData_panel, true);
}

void Settings::Button_ClearData_Close() {
  Show(clearData_panel, false);
  Show(options_panel, true);
}

void Settings::AskToClear(const char* modeWord) {
  // Set before the popup is shown, because the question is built from it: "Daily" gives "Clear
  // Daily Game Progress?". It stays set until the next mode button, and Button_ClearData_Yes_ acts
  // on it.
  dataName = modeWord;
  Show(clearData_panel, false);
  ClearDataConfirmPopup();
}

// These words serve both as text for the player and as keys compared in Button_ClearData_Yes_.
// Changing one here alone would make Yes clear nothing for that mode.
void Settings::Button_Clear_GameData_Casual() { AskToClear("Casual"); }
void Settings::Button_Clear_GameData_Daily() { AskToClear("Daily"); }
void Settings::Button_Clear_GameData_Challenge() { AskToClear("Challenge"); }
void Settings::Button_Clear_All_GameData() { AskToClear("All"); }

void Settings::ClearDataConfirmPopup() {
  Show(clearConfirm_panel, true);
  if (confirmationText) confirmationText->text = "Clear " + dataName + " Game Progress?";
}

void Settings::Button_ClearData_Yes_() {
  std::string why;
  bool cleared = true;
  // The first failure's reason is the one shown; every mode is still tried.
  auto clear = [&](const std::shared_ptr<GameLevelData>& levelData) {
    std::string reason;
    if (DataSaver::ClearData(levelData, &reason)) return;
    if (cleared) why = reason;
    cleared = false;
  };
  if (dataName == "Casual") {
    clear(gameLevelData_Casual);
  } else if (dataName == "Daily") {
    clear(gameLevelData_Daily);
  } else if (dataName == "Challenge") {
    clear(gameLevelData_Challenge);
  } else if (dataName == "All") {
    clear(gameLevelData_Casual);
    clear(gameLevelData_Daily);
    clear(gameLevelData_Challenge);
  }
  if (clearDoneText)
    clearDoneText->text = cleared ? "Progress cleared." : "Progress could not be cleared: " + why + ".";
  Show(clearConfirm_panel, false);
  // Everything was asked for: the statistics are the player's too, so they are asked about apart.
  if (dataName == "All" && clearStatistics_panel) {
    Show(clearStatistics_panel, true);
    return;
  }
  Show(clearDone_panel, true);
}

void Settings::Button_ClearStatistics_Yes_() {
  if (!PlayStatistics::Clear() && clearDoneText) clearDoneText->text += " The statistics could not be cleared.";
  Show(clearStatistics_panel, false);
  Show(clearDone_panel, true);
}

void Settings::Button_ClearStatistics_No_() {
  Show(clearStatistics_panel, false);
  Show(clearDone_panel, true);
}

void Settings::Button_Statistics() {
  PlayMenuSound(AudioType::Menu_SFX_UIButtonPress);
  Show_Statistics();
  Show(options_panel, false);
  Show(statistics_panel, true);
}

void Settings::Button_Statistics_Close() {
  PlayMenuSound(AudioType::Menu_SFX_UIButtonPress);
  Show(statistics_panel, false);
  Show(options_panel, true);
}

void Settings::Show_Statistics() {
  const Statistics_Data data = PlayStatistics::Load();
  auto set = [](Text* label, const std::string& text) {
    if (label) label->text = text;
  };
  set(statBoardsWon, std::to_string(data.boardsWon));
  set(statStarsEarned, std::to_string(data.starsEarned));
  set(statWordsFound, std::to_string(data.wordsFound));
  set(statDaysInARow, std::to_string(PlayStatistics::DaysInARow(data, PlayStatistics::today())));
  set(statPlayTime, PlayStatistics::FormatDuration(data.playSeconds));
  std::string fastest;
  for (auto& [category, seconds] : data.fastestBoards)
    fastest += (fastest.empty() ? "" : "   ") + category + " " + PlayStatistics::FormatDuration(seconds);
  set(statFastestBoards, fastest.empty() ? "No board won yet" : fastest);
}

void Settings::Button_ClearData_No_() {
  // Nothing has been cleared at this point, so going back is a matter of swapping panels. dataName
  // keeps its word, and the next mode button overwrites it.
  Show(clearConfirm_panel, false);
  Show(clearData_panel, true);
}

void Settings::Button_Done() {
  Show(clearDone_panel, false);
  Show(clearData_panel, true);
}

// The sequences run on this component; the menu handler's motion is started here too, so it
// belongs to this component and ends with it.
Sequence Settings::Close(GameObject* _toClose, GameObject* _forPos) {
  // Runs beside this sequence rather than being awaited, so the wait below has to cover the
  // motion's length.
  if (mainMenuHandler) StartCoroutine(mainMenuHandler->Close_Panel(_toClose, _forPos));
  co_await WaitForSeconds{WaitTime()};
  // Hiding comes last, since an earlier hide would cut the motion off. Without a handler there is
  // no motion, and the panel disappears after the wait of 0.15 s.
  Show(_toClose, false);
}

Sequence Settings::Close_Policy(GameObject* _toClose) {
  if (mainMenuHandler) StartCoroutine(mainMenuHandler->Close_Policy(_toClose));
  // Unlike Close, this sequence changes no panel after the wait; what is shown next is left to the
  // handler's own Close_Policy.
  co_await WaitForSeconds{WaitTime()};
}

Sequence Settings::Open_Privacy(GameObject* _toOpen, GameObject* _forPos) {
  // The handler's opening plays the popup sound after the same wait, so it sounds twice at once.
  if (mainMenuHandler) StartCoroutine(mainMenuHandler->Open_Panel(_toOpen, _forPos));
  co_await WaitForSeconds{WaitTime()};
  PlayMenuSound(AudioType::Menu_SFX_UIPopup);
  // Hidden only after the wait, so the options panel remains visible behind the privacy panel
  // while that one opens.
  Show(options_panel, false);
}

// Read from the handler at each use, so a changed _waitTime also changes the waits here and the
// two stay in step.
float Settings::WaitTime() const { return mainMenuHandler ? mainMenuHandler->_waitTime : 0.15f; }
// Null when the tween objects were not found; the callers pass that on to the handler unchanged.
GameObject* Settings::OptionsAnchor() const { return tweenObjects ? tweenObjects->obj_bt_options : nullptr; }
GameObject* Settings::CreditsAnchor() const { return tweenObjects ? tweenObjects->obj_bt_credits : nullptr; }
