// Test keys for the audio controller on a desktop keyboard, each acting when released:
// T/G/B play, stop, restart the menu music with a fade (play after 1 s); Y/H/N play, stop,
// restart the menu effect without fade.
#pragma once

#include "game/audio/AudioController.h"
#include "platform/assets/ComponentRegistry.h"

class TestAudio : public Component {
  WH_COMPONENT(TestAudio)
 protected:
  void Start() override;
  void Update() override;

 private:
  Handle<AudioController> audioController;
};
