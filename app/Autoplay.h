// A built-in player for --autoplay: it reads the board being played (the shared GameData's
// board and the letter squares under the grid, with their indexes and letters), finds each word
// still to find among the letters, and drags the pointer from the word's first letter to its last
// over several frames, as a person would, resting about half a second between words; a start
// popup in the way is dismissed with its Start button. It only moves the pointer; what the drag
// selects and finds is the game's business.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct BoardData;

class Autoplay {
 public:
  // Pushes this frame's pointer events; call once before each frame.
  void BeforeFrame();
  // Nothing to do: no grid, or every word of the board found or tried often enough.
  bool idle() const { return _phase == Phase::Rest && _idle; }
  // Seconds it has been idle.
  double idleSeconds() const { return _idleFor; }
  int dragsMade() const { return _drags; }

 private:
  enum class Phase { Rest, Drag };
  bool PlanNextWord();
  bool TapStartButton();

  Phase _phase = Phase::Rest;
  double _rest = 1.0;  // the first drag waits for the screen to settle
  bool _idle = false;
  double _idleFor = 0;
  const BoardData* _board = nullptr;
  std::map<std::string, int> _tries;  // per word of the current board
  std::vector<Vector2> _path;         // screen points still to visit in this drag
  Vector2 _pointer;
  int _drags = 0;
};
