// A label filler: writes "Animal" into the label tagged "CategoryNameText" when its scene starts.
// The game scenes do not carry it, since it would overwrite the category name.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class Text;

class UIHandler : public Component {
  WH_COMPONENT(UIHandler)
 public:
  Text* categoryNameText = nullptr;

 protected:
  void Awake() override;
  void Start() override;
};
