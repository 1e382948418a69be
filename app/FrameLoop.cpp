#include "app/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/Screen.h"
#include "app/autoplay/Autoplay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/frame/Runtime.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/Tween.h"

namespace {
// Longest frame time the game sees on the desktop: a stall (window dragged, debugger) must not
// make timers jump.
constexpr double kMaxFrameSeconds = 0.1;
// Longest sleep of a resting window: what no timed sequence or tick request announces (a network
// poll, an advert's timer) is at most this late.
constexpr double kMaxRestSeconds = 0.25;
}  // namespace

FrameLoop::FrameLoop(Screen& screen, Autoplay* player) : _screen(screen), _player(player) {
  _last = Seconds();
  _due = _last;
}

double FrameLoop::Seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The window paces itself by measured time, whatever vsync claims: about 60 frames a second while
// anything moves; at rest (nothing drawn, no input, no tween) it sleeps on the event queue until
// the next timed sequence or requested tick is due.
bool FrameLoop::StepFrame(bool fixed) {
  int events = 0;
  if (_screen.pump) {
    if (_screen.pump->hidden()) {
      events = _screen.pump->Pump(100);
    } else {
      double wait = _due - Seconds();
      if (wait > 0 && _plannedWait > Runtime::kHeadlessDt) {
        events = _screen.pump->Pump(std::max(1, static_cast<int>(std::ceil(wait * 1000))));  // input wakes it
      } else if (wait > 0) {
        SDL_Delay(static_cast<Uint32>(wait * 1000));
      }
      events += _screen.pump->Pump(0);
    }
    if (_screen.pump->TakeExposed()) _screen.renderer->Invalidate();
  }
  if (_player) _player->BeforeFrame();
  Audio::PollDevice();
  double now = Seconds();
  double real = now - _last;
  _last = now;
  // A stall (window dragged, debugger) must not make timers jump; a sleep the loop chose is
  // game time all the same.
  Runtime::Step(fixed ? Runtime::kHeadlessDt : std::min(real, _plannedWait + kMaxFrameSeconds));
  ++_frames;
  if (_screen.window) {
    double wait = Runtime::kHeadlessDt;
    bool resting = !fixed && !_player && !_screen.presented && events == 0 && Tween::ActiveCount() == 0;
    if (resting) {
      double next = std::min(Sequences::NextWakeTime(), Time::RequestedFrameTime()) - Time::time();
      wait = std::clamp(next, Runtime::kHeadlessDt, kMaxRestSeconds);
    }
    _due = now + wait;
    _plannedWait = wait;
  }
  return !Application::IsQuitRequested();
}
