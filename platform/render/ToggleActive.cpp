/*
 * Sets or flips the target's own active flag and registers the field and operations by name.
 */
#include "platform/render/ToggleActive.h"

#include "platform/scene/GameObject.h"

void ToggleActive::Toggle() {
  // Flips activeSelf, not activeInHierarchy, so it works under an inactive parent too.
  if (target) target->SetActive(!target->activeSelf());
}
void ToggleActive::Show() {
  if (target) target->SetActive(true);
}
void ToggleActive::Hide() {
  if (target) target->SetActive(false);
}

WH_REGISTER_COMPONENT(ToggleActive) {
  type.Field("target", &ToggleActive::target)
      .Operation("Toggle", &ToggleActive::Toggle)
      .Operation("Show", &ToggleActive::Show)
      .Operation("Hide", &ToggleActive::Hide);
}
