// Every key the game keeps in the preferences store. A category key is the category name itself:
// -1 locked, 0 or more boards completed; it is a second record of progress that only the
// clearing operations (DataSaver) read. Progress shown and played comes from the progress files.
#pragma once

#include <string>

#include "platform/storage/Preferences.h"

namespace PreferenceKeys {
// Index into the menu scenes' background sprites; missing reads as 0.
inline constexpr const char* MenuBackground = "MenuBackground";
// Set to 1 when a Daily or Challenge game is left through the pause popup; read by nothing.
inline constexpr const char* FirstPlayThru = "firstPlayThru";

inline const std::string& CategoryKey(const std::string& categoryName) { return categoryName; }
// The category key's value; a missing key counts as locked (-1).
inline int ReadCategoryKey(const std::string& categoryName) {
  return PlayerPrefs::HasKey(categoryName) ? PlayerPrefs::GetInt(categoryName) : -1;
}
}  // namespace PreferenceKeys
