#include "platform/storage/Preferences.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

PreferencesStore::PreferencesStore(std::string path) : _path(std::move(path)) {
  std::string why;
  auto text = Storage::ReadText(_path, &why, Storage::kMaxDataBytes);
  if (!text) {
    if (!Storage::Occupied(_path)) return;
    // Saving over it would lose every key it holds, so it stays as it is for this run.
    _keepFile = true;
    Log::Warning("Preferences file " + _path + " cannot be read (" + why +
                 "); starting with empty preferences, and the file is left as it is");
    return;
  }
  // The file is one flat object; anything nested far deeper is damage, and is not even built
  // (freeing a deep value recurses).
  constexpr int kMaxNesting = 256;
  bool tooDeep = false;
  auto depthCheck = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxNesting) tooDeep = true;
    return !tooDeep;
  };
  std::string error;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(*text, depthCheck);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  if (tooDeep) error = "nested more than " + std::to_string(kMaxNesting) + " levels deep";
  else if (error.empty() && !doc.is_object()) error = "not a JSON object";
  if (!error.empty()) {
    Log::Warning("Preferences file " + _path + " is damaged (" + error + "); starting with empty preferences");
    return;
  }
  for (auto& [key, value] : doc.items()) {
    if (!value.is_number_integer()) continue;
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) continue;
    _values[key] = static_cast<int>(v);
  }
}

bool PreferencesStore::HasKey(const std::string& key) const { return _values.count(key) > 0; }

int PreferencesStore::GetInt(const std::string& key, int fallback) const {
  auto it = _values.find(key);
  return it == _values.end() ? fallback : it->second;
}

void PreferencesStore::SetInt(const std::string& key, int value) {
  auto [it, inserted] = _values.try_emplace(key, value);
  // A new key counts as a change whatever its value; storing 5 over 5 does not.
  if (!inserted && it->second == value) return;
  it->second = value;
  _dirty = true;
}

void PreferencesStore::DeleteKey(const std::string& key) { _dirty |= _values.erase(key) > 0; }

void PreferencesStore::DeleteAll() {
  _dirty |= !_values.empty();
  _values.clear();
}

namespace {
std::string Text(const std::map<std::string, int>& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [k, v] : values) doc[k] = v;
  return doc.dump(1);
}
}  // namespace

bool PreferencesStore::Save() {
  if (!_dirty) return true;
  if (_keepFile) return false;
  if (!Storage::WriteTextAtomic(_path, Text(_values))) return false;
  _dirty = false;
  return true;
}

bool PreferencesStore::SaveBehind() {
  if (!_dirty) return true;
  if (_keepFile) return false;
  std::weak_ptr<bool> alive = _alive;
  auto late = [this, alive, path = _path](const std::string& why) {
    Log::Error("Cannot write " + path + ": " + why);
    if (alive.lock()) _dirty = true;
  };
  if (!Storage::WriteTextBehind(_path, Text(_values), nullptr, late)) return false;
  _dirty = false;
  return true;
}

namespace {
// Kept apart from Store so that Reload can empty the slot without first building a store.
std::unique_ptr<PreferencesStore>& Slot() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}
std::unique_ptr<PreferencesStore>& Store() {
  auto& store = Slot();
  // The path is fixed here, so a new data directory takes effect only after Reload.
  if (!store) store = std::make_unique<PreferencesStore>(Storage::DataDirectory() + "/preferences.json");
  return store;
}
}  // namespace

namespace PlayerPrefs {
bool HasKey(const std::string& key) { return Store()->HasKey(key); }
int GetInt(const std::string& key, int fallback) { return Store()->GetInt(key, fallback); }
void SetInt(const std::string& key, int value) { Store()->SetInt(key, value); }
void DeleteKey(const std::string& key) { Store()->DeleteKey(key); }
void DeleteAll() { Store()->DeleteAll(); }
void Save() { Store()->SaveBehind(); }
void Reload() { Slot().reset(); }
}  // namespace PlayerPrefs
