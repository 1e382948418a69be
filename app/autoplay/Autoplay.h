// A built-in player for --autoplay that plays the whole game as a person at the screen would,
// from whatever screen it starts on. It sees only what such a person sees: the objects of the
// scene, the letters on the tiles, the texts of the labels, and which buttons a press could reach
// now (KeyboardFocus::ReachableButtons); it acts only through pointer events, and never calls
// game code. What it does, by screen:
//   - a menu: the button that leads on towards play ("Start" on the title screen, "Casual" on
//     the main menu); the loader it simply waits out;
//   - the category screen: the first category button whose "done/total" label says the category
//     is open and not finished; when every open one is finished, the first open one (which then
//     plays a random board of it);
//   - a game: "Start" on the start popup; then each word the list still shows, found among the
//     letters and dragged from its first letter to its last over several frames, resting about
//     half a second between words, once a word (a word it cannot trace is left); then the result
//     popups: "Next", the unlocked popup's "Category", the completed popup's "Home", "Retry";
//   - an advert over anything: its "Close", once it shows.
// A category counts as played when its result popup sends the player back to the category screen
// (the unlocked popup) or ends the game (the completed popup). The player is done when the game
// is completed, or after the number of categories it was given; then it presses nothing more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

class Autoplay {
 public:
  // categories: how many categories to play before stopping; 0 for the whole game.
  explicit Autoplay(int categories = 0);
  // Pushes this frame's pointer events; call once before each frame.
  void BeforeFrame();
  // Nothing left to do: done (see above), or nothing on screen has given it anything to do for
  // half a minute of game time (a screen it does not know).
  bool idle() const;
  // Seconds it has been idle.
  double idleSeconds() const { return _idleFor; }
  bool done() const { return _done; }
  bool gameCompleted() const { return _gameCompleted; }
  int dragsMade() const { return _drags; }
  int categoriesPlayed() const { return _categories; }
  int boardsStarted() const { return _boards; }

 private:
  enum class Phase { Rest, Tap, Drag };
  bool PlanWord();
  bool PressButton();
  void Tap(GameObject& button);

  int _categoriesWanted;
  Phase _phase = Phase::Rest;
  double _rest = 1.0;  // the first action waits for the screen to settle
  double _nothingFor = 0;
  double _idleFor = 0;
  bool _done = false;
  bool _gameCompleted = false;
  std::string _scene;
  std::vector<std::string> _tried;     // words of the current board already dragged
  std::vector<uint64_t> _seenButtons;  // the buttons a press could reach, when last looked
  uint64_t _lastPressed = 0;
  double _sinceLastPress = 0;
  uint64_t _grid = 0;          // the grid object of the board being played
  std::vector<Vector2> _path;  // screen points still to visit in this drag
  Vector2 _pointer;
  int _drags = 0;
  int _categories = 0;
  int _boards = 0;
};
