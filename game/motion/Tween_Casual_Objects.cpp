/*
 * Registers the game screen holder's references by name, so that the scene can fill them in for
 * the choreographer.
 */
#include "game/motion/Tween_Casual_Objects.h"

// Each string is written separately from its member, so renaming a member does not rename what
// scene data refers to. That includes the spelling in obj_searringWordsList.
WH_REGISTER_COMPONENT(Tween_Casual_Objects) {
  type.Field("obj_pauseBtn", &Tween_Casual_Objects::obj_pauseBtn)
      .Field("obj_pauseBg", &Tween_Casual_Objects::obj_pauseBg)
      .Field("obj_timer", &Tween_Casual_Objects::obj_timer)
      .Field("obj_timerText", &Tween_Casual_Objects::obj_timerText)
      .Field("obj_categoryNameLabel", &Tween_Casual_Objects::obj_categoryNameLabel)
      .Field("obj_wordGrid", &Tween_Casual_Objects::obj_wordGrid)
      .Field("obj_searringWordsList", &Tween_Casual_Objects::obj_searringWordsList)
      .Field("obj_bg0", &Tween_Casual_Objects::obj_bg0)
      .Field("obj_bg1", &Tween_Casual_Objects::obj_bg1)
      .Field("obj_text", &Tween_Casual_Objects::obj_text)
      .Field("obj_category_bg0", &Tween_Casual_Objects::obj_category_bg0)
      .Field("obj_category_bg1", &Tween_Casual_Objects::obj_category_bg1)
      .Field("obj_category_title", &Tween_Casual_Objects::obj_category_title);
}
