// The objects the category screen's choreographer moves, all set in the scene. It sits on the
// object tagged "Tween_CT" beside Tween_CT.
#pragma once

#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

class Tween_CT_Objects : public Component {
  WH_COMPONENT(Tween_CT_Objects)
 public:
  // Misc
  GameObject* obj_categoryTitle = nullptr;
  GameObject* obj_backBtn = nullptr;
  GameObject* obj_categoryHolder = nullptr;
  // Lumen: the five tiles of the first title word, in reading order. Missing entries are skipped.
  std::vector<GameObject*> titleLetters;
  // Banner: the bottom banner's two strips (resting at local (0, 0, 0)) and its text.
  GameObject* obj_bg0 = nullptr;
  GameObject* obj_bg1 = nullptr;
  GameObject* obj_text = nullptr;
};
