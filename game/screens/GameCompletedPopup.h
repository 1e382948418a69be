// The popup after the last board of the last category: one button back to the main menu. It
// answers LastBoardCompleted while enabled. Depends on the screen controller (tag
// "GameUIHandler"), the choreographer, the audio player and the advert front end.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameUIHandler;

class GameCompletedPopup : public Component {
  WH_COMPONENT(GameCompletedPopup)
 public:
  GameObject* homeBtn = nullptr;
  GameObject* completedPopup = nullptr;
  GameUIHandler* gameUIHandler = nullptr;

  void ShowCompletedPopup();
  // Sound and pulse now; the main menu 0.5 s later, once the popup has shrunk away.
  void Btn_Menu();
  void Tween_Btn();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  Sequence CompletedSequence();
  Sequence MenuSequence();
};
