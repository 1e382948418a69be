#include "support/GameScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/automation/Automation.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

bool PlayPastStartPopup(const std::function<void(int)>& frames) {
  frames(50);  // the popup opens 0.8 s (48 frames) after the start
  GameObject* start = SceneManager::activeScene().FindPath("Canvas/StartPopup/Start");
  EXPECT_TRUE(start && start->activeInHierarchy()) << "the start popup is up";
  // The expectation above records the failure but does not return, so this guards the dereference
  // that follows.
  if (!start || !start->activeInHierarchy()) return false;
  const Vector2 at = Automation::ScreenPointOf(*start);
  Input::PushPointer(PointerPhase::Down, at);
  frames(1);
  Input::PushPointer(PointerPhase::Up, at);
  frames(1);
  // Together 50 + 1 + 1 + 60 = 112 frames, beyond the 105 that 1.75 s takes.
  frames(60);  // past the end of the entrance (1.75 s)
  return true;
}

int DragEveryWord(const std::function<void(int)>& frames) {
  GameObject* gridObject = GameObject::FindWithTag("WordsGrid");
  WordsGrid* grid = gridObject ? gridObject->GetComponent<WordsGrid>() : nullptr;
  if (!grid || !grid->currentGameData || !grid->currentGameData->selectedBoardData) return 0;
  const BoardData& board = *grid->currentGameData->selectedBoardData;
  const int rows = board.Rows, columns = board.Columns;
  auto letter = [&](int c, int r) -> std::string {
    if (c < 0 || r < 0 || c >= columns || r >= rows) return "";
    return board.Board[static_cast<size_t>(c)].Row[static_cast<size_t>(r)];
  };
  auto square = [&](int c, int r) { return grid->squareList().at(static_cast<size_t>(c * rows + r)); };
  static const int kDirs[8][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}};
  int found = 0;
  std::vector<std::string> words;
  for (const auto& w : board.SearchWords) words.push_back(w.Word);
  for (const std::string& word : words) {
    bool done = false;
    for (int c = 0; c < columns && !done; ++c)
      for (int r = 0; r < rows && !done; ++r)
        for (auto& d : kDirs) {
          const int n = static_cast<int>(word.size());
          int k = 0;
          while (k < n && letter(c + d[0] * k, r + d[1] * k) == std::string(1, word[static_cast<size_t>(k)])) ++k;
          if (k != n) continue;
          Input::PushPointer(PointerPhase::Down, Automation::ScreenPointOf(*square(c, r)));
          frames(1);
          for (int i = 1; i < n; ++i) {
            Input::PushPointer(PointerPhase::Move, Automation::ScreenPointOf(*square(c + d[0] * i, r + d[1] * i)));
            frames(1);
          }
          Input::PushPointer(PointerPhase::Up,
                             Automation::ScreenPointOf(*square(c + d[0] * (n - 1), r + d[1] * (n - 1))));
          frames(1);
          ++found;
          done = true;
          break;
        }
  }
  return found;
}
