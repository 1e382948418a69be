// The popup when the countdown runs out (GameOver): Retry, Quit and a watch-advert button. Retry
// starts unclickable and becomes usable 1.15 s after a watch-advert press. Neither Retry nor
// Quit animates the panel out. Depends on the screen controller (tag "GameUIHandler") and the
// audio player.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameUIHandler;

class LevelFailedPopup : public Component {
  WH_COMPONENT(LevelFailedPopup)
 public:
  GameObject* levelFailedPopup = nullptr;
  // Its Button's clickable flag is switched.
  GameObject* retryBtn = nullptr;
  GameUIHandler* gameUIHandler = nullptr;

  // The panel 0.5 s later.
  void ShowLevelFailedPopup();
  // The panel at once, no motion and no sound, with Retry unclickable.
  void ShowLevelFailed();
  // Sound; 1 s later Retry disappears, 0.15 s after that it comes back clickable. Shows no advert.
  void WatchAdBtn();
  void Button_Retry();
  void Button_Quit();

 protected:
  // Subscribes to GameOver here, not when enabled: a popup disabled and enabled again within a
  // scene no longer answers it.
  void Start() override;
  void OnDisable() override;

 private:
  void SetRetryClickable(bool clickable);
  Sequence FailedSequence();
  Sequence RetrySequence();
};
