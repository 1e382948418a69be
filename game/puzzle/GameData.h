// The player's current choice, shared by the category buttons and the game scene that follows
// them: one asset (content/gamedata/GameData.json, both fields empty there) for the whole run.
#pragma once

#include <memory>
#include <string>

#include "game/puzzle/BoardData.h"
#include "platform/assets/Fields.h"

struct GameData {
  std::string selectedCategoryName;              // written by the category button pressed
  std::shared_ptr<BoardData> selectedBoardData;  // written by board selection; null until then

  static void Fields(RecordBuilder<GameData>& r);
};
