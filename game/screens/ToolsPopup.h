// A tools panel of the game screen, opened by the header's tools button: while it is open the play
// area is hidden and the play timer held (restarted on closing only in "GameCasual", through the
// pause controller). It offers the first-letter hint (FirstLetterHint), free once a board and
// then after a rewarded advert. Depends on the screen controller (tag "GameUIHandler"), the pause
// controller and the hint on the grid.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class GameUIHandler;
class Text;

class ToolsPopup : public Component {
  WH_COMPONENT(ToolsPopup)
 public:
  static inline ToolsPopup* instance = nullptr;

  GameUIHandler* gameUIHandler = nullptr;
  GameObject* toolsPopup = nullptr;
  // What the hint costs now, and the hint button's label; either may be unset.
  Text* hintInfoText = nullptr;
  Text* hintButtonLabel = nullptr;

  void Show_ToolsPopup();
  void Hide_ToolsPopup();
  void Btn_Back() { Hide_ToolsPopup(); }
  void Btn_OK() { Hide_ToolsPopup(); }
  // "Show a first letter": the free hint, or the advert for another; then the panel closes.
  void Btn_ShowFirstLetter();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
