// The info popup that opens at the start of every game: the play area is hidden at once, the
// popup opens 0.8 s later with the play timer held, and Start brings the play area back. It also
// resets the "firstPlayThru" preference for the pause popup. Depends on the screen controller
// (tag "GameUIHandler"), the pause controller and the preferences store.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameUIHandler;

class StartPopup : public Component {
  WH_COMPONENT(StartPopup)
 public:
  // The start popup of the current game scene; null once it is destroyed.
  static inline StartPopup* instance = nullptr;

  GameObject* startPopup = nullptr;
  GameUIHandler* gameUIHandler = nullptr;
  // Nothing sets it; only logged by ResetFirstPlayThru.
  int firstPlayThru = 0;
  float waitTime = 0.8f;

  // Closes the popup, resumes through the pause controller (the play timer restarts only in
  // "GameCasual") and shows the play area.
  void Btn_Start();
  // Writes 1 under "firstPlayThru" (no flush) and logs it; the popup still opens every game.
  void ResetFirstPlayThru();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sequence StartInfoEnum();
};
