// A button companion that shows or hides another object: bind a Button's onClick to Toggle, Show
// or Hide. Scenes use it for simple panels that need no screen component of their own.
#pragma once

#include "platform/assets/ComponentRegistry.h"

class ToggleActive : public Component {
  WH_COMPONENT(ToggleActive)
 public:
  GameObject* target = nullptr;  // nothing happens while it is not set
  void Toggle();
  void Show();
  void Hide();
};
