/*
 * Chooses the button's tint, where the disabled colour wins over the pressed one, and runs onClick
 * only while the button is interactable, active and enabled; fields are registered by name.
 */
#include "platform/render/Button.h"

Color Button::CurrentTint() const {
  if (!interactable) return disabledColor;
  return _pressed ? pressedColor : normalColor;
}

void Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

WH_REGISTER_COMPONENT(Button) {
  type.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor);
}
