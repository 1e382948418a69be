// The letter grid of a game scene: when the scene starts it creates one letter square per cell of
// the selected board (column by column, top to bottom), gives each its three letter looks from
// the alphabet, shrinks the squares until the grid fits the screen and lays them out in columns
// centred on world x = 0. The grid object carries the tag "WordsGrid" and the word checker.
// Depends on the puzzle data assets, the square template and the main camera.
#pragma once

#include <memory>
#include <vector>

#include "game/puzzle/AlphabetData.h"
#include "game/puzzle/GameData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"
#include "platform/scene/Template.h"

class WordsGrid : public Component {
  WH_COMPONENT(WordsGrid)
 public:
  std::shared_ptr<GameData> currentGameData;
  // An object with a GridSquare, a SpriteRenderer (whose sprite width drives the scale test)
  // and a BoxCollider2D.
  Template gridSquareTemplate;
  std::shared_ptr<AlphabetData> alphabetData;
  // Gap added to each square's size when spacing them, in sprite pixels.
  float squareOffset = 0;
  // Upper limit for half the grid's width, in world units.
  float topPosition = 0;
  // Not read by the game.
  std::shared_ptr<Sprite> normal;

  // Creates the squares; nothing without a GameData or a board. A cell whose letter lacks an
  // alphabet entry, or whose normal or found entry has no sprite, is logged and gets no square.
  void SpawnGridSquares();
  // Places the squares, Rows to a column; nothing when no square was created.
  void SetSquarePosition();
  // World position of the first (top-left) square.
  Vector2 GetFirstSquarePosition();
  // defaultScale shrunk in x and y together by 0.01 until the grid fits; never below 0.01.
  Vector3 GetSquareScale(Vector3 defaultScale);
  bool ShouldScaleDown(Vector3 targetScale);
  // 1.7 × orthographic size × aspect ratio of the screen (0 without a main camera).
  float GetHalfScreenWidth();

  // The squares in creation order; a square's place here is its index.
  const std::vector<GameObject*>& squareList() const { return _squareList; }

 protected:
  void Start() override;

 private:
  std::vector<GameObject*> _squareList;
};
