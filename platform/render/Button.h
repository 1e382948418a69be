// A clickable control: runs its onClick binding when a press on it is released over it, while
// interactable. Its target graphic shows a pressed and a disabled look by tint.
#pragma once

#include "platform/render/Graphic.h"

class Button : public Component {
  WH_COMPONENT(Button)
 public:
  bool interactable = true;
  EventBinding onClick;
  Graphic* targetGraphic = nullptr;  // the graphic on the same object when not set
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool pressed() const { return _pressed; }
  // The tint the target graphic is drawn with now.
  Color CurrentTint() const;
  // What a click does (also used by automation).
  void Press();

 public:
  void OnPointerDown() override { _pressed = interactable; }
  void OnPointerUp() override { _pressed = false; }
  void OnPointerClick() override { Press(); }
  bool HandlesPointer() const override { return true; }

 private:
  bool _pressed = false;
};
