// A tools panel of the game screen: while it is open the play area is hidden and the play timer
// held (restarted on closing only in "GameCasual", through the pause controller). Depends on the
// screen controller (tag "GameUIHandler") and the pause controller.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class GameUIHandler;

class ToolsPopup : public Component {
  WH_COMPONENT(ToolsPopup)
 public:
  static inline ToolsPopup* instance = nullptr;

  GameUIHandler* gameUIHandler = nullptr;
  GameObject* toolsPopup = nullptr;

  void Show_ToolsPopup();
  void Hide_ToolsPopup();
  void Btn_Back() { Hide_ToolsPopup(); }
  void Btn_OK() { Hide_ToolsPopup(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
