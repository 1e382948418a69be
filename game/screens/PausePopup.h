// The pause popup of a game scene: covers the play area, shows the score and the time so far,
// switches for music and sound effects, Resume, and Menu (in "GameCasual" after a confirmation,
// to the category screen; in "GameDaily" and "GameChallenge" at once, to the main menu). It
// holds only the count-up play timer, through the pause controller; game time, tweens and the
// countdown run on. The switches are saved to the audio settings file whenever the popup closes.
// Depends on the game manager, score keeper, timer, screen controller, choreographer, start
// popup, pause controller, audio player, advert counter and the audio settings file.
#pragma once

#include <string>

#include "game/progress/Audio_Data.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class DataSaver;
class GameManager;
class GameUIHandler;
class ScoreManager;
class Text;
class Timer;
class Tween_Casual;
class Tween_Casual_Objects;

class PausePopup : public Component {
  WH_COMPONENT(PausePopup)
 public:
  static inline PausePopup* instance = nullptr;

  GameManager* gameManager = nullptr;
  ScoreManager* scoreManager = nullptr;
  GameUIHandler* gameUIHandler = nullptr;
  Timer* timer = nullptr;
  DataSaver* dataSaver = nullptr;
  Tween_Casual* tweenCasual = nullptr;
  Tween_Casual_Objects* tweenObjects = nullptr;
  GameObject* quitBtn = nullptr;
  GameObject* pauseBtn = nullptr;
  GameObject* pausePopup = nullptr;
  GameObject* pausePopupConfirm = nullptr;
  std::string sceneName;
  std::string scene_casual = "GameCasual";
  std::string scene_challenge = "GameChallenge";
  std::string scene_daily = "GameDaily";
  GameObject* btnMusic_On = nullptr;
  GameObject* btnMusic_Off = nullptr;
  GameObject* btnSfx_On = nullptr;
  GameObject* btnSfx_Off = nullptr;
  Text* scoreTextAmount = nullptr;
  Text* timerText_minutes = nullptr;
  Text* timerText_seconds = nullptr;
  Audio_Data audio_Data;
  bool bt_Sfx = true;
  bool bt_Music = true;

  // Press motion and sound now; the popup opens 0.5 s later. Until then the board plays on.
  void Pause();
  void Show_PausePopup();
  // Saves the switches now; the popup closes 0.15 s later.
  void Hide_PausePopup();
  void Toggle_Button_State();
  void Load_AudioData();
  // Each flips one switch and applies it at once through the game manager; nothing is saved.
  void Toggle_Music();
  void Toggle_SFX();
  void Btn_Resume();
  void Btn_Menu();
  // "GameCasual": confirmation; "GameDaily"/"GameChallenge": straight to the main menu; any
  // other scene: the error "Something went wrong!" and the popup stays open.
  void CheckScene();
  void Show_PausePopupConfirm();
  void Hide_PausePopupConfirm();
  void Btn_Confirm_Yes();
  void Btn_Confirm_Cancel();
  void Tween_Btn(GameObject* _obj);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sequence PauseEnum();
  Sequence Btn_Resume_Enum();
  Sequence HidePopupAfterDelay(float delay);
  Sequence Hide_Panel();
};
