#include "game/progress/DataManager.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/progress/CategoryName.h"
#include "game/progress/SaveNotice.h"
#include "platform/assets/JsonRecord.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

WH_REGISTER_COMPONENT(DataManager) {}

namespace {
enum class ReadResult { Missing, Parsed, Damaged, Unreadable };

// A score too large for the record (a 32-bit integer) would make the whole file unreadable, and
// the category's board index would be lost with it: the score is held at the nearest bound.
void ClampLevelScore(std::string& text, const std::string& path) {
  // Too deep to dump safely (dumping is recursive); the record reader reports it as damage.
  if (JsonNestingBeyond(text, kMaxJsonNesting) != std::string::npos) return;
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("levelScore") || !doc["levelScore"].is_number()) return;
  const double score = doc["levelScore"].get<double>();
  const double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
  if (score >= low && score <= high) return;
  doc["levelScore"] = static_cast<int32_t>(score < low ? low : high);
  Log::Warning("DataManager: " + path + " holds a score out of range; it is read as " + doc["levelScore"].dump());
  text = doc.dump();
}

// Files of this run whose last read failed although something is there. Progress computed from
// the defaults must never replace progress it never saw (a category at 2 would drop to 1).
std::set<std::string>& HeldFiles() {
  static std::set<std::string> held;
  return held;
}

// Reads a record file into `record` (left as given unless the file parses).
template <class R>
ReadResult ReadRecord(const std::string& path, R& record) {
  std::string why;
  auto text = Storage::ReadText(path, &why, Storage::kMaxDataBytes);
  if (!text) {
    if (!Storage::Occupied(path)) {
      HeldFiles().erase(path);
      return ReadResult::Missing;
    }
    HeldFiles().insert(path);
    Log::Error("DataManager: cannot read " + path + " (" + why +
               "); defaults are used for now, and the file is kept: no save replaces it in this run until it reads");
    return ReadResult::Unreadable;
  }
  HeldFiles().erase(path);
  if (text->empty()) {
    Log::Warning("DataManager: " + path + " is empty; it is treated as missing");
    return ReadResult::Damaged;
  }
  std::string error;
  if constexpr (std::is_same_v<R, Level_Data>) ClampLevelScore(*text, path);
  if (!JsonUtility::FromJsonOverwrite(*text, record, &error)) {
    Log::Warning("DataManager: " + path + " cannot be parsed (" + error + "); it is treated as missing");
    return ReadResult::Damaged;
  }
  return ReadResult::Parsed;
}

// The run's record of saves that did not reach the disk (full, read-only): progress goes on from
// memory and is written at the next save that works. Keyed by path, so a new data directory
// starts clean.
struct Unsaved {
  std::string dir;                             // the data directory these are about
  std::map<std::string, Level_Data> progress;  // by path, the newest record not yet on disk
  bool reported = false;                       // logged since the last save that worked
  bool shown = false;                          // the player was told, this run
};
Unsaved g_unsavedState;
Unsaved& UnsavedHere() {
  const std::string dir = Storage::DataDirectory();
  if (g_unsavedState.dir != dir) g_unsavedState = Unsaved{dir, {}, false, false};
  return g_unsavedState;
}

// What a player can make of the system's reason for a refused write.
std::string PlainReason(const std::string& why) {
  if (why == std::strerror(ENOSPC) || why == std::strerror(EDQUOT)) return "the disk is full";
  if (why == std::strerror(EROFS) || why == std::strerror(EACCES) || why == std::strerror(EPERM))
    return "the data folder does not allow changes";
  return why;
}

// A clear that fails says so on its own panel, so it only logs.
void ReportWriteFailure(const std::string& path, const std::string& why, bool tellPlayer) {
  Unsaved& unsaved = UnsavedHere();
  if (!unsaved.reported)
    Log::Error(
        "Cannot write " + path + ": " + why +
        "; progress and settings cannot be saved for now. The game goes on from the progress in memory and saves it at "
        "the next chance that works");
  unsaved.reported = true;
  if (!tellPlayer || unsaved.shown) return;
  unsaved.shown = true;
  SaveNotice::Show("Progress cannot be saved: " + PlainReason(why) + ".");
}

enum class WriteResult { Written, Refused, Failed };

// Writes a record file, unless its last read failed or it cannot be read now: then it is kept.
// With `late`, a save of the game's own (not one whose outcome the player waits for): it may
// finish behind the frames (Storage::WriteTextBehind), so the frame never waits for the disk. A
// failure found then is reported as one found at once is, and `late` runs (to keep the record in
// memory); a failure found at once is returned as ever.
WriteResult WriteRecord(const std::string& path, const std::string& text, std::string* failure = nullptr,
                        bool tellPlayer = true, std::function<void()> late = {}) {
  bool held = HeldFiles().count(path) > 0;
  std::string why = "it could not be read earlier";
  if (!held && Storage::Occupied(path) && !Storage::ReadText(path, &why, Storage::kMaxDataBytes)) held = true;
  if (held) {
    Log::Error("DataManager: not saving over " + path + " (" + why +
               "): this save did not start from its contents, so the file is kept as it is");
    if (failure) *failure = "the file " + path + " cannot be read (" + why + ")";
    return WriteResult::Refused;
  }
  const bool written = late ? Storage::WriteTextBehind(path, text, &why,
                                                       [path, tellPlayer, late](const std::string& lateWhy) {
                                                         ReportWriteFailure(path, lateWhy, tellPlayer);
                                                         late();
                                                       })
                            : Storage::WriteTextAtomic(path, text, &why);
  if (!written) {
    ReportWriteFailure(path, why, tellPlayer);
    if (failure) *failure = PlainReason(why);
    return WriteResult::Failed;
  }
  if (Unsaved& unsaved = UnsavedHere(); unsaved.reported) {
    unsaved.reported = false;
    Log::Info("DataManager: saving works again (" + path + " written)");
  }
  return WriteResult::Written;
}

// Keeps a record whose save failed for the run: loads return it, and the next save that works
// writes it.
void KeepUnsaved(const std::string& path, const Level_Data& record) {
  UnsavedHere().progress.insert_or_assign(path, record);
}

// Writes the progress held in memory, as far as the disk takes it now.
void WriteUnsaved() {
  auto& progress = UnsavedHere().progress;
  for (auto it = progress.begin(); it != progress.end();) {
    const std::string path = it->first;
    const Level_Data record = it->second;
    if (WriteRecord(path, JsonUtility::ToJson(record), nullptr, true, [path, record] { KeepUnsaved(path, record); }) ==
        WriteResult::Failed)
      return;
    it = progress.erase(it);
  }
}

// The record in the file, or `fresh` — written to the file when it was missing or damaged, so
// the next read finds a good one. An unreadable file is left alone.
template <class R>
R LoadOrCreate(const std::string& path, const R& fresh) {
  R record = fresh;
  switch (ReadRecord(path, record)) {
    case ReadResult::Parsed: return record;
    case ReadResult::Unreadable: return fresh;
    case ReadResult::Missing:
    case ReadResult::Damaged: break;
  }
  WriteRecord(path, JsonUtility::ToJson(fresh), nullptr, true, [] {});
  return fresh;
}

// The switches of a save that could not be written, so that they hold until the game quits
// instead of the stale file coming back on the next read. Keyed by the path: a new data
// directory starts clean.
struct HeldAudio {
  std::string path;
  Audio_Data record;
  bool warned = false;
};
HeldAudio g_heldAudio;

bool RefuseName(const std::string& categoryName) {
  std::string why;
  if (IsUsableCategoryName(categoryName, &why)) return false;
  Log::Error("DataManager: category name \"" + categoryName + "\" cannot name a progress file (it " + why +
             "); nothing is read or written");
  return true;
}
}  // namespace

bool DataManager::IsSafeCategoryName(const std::string& categoryName) { return IsUsableCategoryName(categoryName); }

std::string DataManager::LevelDataPath(const std::string& categoryName) {
  return Storage::DataDirectory() + "/" + categoryName + "_SaveData.json";
}

std::string DataManager::AudioDataPath() { return Storage::DataDirectory() + "/" + "AudioData.json"; }

Level_Data DataManager::Load_LevelData(const std::string& /*json*/, const std::string& categoryName) {
  Level_Data fresh(categoryName, -1, 0);
  if (RefuseName(categoryName)) return fresh;
  const std::string path = LevelDataPath(categoryName);
  const auto& progress = UnsavedHere().progress;
  if (auto it = progress.find(path); it != progress.end()) return it->second;
  // Keys absent from an otherwise good file keep the fresh record's values.
  return LoadOrCreate(path, fresh);
}

void DataManager::Save_LevelData(const Level_Data& _levelData, const std::string& categoryName) {
  if (RefuseName(categoryName)) return;
  const std::string path = LevelDataPath(categoryName);
  if (WriteRecord(path, JsonUtility::ToJson(_levelData), nullptr, true,
                  [path, _levelData] { KeepUnsaved(path, _levelData); }) == WriteResult::Failed) {
    KeepUnsaved(path, _levelData);
    return;
  }
  UnsavedHere().progress.erase(path);
  WriteUnsaved();
}

bool DataManager::Reset_LevelData(const Level_Data& _levelData, const std::string& categoryName, std::string* why) {
  if (RefuseName(categoryName)) {
    if (why) *why = "the category name \"" + categoryName + "\" cannot name a file";
    return false;
  }
  const std::string path = LevelDataPath(categoryName);
  if (WriteRecord(path, JsonUtility::ToJson(_levelData), why, false) != WriteResult::Written) return false;
  UnsavedHere().progress.erase(path);
  return true;
}

void DataManager::SaveUnsaved() { WriteUnsaved(); }

void DataManager::Save_LevelData(const Level_Data& _levelData, const std::string& categoryName, int /*levelScore*/) {
  Save_LevelData(_levelData, categoryName);
}

Audio_Data DataManager::Load_AudioData() {
  std::string path = AudioDataPath();
  if (g_heldAudio.path == path) return g_heldAudio.record;
  return LoadOrCreate(path, Audio_Data(true, true));
}

void DataManager::Save_AudioData(bool _playMusic, bool _playSfx) {
  std::string path = AudioDataPath();
  Audio_Data record(_playMusic, _playSfx);
  auto hold = [path, record] {
    bool warned = g_heldAudio.path == path && g_heldAudio.warned;
    if (!warned)
      Log::Warning("DataManager: the audio switches cannot be saved to " + path + "; they hold until the game quits");
    g_heldAudio = HeldAudio{path, record, true};
  };
  if (WriteRecord(path, JsonUtility::ToJson(record), nullptr, true, hold) == WriteResult::Written) {
    if (g_heldAudio.path == path) g_heldAudio = HeldAudio{};
    WriteUnsaved();
    return;
  }
  hold();
}
