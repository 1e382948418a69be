/*
 * Binds the component's object pointers to field names of the same spelling, so that scene data
 * can fill them in. There is no behaviour here, and a pointer that nothing sets stays null.
 */
#include "game/motion/Tween_OB_Objects.h"

WH_REGISTER_COMPONENT(Tween_OB_Objects) {
  type.Field("start_bt", &Tween_OB_Objects::start_bt)
      .Field("titleLetters", &Tween_OB_Objects::titleLetters)
      .Field("obj_facebook", &Tween_OB_Objects::obj_facebook)
      .Field("obj_linkedin", &Tween_OB_Objects::obj_linkedin)
      .Field("obj_instagram", &Tween_OB_Objects::obj_instagram)
      .Field("obj_bg0", &Tween_OB_Objects::obj_bg0)
      .Field("obj_bg1", &Tween_OB_Objects::obj_bg1)
      .Field("obj_text", &Tween_OB_Objects::obj_text)
      .Field("obj_background", &Tween_OB_Objects::obj_background)
      .Field("obj_lines", &Tween_OB_Objects::obj_lines);
}
