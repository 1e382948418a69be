// The objects the game screen's choreographer moves, set in the scene. It sits on the object
// tagged "Tween_Casual" next to Tween_Casual and holds nothing but references; any of them may be
// unset, and a script then skips that object (the tween layer ignores a null target).
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class Tween_Casual_Objects : public Component {
  WH_COMPONENT(Tween_Casual_Objects)
 public:
  // Pause
  GameObject* obj_pauseBtn = nullptr;
  GameObject* obj_pauseBg = nullptr;
  // Timer
  GameObject* obj_timer = nullptr;
  GameObject* obj_timerText = nullptr;
  // Game
  GameObject* obj_categoryNameLabel = nullptr;
  GameObject* obj_wordGrid = nullptr;
  GameObject* obj_searringWordsList = nullptr;
  // Banner: the two strips rest at local (0, 0, 0).
  GameObject* obj_bg0 = nullptr;
  GameObject* obj_bg1 = nullptr;
  GameObject* obj_text = nullptr;
  // Category: the two strips rest at local (0, 0, 0).
  GameObject* obj_category_bg0 = nullptr;
  GameObject* obj_category_bg1 = nullptr;
  GameObject* obj_category_title = nullptr;
};
