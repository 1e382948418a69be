// Starts the menu music and switches effects on from the saved audio settings when its scene
// starts. Needs a live AudioPlayer (from the AudioPlayer template); without one it only reads
// the settings.
#pragma once

#include "platform/assets/ComponentRegistry.h"

class PlayMusic : public Component {
  WH_COMPONENT(PlayMusic)
 protected:
  void Start() override;
};
