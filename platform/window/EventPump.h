// SDL events of the desktop window turned into the engine's input: the mouse and touch fingers
// drive the one pointer (Input::PushPointer in output pixels), Escape and the Android back key
// push the back key, other keys go to Keyboard, and closing the window asks the application to
// quit. Implements: event polling and waiting. Does not: draw.
#pragma once

class WindowBackend;

class EventPump {
 public:
  explicit EventPump(WindowBackend& window) : _window(window) {}
  // Handles every pending event; waits up to timeoutMs for the first one (0: does not wait).
  // Returns how many it handled.
  int Pump(int timeoutMs = 0);
  // The window is minimised or hidden: nothing needs drawing.
  bool hidden() const { return _hidden; }
  // The window's pixels were lost or resized since the last call: the frame must be drawn whole.
  bool TakeExposed() {
    bool e = _exposed;
    _exposed = false;
    return e;
  }

 private:
  WindowBackend& _window;
  bool _hidden = false;
  bool _exposed = true;
  bool _mouseHeld = false;
  long long _finger = -1;  // the finger that owns the pointer, or -1
};
