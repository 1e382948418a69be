#include "platform/window/EventPump.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/window/WindowBackend.h"

namespace {
void Handle(const SDL_Event& e, WindowBackend& window, bool& hidden, bool& exposed, bool& mouseHeld,
            long long& finger) {
  Vector2 ppp = window.PixelsPerPoint();
  Vector2 out = window.OutputSize();
  auto mouse = [&](int x, int y) { return Vector2{x * ppp.x, y * ppp.y}; };
  switch (e.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) hidden = true;
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        hidden = false;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
        exposed = true;
      break;
    // Touch screens also send synthesised mouse events; those are dropped so a finger is one pointer.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld = true;
      Input::PushPointer(PointerPhase::Down, mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::PushPointer(PointerPhase::Move, mouse(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld) break;
      mouseHeld = false;
      Input::PushPointer(PointerPhase::Up, mouse(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      if (finger >= 0) break;  // one pointer: later fingers are ignored until the first lifts
      finger = static_cast<long long>(e.tfinger.fingerId);
      Input::PushPointer(PointerPhase::Down, {e.tfinger.x * out.x, e.tfinger.y * out.y});
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) != finger) break;
      Input::PushPointer(PointerPhase::Move, {e.tfinger.x * out.x, e.tfinger.y * out.y});
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) != finger) break;
      finger = -1;
      Input::PushPointer(PointerPhase::Up, {e.tfinger.x * out.x, e.tfinger.y * out.y});
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
        Input::PushBackKey();
      Keyboard::Push(SDL_GetKeyName(e.key.keysym.sym), true);
      break;
    case SDL_KEYUP: Keyboard::Push(SDL_GetKeyName(e.key.keysym.sym), false); break;
    default: break;
  }
}
}  // namespace

int EventPump::Pump(int timeoutMs) {
  SDL_Event e;
  int handled = 0;
  if (timeoutMs > 0) {
    // The wait removes the event it returns from the queue, so it is handled here, before the
    // polling loop.
    if (!SDL_WaitEventTimeout(&e, timeoutMs)) return 0;
    Handle(e, _window, _hidden, _exposed, _mouseHeld, _finger);
    ++handled;
  }
  while (SDL_PollEvent(&e)) {
    Handle(e, _window, _hidden, _exposed, _mouseHeld, _finger);
    ++handled;
  }
  return handled;
}
