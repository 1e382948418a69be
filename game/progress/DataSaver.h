// Resets category progress when the player confirms it on the settings screen: the category keys
// of the preferences store and the progress files together.
#pragma once

#include <memory>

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
  // (0), then flushes the store. An empty catalogue changes nothing (a warning).
  static void ClearData(const GameLevelData& levelData);
  // As above; a null catalogue is an error and changes nothing.
  static void ClearData(const std::shared_ptr<GameLevelData>& levelData);
  // Sets the selected category's key back to 0 when it shows the category partly played (more
  // than 0 and fewer than its boards); any other value is written back unchanged, a missing key
  // as -1. The last catalogue record of that name counts; with none, the value is kept (a
  // warning). Flushes the store.
  void ClearCategoryData();
};
