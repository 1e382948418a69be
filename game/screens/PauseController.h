// Stops and restarts the count-up play timer (Timer::instance) while a popup covers the game.
// One controller lives for the whole run: the first one survives scene loads and a copy that a
// later scene brings removes itself. Game time, tweens, sounds and the countdown run on.
#pragma once

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class PauseController : public Component {
  WH_COMPONENT(PauseController)
 public:
  // The live controller; null before the first one is created.
  static inline PauseController* instance = nullptr;
  // The one game scene in which resuming restarts the play timer.
  std::string currentSceneName = "GameCasual";

  void Awake() override;
  void OnDestroy() override;

  // Both hold the play timer of the current scene (nothing when the scene has none).
  void Pause();
  void Pause_Timer();
  // Resume_Timer now and again 0.5 s of game time later.
  void Resume();
  // Restarts the play timer only in currentSceneName.
  void Resume_Timer();

 private:
  Sequence ResumeAgain();
  bool _duplicate = false;
};
