// The main menu's animated objects, all set in the scene: the title tiles, the six ring buttons,
// the bottom banner and the background layers. Sits with Tween_MM on the object tagged "Tween_MM".
#pragma once

#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class Tween_MM_Objects : public Component {
  WH_COMPONENT(Tween_MM_Objects)
 public:
  // 14 tiles in reading order: SWIPE (0 to 4), WORD (5 to 8), the gap (9), HUNT (10 to 13).
  std::vector<GameObject*> titleLetters;
  GameObject* obj_bt_casual = nullptr;
  GameObject* obj_bt_daily = nullptr;
  GameObject* obj_bt_challenge = nullptr;
  GameObject* obj_bt_credits = nullptr;
  GameObject* obj_bt_back = nullptr;
  GameObject* obj_bt_options = nullptr;
  GameObject* obj_bg0 = nullptr;
  GameObject* obj_bg1 = nullptr;
  GameObject* obj_text = nullptr;
  GameObject* obj_background = nullptr;
  GameObject* obj_lines = nullptr;
};
