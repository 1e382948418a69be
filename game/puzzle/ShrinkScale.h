// The scale search shared by the letter grid and the word list: shrink a scale in steps of 0.01
// on both axes while the layout it gives is too big, never below 0.01.
#pragma once

#include "platform/core/Math.h"

template <class TooBig>
Vector3 ShrinkScale(Vector3 scale, TooBig tooBig) {
  while (tooBig(scale)) {
    scale.x -= 0.01f;
    if (scale.x <= 0) return {0.01f, 0.01f, scale.z};
    scale.y -= 0.01f;
    if (scale.y <= 0) return {0.01f, 0.01f, scale.z};
  }
  return scale;
}
