#include "game/puzzle/ScoreManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/progress/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

WH_REGISTER_COMPONENT(ScoreManager) {
  type.Field("currentGameData", &ScoreManager::currentGameData)
      .Field("scoreText", &ScoreManager::scoreText)
      .Field("scoreTimer", &ScoreManager::scoreTimer)
      .Field("timeBetweenWords", &ScoreManager::timeBetweenWords)
      .Field("score_0", &ScoreManager::score_0)
      .Field("score_1", &ScoreManager::score_1)
      .Field("score_2", &ScoreManager::score_2)
      .Field("score_3", &ScoreManager::score_3)
      .Field("score_4", &ScoreManager::score_4)
      .Field("searchWordsCount", &ScoreManager::searchWordsCount)
      .Field("maxScore", &ScoreManager::maxScore)
      .Field("currentScore", &ScoreManager::currentScore);
}

void ScoreManager::Start() {
  if (!currentGameData || !currentGameData->selectedBoardData) {
    Log::Error("ScoreManager: no board is selected; the best possible score is 0");
    searchWordsCount = 0;
  } else {
    searchWordsCount = static_cast<int>(currentGameData->selectedBoardData->SearchWords.size());
  }
  // Four words at 475 points give 1900; no words give 0, which Percentage and SliderValue check
  // before dividing.
  maxScore = static_cast<float>(searchWordsCount) * static_cast<float>(score_4);
}

void ScoreManager::Update() {
  timeBetweenWords += Time::deltaTime();
  ReduceScore();
}

void ScoreManager::AddScore() {
  float t = timeBetweenWords;
  int points = score_0;
  if (t > 0 && t < 10) points = score_4;
  else if (t > 10 && t < 20) points = score_2;
  else if (t > 20 && t < 30) points = score_1;
  AddScore(points);
}

void ScoreManager::AddScore(int _score) {
  currentScore += static_cast<float>(_score);
  ShowScore();
  scoreTimer = 0;
  timeBetweenWords = 0;
}

void ScoreManager::ReduceScore() {
  scoreTimer += Time::deltaTime();
  // Requests a frame for the moment the next step falls due, 6 s ahead when scoreTimer is 4; max
  // keeps an overdue step from asking for a time in the past.
  if (currentScore > 1200) Time::RequestFrameBy(Time::time() + std::max(0.0f, 10 - scoreTimer));
  if (scoreTimer < 10 || currentScore <= 1200) return;
  currentScore -= 25;
  ShowScore();
  scoreTimer = 0;
}

float ScoreManager::Percentage() const {
  if (maxScore <= 0) return 0;
  return static_cast<float>(RoundHalfToEven(static_cast<double>(currentScore) / maxScore * 100.0));
}

int ScoreManager::StarsFor(float percentage) {
  if (percentage >= 90) return 3;
  if (percentage >= 45) return 2;
  return 1;
}

float ScoreManager::SliderValue() const {
  if (maxScore <= 0) return 0;
  return currentScore / maxScore;
}

void ScoreManager::Save(const std::string& _categoryName, int _currentBoardIndex) {
  Level_Data record(_categoryName, _currentBoardIndex, static_cast<int32_t>(RoundHalfToEven(currentScore)));
  DataManager::Save_LevelData(record, _categoryName, record.levelScore);
}

double ScoreManager::RoundHalfToEven(double value) {
  double down = std::floor(value);
  double rest = value - down;
  if (rest > 0.5) return down + 1;
  if (rest < 0.5) return down;
  // An exact half goes to the even side: 2.5 gives 2 and 3.5 gives 4. For -2.5, down is -3, which
  // is odd, so the result is -2.
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

std::string ScoreManager::FormatScore(float score) {
  if (score == std::floor(score) && std::fabs(score) < 1e15f) return std::to_string(static_cast<long long>(score));
  char buffer[32];
  // to_chars writes no terminating null, so the string is built from the range it filled.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, score).ptr;
  return std::string(buffer, end);
}

void ScoreManager::ShowScore() {
  if (scoreText) scoreText->text = FormatScore(currentScore);
}
