// A second background picker of the title screen: when the scene starts it puts a picture drawn
// at random on its background object's image. It remembers nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Component.h"

class OnboardingBG : public Component {
  WH_COMPONENT(OnboardingBG)
 public:
  GameObject* background = nullptr;
  std::vector<std::shared_ptr<Sprite>> bgImages;

 protected:
  void Start() override;
};
