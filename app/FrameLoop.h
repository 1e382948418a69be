// The running game's frames. StepFrame is the whole of one frame: the wait for it and its events
// (window), the built-in player's move, the frame itself at fixed or real time. A host that owns
// the loop (a browser's animation callback) calls it once a callback; the desktop and headless
// runs call it in a loop (app/Run.cpp).
#pragma once

class Autoplay;
struct Screen;

class FrameLoop {
 public:
  // player: the built-in player to move before each frame, or null.
  FrameLoop(Screen& screen, Autoplay* player);
  // One frame: at a fixed 1/60 s (headless, scripts) or at the time that passed (a window).
  // False once the program has asked to quit.
  bool StepFrame(bool fixed);
  long frames() const { return _frames; }

 private:
  double Seconds() const;
  Screen& _screen;
  Autoplay* _player;
  long _frames = 0;
  double _last;             // when the previous frame began
  double _due;              // when the window's next frame is due
  double _plannedWait = 0;  // how long the loop meant to wait before it
};
