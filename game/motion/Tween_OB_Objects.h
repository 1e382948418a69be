// The title screen's animated objects, all set in the scene: the start button, the title tiles,
// the three social buttons, the bottom banner and the background layers. Sits with Tween_OB on
// the object tagged "Tween_OB".
#pragma once

#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class Tween_OB_Objects : public Component {
  WH_COMPONENT(Tween_OB_Objects)
 public:
  GameObject* start_bt = nullptr;
  // 14 tiles in reading order, as on the main menu.
  std::vector<GameObject*> titleLetters;
  GameObject* obj_facebook = nullptr;
  GameObject* obj_linkedin = nullptr;
  GameObject* obj_instagram = nullptr;
  GameObject* obj_bg0 = nullptr;
  GameObject* obj_bg1 = nullptr;
  GameObject* obj_text = nullptr;
  GameObject* obj_background = nullptr;
  GameObject* obj_lines = nullptr;
};
