/*
 * Sums frame times and shows their share of the total as the image's fill.
 */
#include "game/screens/LoaderBar.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Graphic.h"

WH_REGISTER_COMPONENT(LoaderBar) { type.Field("fill", &LoaderBar::fill).Field("seconds", &LoaderBar::seconds); }

void LoaderBar::Update() {
  _elapsed += Time::deltaTime();
  // Zero or negative seconds give a full bar, which avoids dividing by zero.
  if (fill) fill->fillAmount = seconds > 0 ? std::min(1.0f, _elapsed / seconds) : 1.0f;
}
