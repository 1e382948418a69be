// Playing a game scene as a player does: the start popup opens 0.8 s in and hides the play area
// until its Start button is clicked; the entrance motion ends 1.75 s after the scene started.
#pragma once

#include <functional>

// Steps frames (through `frames`) until the start popup is up, clicks its Start button through
// routed pointer events and steps on until the entrance is over. Fails the test (returns false)
// when the popup or the button is missing.
bool PlayPastStartPopup(const std::function<void(int)>& frames);

// Drags every word of the board being played, first letter to last, through routed pointer
// events (a few frames a word). Returns how many words it found on the grid.
int DragEveryWord(const std::function<void(int)>& frames);
