// One category's progress, saved as "<category>_SaveData.json" in the data directory. The field
// order is the key order of the file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/assets/Fields.h"

struct Level_Data {
  std::string categoryName;
  int32_t currentBoardIndex = -1;  // -1 locked; else boards completed = index of the next board
  int32_t levelScore = 0;          // score of the latest save; read back by nothing

  Level_Data() = default;
  Level_Data(std::string categoryName, int32_t categoryIndex);
  Level_Data(std::string categoryName, int32_t categoryIndex, int32_t levelScore);

  // "Category Name : Bird, Current Board Index : -1, Level Score : 0"
  std::string ToString() const;

  static void Fields(RecordBuilder<Level_Data>& r);
};
