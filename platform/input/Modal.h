// An open panel or popup that holds the player's attention. While its object is active in the
// hierarchy:
// - a press lands only on its own object and below, or on a canvas drawn above it (the advert
//   overlay); anything else under the pointer, buttons and world colliders alike, gets nothing;
// - Tab and the arrow keys walk only its buttons, and a focus left on something else is dropped;
// - the back key presses closeButton as a tap would, when it is set, shown and interactable
//   (otherwise the key is left to whoever reads it).
// Of several open at once, the topmost is the one drawn last: the highest canvas order, then the
// last in hierarchy order. Scenes put it on the root object of each panel or popup.
#pragma once

#include "platform/assets/ComponentRegistry.h"

class Modal : public Component {
  WH_COMPONENT(Modal)
 public:
  // The button the back key presses (a close, cancel or resume button of this panel), or null.
  GameObject* closeButton = nullptr;

  // The topmost open modal, or null when none is open.
  static Modal* Topmost();
  // Whether a press on object may land now: no modal is open, or object lies under the topmost
  // one, or it is drawn on a canvas above it. Null is never admitted.
  static bool Admits(GameObject* object);
  // Whether object lies under the topmost modal (true when none is open): what keys may reach.
  static bool Holds(GameObject* object);
  // Presses the topmost modal's closeButton when the back key went down this frame; true when
  // it did. The input stage calls it once a frame.
  static bool RouteBackKey();
};
