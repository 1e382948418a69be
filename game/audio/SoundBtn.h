// The picture of one sound manager switch: an on or off sprite on its own Image, and a knob
// object that jumps between two positions (local x and y within its parent). It shows the
// switch's state when the scene starts and whenever ToggleButton runs (a control that toggles
// the sound manager should call ToggleButton after it).
#pragma once

#include <memory>

#include "platform/assets/ComponentRegistry.h"
#include "platform/render/Graphic.h"

class SoundBtn : public Component {
  WH_COMPONENT(SoundBtn)
 public:
  enum class ButtonType { BGM = 0, SFX = 1 };

  ButtonType type = ButtonType::BGM;
  std::shared_ptr<Sprite> onSprite;
  std::shared_ptr<Sprite> offSprite;
  GameObject* button = nullptr;
  Vector3 onButtonPos;   // taken from the knob when the scene starts
  Vector3 offButtonPos;  // set in the scene
  Image* image = nullptr;

  // Without a live sound manager the switch shows on.
  void ToggleButton();

 protected:
  void Start() override;
};

template <>
struct EnumNames<SoundBtn::ButtonType> {
  static const std::vector<std::pair<const char*, SoundBtn::ButtonType>>* Get();
};
