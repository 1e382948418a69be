#include "game/progress/DataManager.h"

#include <cstdint>
#include <limits>
#include <type_traits>

#include <set>

#include <nlohmann/json.hpp>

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

// Writes a record file, unless its last read failed or it cannot be read now: then it is kept.
bool WriteRecord(const std::string& path, const std::string& text) {
  bool held = HeldFiles().count(path) > 0;
  std::string why = "it could not be read earlier";
  if (!held && Storage::Occupied(path) && !Storage::ReadText(path, &why, Storage::kMaxDataBytes)) held = true;
  if (held) {
    Log::Error("DataManager: not saving over " + path + " (" + why +
               "): this save did not start from its contents, so the file is kept as it is");
    return false;
  }
  return Storage::WriteTextAtomic(path, text);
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
  WriteRecord(path, JsonUtility::ToJson(fresh));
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
  if (DataManager::IsSafeCategoryName(categoryName)) return false;
  Log::Error("DataManager: category name \"" + categoryName +
             "\" cannot name a progress file; nothing is read or written");
  return true;
}
}  // namespace

bool DataManager::IsSafeCategoryName(const std::string& categoryName) {
  if (categoryName.empty()) return false;
  if (categoryName.find("..") != std::string::npos) return false;
  for (unsigned char c : categoryName)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string DataManager::LevelDataPath(const std::string& categoryName) {
  return Storage::DataDirectory() + "/" + categoryName + "_SaveData.json";
}

std::string DataManager::AudioDataPath() { return Storage::DataDirectory() + "/" + "AudioData.json"; }

Level_Data DataManager::Load_LevelData(const std::string& /*json*/, const std::string& categoryName) {
  Level_Data fresh(categoryName, -1, 0);
  if (RefuseName(categoryName)) return fresh;
  // Keys absent from an otherwise good file keep the fresh record's values.
  return LoadOrCreate(LevelDataPath(categoryName), fresh);
}

void DataManager::Save_LevelData(const Level_Data& _levelData, const std::string& categoryName) {
  if (RefuseName(categoryName)) return;
  WriteRecord(LevelDataPath(categoryName), JsonUtility::ToJson(_levelData));
}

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
  if (WriteRecord(path, JsonUtility::ToJson(record))) {
    if (g_heldAudio.path == path) g_heldAudio = HeldAudio{};
    return;
  }
  bool warned = g_heldAudio.path == path && g_heldAudio.warned;
  if (!warned)
    Log::Warning("DataManager: the audio switches cannot be saved to " + path + "; they hold until the game quits");
  g_heldAudio = HeldAudio{path, record, true};
}
