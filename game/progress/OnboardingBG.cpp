/*
 * Draws one index in Start and hands that sprite to the background's Image; a background without
 * an Image is left alone.
 */
#include "game/progress/OnboardingBG.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(OnboardingBG) {
  type.Field("background", &OnboardingBG::background).Field("bgImages", &OnboardingBG::bgImages);
}

void OnboardingBG::Start() {
  if (bgImages.empty() || !background) {
    Log::Warning("OnboardingBG: no background object or no pictures to draw from");
    return;
  }
  // The list is not empty here, and the index is used unchecked, so Range must leave out its upper
  // bound.
  int index = Random::Range(0, static_cast<int>(bgImages.size()));
  if (Image* image = background->GetComponent<Image>()) image->sprite = bgImages[static_cast<size_t>(index)];
}
