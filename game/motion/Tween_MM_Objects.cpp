/*
 * Registers the main menu holder's references by name for the scene to fill in.
 */
#include "game/motion/Tween_MM_Objects.h"

// The quoted names are independent of the members, so changing one means changing the scene data
// that uses it. List order here does not affect the order in which buttons animate.
WH_REGISTER_COMPONENT(Tween_MM_Objects) {
  type.Field("titleLetters", &Tween_MM_Objects::titleLetters)
      .Field("obj_bt_casual", &Tween_MM_Objects::obj_bt_casual)
      .Field("obj_bt_daily", &Tween_MM_Objects::obj_bt_daily)
      .Field("obj_bt_challenge", &Tween_MM_Objects::obj_bt_challenge)
      .Field("obj_bt_credits", &Tween_MM_Objects::obj_bt_credits)
      .Field("obj_bt_back", &Tween_MM_Objects::obj_bt_back)
      .Field("obj_bt_options", &Tween_MM_Objects::obj_bt_options)
      .Field("obj_bg0", &Tween_MM_Objects::obj_bg0)
      .Field("obj_bg1", &Tween_MM_Objects::obj_bg1)
      .Field("obj_text", &Tween_MM_Objects::obj_text)
      .Field("obj_background", &Tween_MM_Objects::obj_background)
      .Field("obj_lines", &Tween_MM_Objects::obj_lines);
}
