#include "game/puzzle/DataSaver.h"

#include "game/progress/DataManager.h"
#include "game/progress/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

WH_REGISTER_COMPONENT(DataSaver) {
  type.Field("currentGameData", &DataSaver::currentGameData)
      .Field("gameLevelData", &DataSaver::gameLevelData)
      .Operation("ClearCategoryData", &DataSaver::ClearCategoryData);
}

bool DataSaver::ClearData(const GameLevelData& levelData, std::string* why) {
  if (levelData.data.empty()) {
    Log::Warning("DataSaver: the catalogue has no categories; nothing is cleared");
    return true;
  }
  bool cleared = true;
  auto reset = [&](const Level_Data& record) {
    std::string reason;
    if (DataManager::Reset_LevelData(record, record.categoryName, &reason)) return;
    if (cleared && why) *why = reason;
    cleared = false;
  };
  for (const auto& record : levelData.data) {
    PlayerPrefs::SetInt(PreferenceKeys::CategoryKey(record.categoryName), -1);
    reset(Level_Data(record.categoryName, -1, 0));
  }
  const std::string& first = levelData.data.front().categoryName;
  PlayerPrefs::SetInt(PreferenceKeys::CategoryKey(first), 0);
  reset(Level_Data(first, 0, 0));
  PlayerPrefs::Save();
  return cleared;
}

bool DataSaver::ClearData(const std::shared_ptr<GameLevelData>& levelData, std::string* why) {
  if (!levelData) {
    Log::Error("DataSaver: no catalogue given; nothing is cleared");
    return true;
  }
  return ClearData(*levelData, why);
}

void DataSaver::ClearCategoryData() {
  if (!currentGameData || !gameLevelData) {
    Log::Error("DataSaver: currentGameData or gameLevelData is not set; nothing is cleared");
    return;
  }
  const std::string& name = currentGameData->selectedCategoryName;
  int stored = PreferenceKeys::ReadCategoryKey(name);
  const GameLevelData::CategoryRecord* found = nullptr;
  for (const auto& record : gameLevelData->data)
    if (record.categoryName == name) found = &record;
  int value = stored;
  if (!found) Log::Warning("DataSaver: category \"" + name + "\" is not in the catalogue; its key is kept");
  else if (stored > 0 && stored < static_cast<int>(found->boardData.size())) value = 0;
  PlayerPrefs::SetInt(PreferenceKeys::CategoryKey(name), value);
  PlayerPrefs::Save();
}
