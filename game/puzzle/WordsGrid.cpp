#include "game/puzzle/WordsGrid.h"

#include <string>

#include "game/puzzle/GridSquare.h"
#include "game/puzzle/ShrinkScale.h"
#include "platform/core/Log.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

namespace {
// Pixels to world units.
constexpr float kPixel = 0.01f;

const AlphabetData::LetterData* FindLetter(const std::vector<AlphabetData::LetterData>& list,
                                           const std::string& letter) {
  for (const auto& entry : list)
    if (entry.letter == letter) return &entry;
  return nullptr;
}

// The sprite's size in pixels, or zero when the object shows no sprite.
Vector2 SpritePixels(const GameObject* object) {
  const SpriteRenderer* r = object ? object->GetComponent<SpriteRenderer>() : nullptr;
  return r && r->sprite ? r->sprite->pixelSize : Vector2{};
}

const BoardData* Board(const std::shared_ptr<GameData>& data) { return data ? data->selectedBoardData.get() : nullptr; }
}  // namespace

void WordsGrid::Start() {
  SpawnGridSquares();
  SetSquarePosition();
}

void WordsGrid::SpawnGridSquares() {
  const BoardData* board = Board(currentGameData);
  if (!board) return;
  if (!gridSquareTemplate) {
    Log::Error("WordsGrid: no square template at " + gameObject()->Path());
    return;
  }
  const Vector3 scale = GetSquareScale({1.5f, 1.5f, 0.1f});
  static const AlphabetData empty;
  const AlphabetData& alphabet = alphabetData ? *alphabetData : empty;
  for (const BoardData::BoardRow& column : board->Board) {
    for (const std::string& cell : column.Row) {
      const auto* normalEntry = FindLetter(alphabet.AlphabetNormal, cell);
      const auto* foundEntry = FindLetter(alphabet.AlphabetHighlighted, cell);
      const auto* selectedEntry = FindLetter(alphabet.AlphabetIncorrect, cell);
      // A letter missing from a list altogether is reported like a missing sprite.
      if (!normalEntry || !foundEntry || !selectedEntry || !normalEntry->image || !foundEntry->image) {
        Log::Error(
            "All fields in the array shoukd have some letters. Press Fill up with randon button in the "
            "Board Data to add random letters. Letter: " +
            cell);
        continue;
      }
      GameObject* square = GameObject::Instantiate(gridSquareTemplate, &transform());
      if (!square) return;
      _squareList.push_back(square);
      GridSquare* gridSquare = square->GetComponent<GridSquare>();
      if (gridSquare) gridSquare->SetSprite(*normalEntry, *selectedEntry, *foundEntry);
      square->transform().SetPosition({0, 0, 0});
      square->transform().localScale = scale;
      const int index = static_cast<int>(_squareList.size()) - 1;
      if (gridSquare) gridSquare->SetIndex(index);
      // Automation names a square by its index: "WordsGrid/#12".
      square->name = std::string("#") + std::to_string(index);
    }
  }
}

Vector3 WordsGrid::GetSquareScale(Vector3 defaultScale) {
  return ShrinkScale(defaultScale, [this](Vector3 s) { return ShouldScaleDown(s); });
}

// Only the width is tested; the number of rows plays no part. The sprite comes from the template
// because no square exists yet. With offset 0, a 100-pixel sprite, scale 1.5 and 10 columns, h is
// 1500 / 2.06 * 0.01, about 7.28 units.
bool WordsGrid::ShouldScaleDown(Vector3 targetScale) {
  const BoardData* board = Board(currentGameData);
  const float columns = board ? static_cast<float>(board->Columns) : 0.0f;
  const float w = SpritePixels(gridSquareTemplate.prototype()).x;
  // Half the grid's width in world units, with a small margin.
  const float h = (squareOffset + targetScale.x * w) * columns / 2.06f * kPixel;
  // The tighter of the two limits decides. Without a main camera the first one is 0, so any
  // positive width counts as too wide.
  return h > GetHalfScreenWidth() || h > topPosition;
}

float WordsGrid::GetHalfScreenWidth() {
  const Camera* camera = Camera::main();
  const Vector2 screen = Camera::ScreenSize();
  if (!camera || screen.y <= 0) return 0;
  return camera->ViewHalfHeight() * 2 * 1.7f * screen.x / screen.y * 0.5f;
}

void WordsGrid::SetSquarePosition() {
  const BoardData* board = Board(currentGameData);
  if (!board || _squareList.empty()) return;
  const Vector2 pixels = SpritePixels(_squareList.front());
  const Vector3 scale = _squareList.front()->transform().localScale;
  const float stepX = (squareOffset + pixels.x * scale.x) * kPixel;
  const float stepY = (squareOffset + pixels.y * scale.y) * kPixel;
  const Vector2 first = GetFirstSquarePosition();
  int column = 0, row = 0;
  for (GameObject* square : _squareList) {
    if (row + 1 > board->Rows) {
      row = 0;
      ++column;
    }
    square->transform().SetPosition(
        {first.x + stepX * static_cast<float>(column), first.y - stepY * static_cast<float>(row), 0});
    ++row;
  }
}

// Five columns of 100 pixels at scale 1.2 start at x = -2.4, and with no offset the last lands at
// 2.4. The grid object's own x is ignored, while its y sets the vertical middle.
Vector2 WordsGrid::GetFirstSquarePosition() {
  const BoardData* board = Board(currentGameData);
  if (!board || _squareList.empty()) return {};
  const Vector2 pixels = SpritePixels(_squareList.front());
  const Vector3 scale = _squareList.front()->transform().localScale;
  // squareOffset is left out here but not from the steps, so a non-zero offset moves the
  // grid's middle right and down by half an offset per gap.
  const float x = -(pixels.x * scale.x * static_cast<float>(board->Columns - 1) * 0.5f * kPixel);
  // Starts half the grid's height above the object, since rows are laid downwards.
  const float y = transform().position().y + pixels.y * scale.y * static_cast<float>(board->Rows - 1) * 0.5f * kPixel;
  return {x, y};
}

WH_REGISTER_COMPONENT(WordsGrid) {
  type.Field("currentGameData", &WordsGrid::currentGameData)
      .Field("gridSquareTemplate", &WordsGrid::gridSquareTemplate)
      .Field("alphabetData", &WordsGrid::alphabetData)
      .Field("squareOffset", &WordsGrid::squareOffset)
      .Field("topPosition", &WordsGrid::topPosition)
      .Field("normal", &WordsGrid::normal);
}
