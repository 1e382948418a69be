/*
 * Binds both selection fields to record keys of the same names.
 */
#include "game/puzzle/GameData.h"

void GameData::Fields(RecordBuilder<GameData>& r) {
  r.Field("selectedCategoryName", &GameData::selectedCategoryName)
      .Field("selectedBoardData", &GameData::selectedBoardData);
}
