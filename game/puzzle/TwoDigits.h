// The clock labels' two digits, shared by the play timer and the countdown. They are written
// every frame the clocks run, so the digits are put together by hand and a label is touched only
// when they differ from what it shows: no formatting and no new string while a second stands.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/render/Graphic.h"

// The digits of value, in buffer: "07" for 7, "42" for 42; outside 0-99 as printf's "%02lld".
inline std::string_view TwoDigits(long long value, char (&buffer)[24]) {
  if (value >= 0 && value < 100) {
    buffer[0] = static_cast<char>('0' + value / 10);
    buffer[1] = static_cast<char>('0' + value % 10);
    return {buffer, 2};
  }
  int n = std::snprintf(buffer, sizeof buffer, "%02lld", value);
  return {buffer, n > 0 ? static_cast<size_t>(n) : 0};
}

// Shows value's digits on label; a null label is left alone.
inline void ShowTwoDigits(Text* label, long long value) {
  if (!label) return;
  char buffer[24];
  std::string_view digits = TwoDigits(value, buffer);
  if (label->text != digits) label->text = digits;
}
