// Keeps the score of the board being played: a find scores more the sooner it follows the
// previous one, a score above 1200 decays while nothing is found, and the score goes into the
// category's progress file when a board is won. Runs on game time. One per game scene, on the
// object tagged "ScoreManager".
#pragma once

#include <memory>
#include <string>

#include "game/puzzle/GameData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Component.h"

class ScoreManager : public Component {
  WH_COMPONENT(ScoreManager)
 public:
  std::shared_ptr<GameData> currentGameData;
  Text* scoreText = nullptr;
  float scoreTimer = 0;        // seconds since the last find or decay step
  float timeBetweenWords = 0;  // seconds since the last find (or the scene start)
  int score_0 = 80;            // a slow find
  int score_1 = 125;           // 20 to 30 s
  int score_2 = 200;           // 10 to 20 s
  int score_3 = 325;           // no window awards it
  int score_4 = 475;           // within 10 s; also the per-word maximum
  int searchWordsCount = 0;
  float maxScore = 0;
  float currentScore = 0;  // whole numbers only

  void Start() override;
  void Update() override;

  // Points by the time since the last find: (0,10) s score_4, (10,20) score_2, (20,30) score_1,
  // anything else (including exactly 10 or 20) score_0.
  void AddScore();
  // Adds points, shows the score and restarts both clocks.
  void AddScore(int _score);
  // The decay step: every 10 s without a find, 25 points off while the score is above 1200.
  void ReduceScore();
  // The score in percent of maxScore, rounded to whole with halves to even; 0 when maxScore is
  // not positive (a board without words).
  float Percentage() const;
  // The score as a fraction of maxScore, unrounded; 0 when maxScore is not positive.
  float SliderValue() const;
  // How many stars a whole-number percentage earns: 1, 2 or 3 (the win popup lights them, the
  // statistics add them up).
  static int StarsFor(float percentage);
  // Saves (category, board index, score rounded halves to even) as the category's progress.
  void Save(const std::string& _categoryName, int _currentBoardIndex);

  // Nearest whole number, halves to the even neighbour, whatever the rounding mode.
  static double RoundHalfToEven(double value);
  // The score as a label shows it: digits only for a whole number.
  static std::string FormatScore(float score);

 private:
  void ShowScore();
};
