// The loader's progress bar: fills its image from the left over the loader's wait, so the
// player sees how long is left. It only draws; the wait itself is Load's.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class Image;

class LoaderBar : public Component {
  WH_COMPONENT(LoaderBar)
 public:
  Image* fill = nullptr;
  // Seconds from the scene's start to full.
  float seconds = 9.5f;

 protected:
  void Update() override;

 private:
  float _elapsed = 0;
};
