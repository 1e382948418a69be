// Turns the squares the player's finger passes over into a straight-line selection, tests the
// letters against the board's words after every accepted square, announces each find, and at
// the end of a board saves progress and decides between next board, next category and end of
// game. Lives on the grid object (tag "WordsGrid"); talks to the squares only through
// GameEvents. Depends on the puzzle data assets, the score keeper, the progress files, the
// audio player, the ad pacing counter and the physics ray casts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/progress/DataManager.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Math.h"

class ScoreManager;

class WordChecker : public Component {
  WH_COMPONENT(WordChecker)
 public:
  // A selection line: origin and direction in world space (z is always 0 here).
  struct Ray {
    Vector3 origin;
    Vector3 direction;
    bool operator==(const Ray&) const = default;
    static void Fields(RecordBuilder<Ray>& r);
  };

  std::shared_ptr<GameData> currentGameData;
  std::shared_ptr<GameLevelData> gameLevelData;
  // Category opened by the last completed board; read by the category-unlocked popup.
  std::string nextCategoryName;
  std::string sceneName;
  // The game scene reloaded for the next board.
  std::string gameScene = "GameCasual";
  Ray rayUp, rayDown, rayLeft, rayRight, rayDiagonalLeftUp, rayDiagonalLeftDown, rayDiagonalRightUp,
      rayDiagonalRightDown;
  ScoreManager* scoreManager = nullptr;

  // Class-level: they survive scene loads for the whole run (unlockNextCategory and
  // boardCompleted are cleared when a game scene starts, boardCompleted also when the next board
  // is loaded). The in-game screen controller reads the three flags on Next; the squares and the
  // found-word bands read the tint index, which is the tint of the next find: 0 when a board
  // starts, then after each find the tint least used on the board so far.
  static int color_randomInteger;
  static bool boardCompleted;
  static bool lastBoardCompleted;
  static bool unlockNextCategory;

  // Bus handlers, subscribed while enabled.
  void SquareSelected(const std::string& letter, const Vector3& squarePosition, int squareIndex);
  void ClearSelection();
  void LoadNextGameLevel();

  // Of the eight lines from the first square, the one towards second: within about 5.7 degrees
  // of an axis counts as straight, anything else as its quadrant's diagonal; a zero direction
  // gives rayDown.
  const Ray& SelectRay(Vector2 firstPosition, Vector2 secondPosition) const;
  // True when a collider that the ray passes through (up to 100 units) sits at point.
  bool IsPointOnRay(const Ray& currentRay, Vector3 point) const;
  void CheckWord();
  void CheckBoardCompleted();
  // The index of the smallest count (the first of equal ones); 0 for an empty list.
  static int LeastUsedTint(const std::vector<int>& uses);

  // Forwards to the score keeper's Save (straight to the progress file without one).
  void SaveData(const std::string& _categoryName, int _currentBoardIndex);
  // The category's progress record; the index plays no part.
  Level_Data LoadData(const std::string& _categoryName, int _currentBoardIndex);

  const std::string& word() const { return _word; }
  int assignedPoints() const { return _assignedPoints; }
  int completedWords() const { return _completedWords; }
  const Ray& currentRay() const { return _currentRay; }
  const std::vector<int>& correctSquareList() const { return _correctSquareList; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _word;
  // Selection step: squares reported in this drag, accepted or not.
  int _assignedPoints = 0;
  int _completedWords = 0;
  Ray _currentRay;
  Vector3 _rayStartPosition;
  std::vector<int> _correctSquareList;
  // Finds on this board per tint index.
  std::vector<int> _tintUses;
};
