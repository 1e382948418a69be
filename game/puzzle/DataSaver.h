// Resets category progress when the player confirms it on the settings screen: the category keys
// of the preferences store and the progress files together.
#pragma once

#include <memory>
#include <string>

#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class DataSaver : public Component {
  WH_COMPONENT(DataSaver)
 public:
  std::shared_ptr<GameData> currentGameData;
  std::shared_ptr<GameLevelData> gameLevelData;

  // Locks every category of the catalogue (key and file at -1, score 0), then opens the first
  // (0), then flushes the store. An empty catalogue changes nothing (a warning). False, with the
  // first reason in why (if given), when a progress file could not be written: that category
  // keeps its progress, on disk and in memory.
  static bool ClearData(const GameLevelData& levelData, std::string* why = nullptr);
  // As above; a null catalogue is an error and changes nothing (true: nothing was asked).
  static bool ClearData(const std::shared_ptr<GameLevelData>& levelData, std::string* why = nullptr);
  // Sets the selected category's key back to 0 when it shows the category partly played (more
  // than 0 and fewer than its boards); any other value is written back unchanged, a missing key
  // as -1. The last catalogue record of that name counts; with none, the value is kept (a
  // warning). Flushes the store.
  void ClearCategoryData();
};
