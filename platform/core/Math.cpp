/*
 * Converts colours to and from hex text and rates how well two of them stand apart in brightness.
 */
#include "platform/core/Math.h"

#include <cstdio>

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
}  // namespace

bool Color::FromHex(const std::string& text, Color* out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  // Each i marks a digit pair after the '#'. Seven characters give i = 0, 2, 4, so alpha keeps its
  // preset 1.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexDigit(text[i + 1]);
    int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  *out = Color(parts[0], parts[1], parts[2], parts[3]);
  return true;
}

std::string Color::ToHex() const {
  // Clamps before scaling so a channel always fits two digits; 0.5 gives 127.5, rounded to 128,
  // printed as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

float Color::Luminance() const { return 0.2126f * Channel(r) + 0.7152f * Channel(g) + 0.0722f * Channel(b); }

float Color::Contrast(Color a, Color b) {
  float la = a.Luminance(), lb = b.Luminance();
  if (la < lb) std::swap(la, lb);
  // The swap makes argument order irrelevant and the ratio at least 1; black and white give 1.05 /
  // 0.05 = 21.
  return (la + 0.05f) / (lb + 0.05f);
}
