// The preferences store: text keys to 32-bit integers, kept across runs as one JSON file.
// An unreadable or damaged file gives an empty store and one warning, never a crash. A file that
// exists but cannot be read (no permission, a FIFO, too large) is never saved over.
#pragma once

#include <map>
#include <memory>
#include <string>

class PreferencesStore {
 public:
  explicit PreferencesStore(std::string path);

  bool HasKey(const std::string& key) const;
  // The stored value, or fallback for a missing key.
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file if anything changed since the last save; false when the write failed or the
  // file could not be read at the start (it is then kept as it was).
  bool Save();
  // The same, its slow end possibly left behind the frames (Storage::WriteTextBehind): false
  // when the disk refused it at once; a later failure is logged and leaves the store to save again.
  bool SaveBehind();
  const std::string& path() const { return _path; }

 private:
  std::string _path;
  std::map<std::string, int> _values;
  bool _dirty = false;
  bool _keepFile = false;
  // For saves left behind: a failure that comes after the store is gone changes nothing.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The store of the run, in "<data directory>/preferences.json". The app saves it on quit; Save
// saves it behind the frames (SaveBehind).
namespace PlayerPrefs {
bool HasKey(const std::string& key);
int GetInt(const std::string& key, int fallback = 0);
void SetInt(const std::string& key, int value);
void DeleteKey(const std::string& key);
void DeleteAll();
void Save();
// Drops the in-memory store so the next call reads the file again (data directory changed).
void Reload();
}  // namespace PlayerPrefs
