/*
 * Builds one category's progress, turns it into text and ties its fields to their keys in the
 * saved file.
 */
#include "game/progress/Level_Data.h"

#include <utility>

// The second argument is stored as currentBoardIndex, despite its name; levelScore keeps its
// default of 0.
Level_Data::Level_Data(std::string categoryName, int32_t categoryIndex)
    : categoryName(std::move(categoryName)), currentBoardIndex(categoryIndex) {}

Level_Data::Level_Data(std::string categoryName, int32_t categoryIndex, int32_t levelScore)
    : categoryName(std::move(categoryName)), currentBoardIndex(categoryIndex), levelScore(levelScore) {}

std::string Level_Data::ToString() const {
  return "Category Name : " + categoryName + ", Current Board Index : " + std::to_string(currentBoardIndex) +
         ", Level Score : " + std::to_string(levelScore);
}

void Level_Data::Fields(RecordBuilder<Level_Data>& r) {
  r.Field("categoryName", &Level_Data::categoryName)
      .Field("currentBoardIndex", &Level_Data::currentBoardIndex)
      .Field("levelScore", &Level_Data::levelScore);
}
