/*
 * Ties the JSON keys of a play-mode catalogue and its category records to their struct members.
 */
#include "game/puzzle/GameLevelData.h"

void GameLevelData::CategoryRecord::Fields(RecordBuilder<CategoryRecord>& r) {
  r.Field("categoryName", &CategoryRecord::categoryName).Field("boardData", &CategoryRecord::boardData);
}

void GameLevelData::Fields(RecordBuilder<GameLevelData>& r) { r.Field("data", &GameLevelData::data); }
