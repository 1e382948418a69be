// One category button of the category screen. It belongs to the category of the catalogue whose
// name is its object's name, shows boards done out of boards in that category as "done/total"
// and as a bar, and shows a lock and refuses clicks while the category is locked (its progress
// record holds -1). It also opens the first category of the catalogue the first time the screen
// shows it. A click selects the category and starts a Casual game of it 0.15 s later.
//
// Damaged progress is shown sanely, never past full: a record of another category or any
// negative index counts as locked, and an index beyond the category's boards shows as all done.
#pragma once

#include <memory>

#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/render/Graphic.h"
#include "platform/sequence/Sequence.h"

class PuzzleButton : public Component {
  WH_COMPONENT(PuzzleButton)
 public:
  std::shared_ptr<GameData> gameData;
  std::shared_ptr<GameLevelData> levelData;
  Text* categoryText = nullptr;
  Image* progressBarFilling = nullptr;
  Image* lockImage = nullptr;

  // Computes progress and lock from the progress file and fills in text and bar. Also what
  // writes the first category's file at 0 when it holds -1 (or another category's record), and a
  // category's file at 0 when it holds its own -1 while the category before it is finished.
  void UpdateButtonInfo();
  // Selects the category, pulses the button, and 0.15 s later asks the menu navigation to start
  // the game. Locked buttons are not clickable, so it is never reached for them.
  void OnButtonClick();
  // The click pulse: down to 0.95 and back to 1, the second tween starting while the first runs.
  void Tween_BT();

  bool levelLocked() const { return _levelLocked; }

  // A tap on a locked button: the screen's note says which category opens it.
  void OnPointerClick() override;

 protected:
  void Start() override;

 private:
  Sequence StartGameAfterPulse();
  bool _levelLocked = false;
};
