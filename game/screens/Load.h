// The loader scene's one component: it waits 9.5 s of game time, then opens "MainMenu". Nothing
// skips the wait; the title screen is reached from the main menu's back button, not from here.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class Load : public Component {
  WH_COMPONENT(Load)
 public:
  static constexpr float kWaitSeconds = 9.5f;

 protected:
  void Start() override;

 private:
  Sequence LoadGame();
};
