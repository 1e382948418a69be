// Keys of a desktop keyboard, by name ("T", "Escape", as SDL_GetKeyName gives them; compared
// without regard to case). A backend pushes presses and releases between frames; each belongs to
// the next frame, and is seen by GetKeyDown/GetKeyUp during that frame only. It keeps itself in
// step with Time::frameCount(), so no stage of the frame loop has to drive it.
#pragma once

#include <string_view>

// The questions are asked for several keys every frame by the grid and the first board's
// demonstration, so they take views and build no string.
namespace Keyboard {
// A key went down (true) or up (false). Pushed during a frame, it counts for the next one.
void Push(std::string_view key, bool down);
// True during the frame after the key went down / up.
bool GetKeyDown(std::string_view key);
bool GetKeyUp(std::string_view key);
// True while the key is held.
bool GetKey(std::string_view key);
void Reset();
}  // namespace Keyboard
