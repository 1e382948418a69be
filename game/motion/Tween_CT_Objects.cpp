/*
 * Registers the holder's references under string names, through which the scene fills them in; a
 * new reference needs its own Field entry here.
 */
#include "game/motion/Tween_CT_Objects.h"

WH_REGISTER_COMPONENT(Tween_CT_Objects) {
  type.Field("obj_categoryTitle", &Tween_CT_Objects::obj_categoryTitle)
      .Field("obj_backBtn", &Tween_CT_Objects::obj_backBtn)
      .Field("obj_categoryHolder", &Tween_CT_Objects::obj_categoryHolder)
      .Field("titleLetters", &Tween_CT_Objects::titleLetters)
      .Field("obj_bg0", &Tween_CT_Objects::obj_bg0)
      .Field("obj_bg1", &Tween_CT_Objects::obj_bg1)
      .Field("obj_text", &Tween_CT_Objects::obj_text);
}
