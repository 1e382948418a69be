// Routes the one pointer each frame (the input stage):
// - a press goes to the topmost user-interface element under the pointer that takes pointer
//   events (a Button or another component that says it handles the pointer), else to the
//   topmost collider under it;
// - while held, moving onto a collider delivers enter to it (and exit to the one left); the path
//   between two pointer positions is walked in small steps, so a fast drag enters every collider
//   it crosses;
// - a release goes to the object the press began on, wherever the pointer is; a user-interface
//   element released over itself is also clicked;
// - while a panel or popup is open (Modal), a press on anything outside it goes nowhere, and the
//   drag that follows enters nothing.
#pragma once

class Component;
class GameObject;
struct Vector2;

class PointerRouter {
 public:
  // Processes the pointer events queued since the last frame, then the keyboard's focus keys
  // (KeyboardFocus); installed as the input stage.
  static void Route();
  // The user-interface object a press at this world point would go to; null when the press
  // would fall through to the colliders.
  static GameObject* UiAt(Vector2 world);
  // Calls a pointer handler (OnMouseDown, OnPointerClick, ...) on every live component of the
  // object, as the router does; handlers may change the object meanwhile. Null does nothing.
  static void Send(GameObject* object, void (Component::*handler)());
  // The object the current press began on (null when the pointer is up).
  static GameObject* PressedObject();
  // The sorting order of the canvas an element is drawn in: that of the nearest Canvas on its
  // object or above it; elements outside any canvas sort below every canvas.
  static int CanvasOrderOf(GameObject* object);
  static void Reset();
};
