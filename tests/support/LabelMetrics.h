// A text label as the renderer sets it on the current screen: the font's pixel size, the width
// it wraps at, and the width of its text on one line, so a test can tell whether a label breaks
// onto a second line and how tall its letters stand.
#pragma once

#include "platform/render/Graphic.h"

struct LabelMetrics {
  int px = 0;         // pixel size of the font
  int wrap = 0;       // the label's width in pixels; a longer line wraps
  int width = 0;      // the text on one line, in pixels
  int capHeight = 0;  // the height of a capital H, in pixels
  bool OneLine() const { return width <= wrap; }
};

// Measured through the main camera on the screen last fitted; zeros without a camera or font.
LabelMetrics MeasureLabel(const Text& label);
