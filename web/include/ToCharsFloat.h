// Floating-point std::to_chars for the browser build, included before every source: Emscripten's
// libc++ (LLVM 14) has only the integer overloads. Writes the shortest decimal that reads back as
// the same value, as the standard's overloads do (fixed or exponent form as printf's %g picks).
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace std {
namespace web_to_chars {
template <class T>
inline to_chars_result Shortest(char* first, char* last, T value, int most) {
  char text[40];
  int n = 0;
  for (int digits = 1; digits <= most; ++digits) {
    n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(n));
  return {first + n, errc{}};
}
}  // namespace web_to_chars
inline to_chars_result to_chars(char* first, char* last, float value) {
  return web_to_chars::Shortest(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_to_chars::Shortest(first, last, value, 17);
}
}  // namespace std
