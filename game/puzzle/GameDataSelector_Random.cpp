/*
 * Draws a board for each catalogue record that has any and stores it in the shared selection,
 * reading neither the chosen category nor saved progress.
 */
#include "game/puzzle/GameDataSelector_Random.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

WH_REGISTER_COMPONENT(GameDataSelector_Random) {
  type.Field("currentGameData", &GameDataSelector_Random::currentGameData)
      .Field("levelData", &GameDataSelector_Random::levelData)
      .Operation("SeleSequentalBoardDataRandom", &GameDataSelector_Random::SeleSequentalBoardDataRandom);
}

void GameDataSelector_Random::Awake() { SeleSequentalBoardDataRandom(); }

void GameDataSelector_Random::SeleSequentalBoardDataRandom() {
  if (!currentGameData || !levelData) {
    Log::Error("GameDataSelector_Random: currentGameData or levelData is not set; no board is selected");
    return;
  }
  for (const GameLevelData::CategoryRecord& record : levelData->data) {
    // Checked before the draw because an empty list has no valid index; the board chosen from an
    // earlier record then stays selected.
    if (record.boardData.empty()) {
      Log::Error("GameDataSelector_Random: category \"" + record.categoryName + "\" has no boards");
      continue;
    }
    int r = Random::Range(0, static_cast<int>(record.boardData.size()));
    // Only the board is replaced; selectedCategoryName keeps its value and may name another
    // category.
    currentGameData->selectedBoardData = record.boardData[static_cast<size_t>(r)];
  }
}
