// The popup after every won board: the score reached, a score bar and one to three stars, with
// Next (on to what follows the board, through the in-game screen controller) and Menu (the
// category screen). It answers BoardCompleted while enabled, stops the play timer and starts the
// game screen's exit. Depends on the score keeper, the timer, the choreographer, the audio
// player and the advert front end and counter; the three peers are found by tag at scene start.
#pragma once

#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameUIHandler;
class Image;
class ScoreManager;
class Text;
class Timer;

class LevelCompletePopup : public Component {
  WH_COMPONENT(LevelCompletePopup)
 public:
  // The popup of the current game scene; the screen controller hides winPopup through it.
  static inline LevelCompletePopup* instance = nullptr;

  GameObject* nextBtn = nullptr;
  GameObject* winPopup = nullptr;
  Image* scoreBarImage = nullptr;
  GameUIHandler* gameUIHandler = nullptr;
  ScoreManager* scoreManager = nullptr;
  Timer* timer = nullptr;
  Text* scoreTextAmount = nullptr;
  // Stars 0 to 2, lit by showing the object.
  std::vector<GameObject*> stars;

  // Every call starts a new win sequence, shown or not.
  void ShowWinPopup();
  void Btn_NextLevel();
  void Btn_Menu();
  // Star 0 always; star 1 from 45 %; star 2 from 90 % of the board's maximum score.
  void Stars();
  void Tween_Btn();

  // How many stars a whole-number percentage earns: 1, 2 or 3.
  static int StarsFor(float percentage);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Sequence WinSequence();
  Sequence NextSequence();
};
