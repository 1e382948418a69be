// The one rule for a category name that can name its progress file ("<name>_SaveData.json" in
// the data directory), shared by the save code and the content check. It depends on nothing, so
// the standalone content checker compiles it too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest usable name, in bytes of UTF-8: the file name, with "_SaveData.json" and the save's
// temporary suffix (".tmp-PID.NONCE", up to 27 bytes) added, stays within the 255 bytes a file
// name may have.
inline constexpr size_t kMaxCategoryNameBytes = 200;

// True when `name` can name the category's progress file: not empty, no ".." anywhere (nor "."
// alone), no "/" or "\", no control character, no leading or trailing space, at most
// kMaxCategoryNameBytes. When false and `why` is given, it receives the reason ("is empty", ...).
bool IsUsableCategoryName(std::string_view name, std::string* why = nullptr);
