// Build settings: the ad identifiers, web addresses and stand-in tunables of this build, as flat
// key/value text read from content/settings.json (or a file the app names with --settings), with
// single entries overridable (--set KEY=VALUE). No identifier or address lives in code.
//
// Named BuildSettings rather than Settings: the settings screen component of the game is called
// Settings, and both live at global scope.
#pragma once

#include <map>
#include <string>

namespace BuildSettings {
// Replaces every entry with the file's (a JSON object of strings, numbers and booleans; numbers
// and booleans are kept as their JSON text). False, with an error in the log, when the file is
// missing or malformed; the entries are then empty and every Get returns its fallback.
bool LoadFile(const std::string& path);
// Overrides one entry until the next LoadFile or Reset.
void Set(const std::string& key, const std::string& value);

// The entry's text, or fallback when absent. The first Get loads content/settings.json unless a
// file was loaded already.
std::string Get(const std::string& key, const std::string& fallback);
std::string Get(const std::string& key, const char* fallback);
// The entry as a number; fallback when absent or not a number (with a warning).
float Get(const std::string& key, float fallback);
int Get(const std::string& key, int fallback);
// "true"/"false" (also 1/0); fallback otherwise.
bool Get(const std::string& key, bool fallback);
bool Has(const std::string& key);

// Every entry (for --help style listings and tests).
const std::map<std::string, std::string>& All();
// Forgets every entry and override; the next Get reads content/settings.json again (tests).
void Reset();
}  // namespace BuildSettings
