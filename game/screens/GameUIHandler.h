// The game screen's controller, on the object tagged "GameUIHandler" in every game scene: fills
// in the category name, shows the banner advert 5 s after the scene starts, opens and closes the
// word-info window, shows and hides the play area while popups cover it, routes the result
// popups' buttons to the next scene or the next board, and forwards advert requests. Depends on
// the game manager, the word checker's flags, the timer, the choreographer, the level-complete
// popup, the audio player and the advert front end.
#pragma once

#include <memory>
#include <string>

#include "game/puzzle/GameData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameManager;
class Text;
class Tween_Casual;

class GameUIHandler : public Component {
  WH_COMPONENT(GameUIHandler)
 public:
  GameManager* gameManager = nullptr;
  GameObject* wordsGridObject = nullptr;
  GameObject* searchingWordsListObject = nullptr;
  Tween_Casual* tweenCasual = nullptr;
  GameObject* pauseImg = nullptr;
  GameObject* timerObject = nullptr;
  GameObject* wordInfoObject = nullptr;
  // The word shown in the word-info window; the word-list entry writes it.
  Text* wordInfoWord = nullptr;
  std::string sceneName;
  std::string scene_Menu = "MainMenu";
  std::string scene_Categories = "CategorySelect";
  // The game scene being played; a scene of another name reloads "GameCasual".
  std::string scene_Game = "GameCasual";
  std::shared_ptr<GameData> gameData;
  Text* categoryNameText = nullptr;
  // Seconds before the level-complete window is hidden after Next opened a further popup.
  float waitTime = 1.5f;

  void WordInfo_Open();
  void Btn_WordInfo_Close();
  void Tween_InfoObject_In();
  void Tween_InfoObject_Out();
  // The play area, always in this order: grid, word list, pause button, timer display.
  void Show_GamePlayObjects();
  void Hide_GamePlayObjects();
  void Game_Button_Pause();
  void Load_Game();
  void Load_Categories();
  void Load_Menu();
  // Next on the level-complete popup: the first of unlockNextCategory, boardCompleted and
  // lastBoardCompleted (the word checker's flags) that holds decides; none holding does nothing.
  void LCPopup_Button_Next();
  void LCPopup_Button_Menu();
  void LUPopup_Button_Category();
  void GCPopup_Button_Menu();
  void PPopup_Button_Menu();
  void LFPopup_Button_WatchAd() {}
  void LFPopup_Button_Retry() {}
  void LFPopup_Button_Quit() {}
  void Adverts_Show_RewardedAd();
  void Adverts_Show_Interstitial();
  void Adverts_Show_Banner();
  void Adverts_Hide_Banner();

 protected:
  void Start() override;

 private:
  void LoadScene(const std::string& name);
  Sequence Show_Banner();
  Sequence Delay();
  Sequence HideWindow();
};
