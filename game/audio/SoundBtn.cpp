#include "game/audio/SoundBtn.h"

#include "game/audio/SoundManager.h"
#include "platform/scene/GameObject.h"

const std::vector<std::pair<const char*, SoundBtn::ButtonType>>* EnumNames<SoundBtn::ButtonType>::Get() {
  static const std::vector<std::pair<const char*, SoundBtn::ButtonType>> names = {{"BGM", SoundBtn::ButtonType::BGM},
                                                                                  {"SFX", SoundBtn::ButtonType::SFX}};
  return &names;
}

WH_REGISTER_COMPONENT(SoundBtn) {
  type.Field("type", &SoundBtn::type)
      .Field("onSprite", &SoundBtn::onSprite)
      .Field("offSprite", &SoundBtn::offSprite)
      .Field("button", &SoundBtn::button)
      .Field("offButtonPos", &SoundBtn::offButtonPos)
      .Operation("ToggleButton", &SoundBtn::ToggleButton);
}

void SoundBtn::Start() {
  image = GetComponent<Image>();
  if (image) image->sprite = onSprite;
  if (button) {
    // The knob's place in the scene is taken as the on position; it must be read before
    // ToggleButton below can move the knob.
    Vector3 at = button->transform().localPosition;
    onButtonPos = {at.x, at.y, 0};
  }
  ToggleButton();
}

void SoundBtn::ToggleButton() {
  SoundManager* manager = SoundManager::instance;
  // With no live manager the button counts as on; isSFXMuted returning true for an SFX button
  // gives offSprite and offButtonPos.
  bool off = manager && (type == ButtonType::SFX ? manager->isSFXMuted() : manager->isBGMMuted());
  if (image) image->sprite = off ? offSprite : onSprite;
  if (!button) return;
  // Only x and y move; the knob keeps its own depth.
  const Vector3& to = off ? offButtonPos : onButtonPos;
  Vector3& at = button->transform().localPosition;
  at.x = to.x;
  at.y = to.y;
}
