// Keyboard control of the user interface, for players without a mouse or a touch screen:
// - Tab and Shift+Tab move a focus among the buttons a press could reach now: active,
//   interactable, doing something when pressed (a popup's shade that only catches the pointer is
//   left out), and not covered by another element (so with a popup open, its buttons and not the
//   screen's beneath it), in reading order: top to bottom, then left to right. While a panel or
//   popup is open (Modal), only its own buttons; a focus that something now covers, or that lies
//   outside the open panel, is dropped, so the ring never shows on what a popup hides.
// - Up and Down do what Shift+Tab and Tab do, unless a component has claimed the arrow keys
//   (the letter grid's cursor does).
// - Enter, Keypad Enter or Space presses the focused button as a tap would: down, up, click.
// - Escape stays the back key (Input::GetBackKeyDown); on an open panel that names a close
//   button it presses that button (Modal). Pressing the pointer drops the focus.
// A ring drawn above everything else (adverts included) shows the focus; it follows the button
// as it moves and goes when the button goes. The ring is made of engine objects on a canvas that
// survives scene loads, so the renderer needs nothing of its own for it.
#pragma once

#include <string>
#include <vector>

class Component;
class GameObject;

namespace KeyboardFocus {
// The input stage calls it once a frame, after the pointer events.
void Route();
// The focused button's object, or null.
GameObject* Focused();
void Clear();
// True when this frame's press of key (a Keyboard name: "Space", "Return") went to the focus, so
// that nothing else acts on it too.
bool Took(const std::string& key);
// While owner lives and is enabled, the arrow keys are its own; null gives them back.
void ClaimArrows(Component* owner);
bool ArrowsClaimed();
// The buttons Tab walks now, in its order (the built-in player presses from the same choice).
std::vector<GameObject*> ReachableButtons();
// The ring's root object, if made (tests).
GameObject* Ring();
// Forgets the focus and the claim (tests).
void Reset();
}  // namespace KeyboardFocus
