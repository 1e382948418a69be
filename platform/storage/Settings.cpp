#include "platform/storage/Settings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace {
struct SettingsState {
  std::map<std::string, std::string> entries;
  bool loaded = false;
};
SettingsState& State() {
  static SettingsState state;
  return state;
}

void EnsureLoaded() {
  if (State().loaded) return;
  BuildSettings::LoadFile(Storage::ContentPath("settings.json"));
}

const std::string* Find(const std::string& key) {
  EnsureLoaded();
  auto& e = State().entries;
  auto it = e.find(key);
  return it == e.end() ? nullptr : &it->second;
}
}  // namespace

namespace BuildSettings {
bool LoadFile(const std::string& path) {
  auto& s = State();
  s.entries.clear();
  // Marked loaded even on failure: a missing file is reported once, not on every Get.
  s.loaded = true;
  std::string why;
  auto text = Storage::ReadText(path, &why);
  if (!text) {
    Log::Error("Settings file " + path + " could not be read (" + why + ")");
    return false;
  }
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Settings file " + path + " is not a JSON object");
    return false;
  }
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) s.entries[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean()) s.entries[key] = value.dump();
    else Log::Warning("Settings file " + path + ": entry \"" + key + "\" is not text, a number or a boolean");
  }
  return true;
}

void Set(const std::string& key, const std::string& value) {
  EnsureLoaded();
  State().entries[key] = value;
}

std::string Get(const std::string& key, const std::string& fallback) {
  const std::string* v = Find(key);
  return v ? *v : fallback;
}
std::string Get(const std::string& key, const char* fallback) { return Get(key, std::string(fallback)); }

float Get(const std::string& key, float fallback) {
  const std::string* v = Find(key);
  if (!v) return fallback;
  char* end = nullptr;
  float f = std::strtof(v->c_str(), &end);
  if (v->empty() || *end != '\0') {
    Log::Warning("Setting \"" + key + "\" is not a number: \"" + *v + "\"");
    return fallback;
  }
  return f;
}

int Get(const std::string& key, int fallback) {
  const std::string* v = Find(key);
  if (!v) return fallback;
  char* end = nullptr;
  long n = std::strtol(v->c_str(), &end, 10);
  if (v->empty() || *end != '\0') {
    Log::Warning("Setting \"" + key + "\" is not a whole number: \"" + *v + "\"");
    return fallback;
  }
  return static_cast<int>(n);
}

bool Get(const std::string& key, bool fallback) {
  const std::string* v = Find(key);
  if (!v) return fallback;
  if (*v == "true" || *v == "1") return true;
  if (*v == "false" || *v == "0") return false;
  Log::Warning("Setting \"" + key + "\" is not true or false: \"" + *v + "\"");
  return fallback;
}

bool Has(const std::string& key) { return Find(key) != nullptr; }

const std::map<std::string, std::string>& All() {
  EnsureLoaded();
  return State().entries;
}

void Reset() {
  State().entries.clear();
  State().loaded = false;
}
}  // namespace BuildSettings
