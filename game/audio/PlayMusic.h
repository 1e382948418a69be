// Starts the menu music and switches effects on from the saved audio settings when its scene
// starts. Needs a live AudioPlayer (from the AudioPlayer template); without one it only reads
// the settings. The menu scenes carry it; the music then runs on across scene loads.
#pragma once

#include "platform/assets/ComponentRegistry.h"

class PlayMusic : public Component {
  WH_COMPONENT(PlayMusic)
 public:
  // When the music already plays, do nothing, so that music an earlier scene started runs on
  // across loads instead of starting over. Every scene of the game that carries a starter (the
  // menu scenes, and GameCasual for runs that open it with --scene) sets it.
  bool skipWhenMusicPlays = false;

 protected:
  void Start() override;
};
