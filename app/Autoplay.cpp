#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GridSquare.h"
#include "game/puzzle/WordsGrid.h"
#include "game/screens/StartPopup.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/window/Automation.h"

namespace {
constexpr double kRestSeconds = 0.5;
// Pointer travel per frame, in canvas reference pixels: an unhurried swipe.
constexpr float kStepCanvas = 30;
constexpr int kMaxTries = 2;

struct Cell {
  std::string letter;
  GameObject* square = nullptr;
};
}  // namespace

bool Autoplay::PlanNextWord() {
  GameObject* gridObject = GameObject::FindWithTag("WordsGrid");
  WordsGrid* grid = gridObject ? gridObject->GetComponent<WordsGrid>() : nullptr;
  if (!grid || !grid->currentGameData || !grid->currentGameData->selectedBoardData) return false;
  const BoardData& board = *grid->currentGameData->selectedBoardData;
  if (&board != _board) {
    _board = &board;
    _tries.clear();
  }
  int rows = board.Rows, columns = board.Columns;
  if (rows <= 0 || columns <= 0) return false;
  // The letters as the squares show them: square index i sits in column i / Rows, row i % Rows.
  std::vector<Cell> cells(static_cast<size_t>(rows) * columns);
  for (GameObject* o : grid->squareList()) {
    auto* sq = o ? o->GetComponent<GridSquare>() : nullptr;
    if (!sq || !o->activeInHierarchy()) continue;
    int i = sq->GetIndex();
    if (i < 0 || i >= rows * columns) continue;
    cells[static_cast<size_t>(i)] = {sq->normalLetterData.letter, o};
  }
  auto at = [&](int c, int r) -> const Cell* {
    if (c < 0 || r < 0 || c >= columns || r >= rows) return nullptr;
    return &cells[static_cast<size_t>(c) * rows + r];
  };
  static const int kDirs[8][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}};
  for (const auto& w : board.SearchWords) {
    if (w.Found || w.Word.empty() || _tries[w.Word] >= kMaxTries) continue;
    // Words are written one letter a cell; match cell by cell.
    std::vector<std::string> letters;
    for (char ch : w.Word) letters.emplace_back(1, ch);
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r)
        for (auto& d : kDirs) {
          size_t k = 0;
          for (; k < letters.size(); ++k) {
            const Cell* cell = at(c + d[0] * static_cast<int>(k), r + d[1] * static_cast<int>(k));
            if (!cell || !cell->square || cell->letter != letters[k]) break;
          }
          if (k != letters.size() || letters.size() < 2) continue;
          GameObject* first = at(c, r)->square;
          GameObject* last = at(c + d[0] * static_cast<int>(k - 1), r + d[1] * static_cast<int>(k - 1))->square;
          ++_tries[w.Word];
          Vector2 from = Automation::ScreenPointOf(*first), to = Automation::ScreenPointOf(*last);
          float step = kStepCanvas * Camera::ScreenSize().y / 1920.0f;
          int steps = std::max(2, static_cast<int>(std::ceil((to - from).Magnitude() / step)));
          _path.clear();
          for (int s = 1; s <= steps; ++s) _path.push_back(Vector2::Lerp(from, to, static_cast<float>(s) / steps));
          _pointer = from;
          Input::PushPointer(PointerPhase::Down, from);
          ++_drags;
          return true;
        }
    _tries[w.Word] = kMaxTries;  // not on the board as its squares show it
  }
  return false;
}

// The start popup that opens at the beginning of every game holds the board back: tap its Start
// button as a person would (press, then release on the next frame).
bool Autoplay::TapStartButton() {
  StartPopup* popup = StartPopup::instance;
  if (!popup || !popup->startPopup || !popup->startPopup->activeInHierarchy()) return false;
  Transform* start = popup->startPopup->transform().Find("Start");
  if (!start || !start->gameObject()->activeInHierarchy()) return false;
  _pointer = Automation::ScreenPointOf(*start->gameObject());
  Input::PushPointer(PointerPhase::Down, _pointer);
  _path.clear();
  return true;
}

void Autoplay::BeforeFrame() {
  double dt = Time::frameCount() > 0 ? Time::deltaTime() : 0;
  if (_phase == Phase::Drag) {
    if (_path.empty()) {
      Input::PushPointer(PointerPhase::Up, _pointer);
      _phase = Phase::Rest;
      _rest = kRestSeconds;
      return;
    }
    _pointer = _path.front();
    _path.erase(_path.begin());
    Input::PushPointer(PointerPhase::Move, _pointer);
    return;
  }
  if (_idle) _idleFor += dt;
  _rest -= dt;
  if (_rest > 0) return;
  if (TapStartButton()) {
    _phase = Phase::Drag;  // the release follows on the next frame
    _idle = false;
    _idleFor = 0;
    return;
  }
  if (PlanNextWord()) {
    _phase = Phase::Drag;
    _idle = false;
    _idleFor = 0;
    return;
  }
  _idle = true;
  _rest = 0.25;  // look again soon: a new board may come in
}
