// Keys of a desktop keyboard, by name ("T", "Escape", as SDL_GetKeyName gives them; compared
// without regard to case). A backend pushes presses and releases between frames; each belongs to
// the next frame, and is seen by GetKeyDown/GetKeyUp during that frame only. It keeps itself in
// step with Time::frameCount(), so no stage of the frame loop has to drive it.
#pragma once

#include <string>

namespace Keyboard {
// A key went down (true) or up (false). Pushed during a frame, it counts for the next one.
void Push(const std::string& key, bool down);
// True during the frame after the key went down / up.
bool GetKeyDown(const std::string& key);
bool GetKeyUp(const std::string& key);
// True while the key is held.
bool GetKey(const std::string& key);
void Reset();
}  // namespace Keyboard
