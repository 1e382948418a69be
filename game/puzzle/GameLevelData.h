// The catalogue of one play mode (content/catalogues/<Mode>.json): its categories in unlock
// order, each with its boards in play order. Boards are shared assets, so a board named by two
// catalogues is one instance.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/BoardData.h"
#include "platform/assets/Fields.h"

struct GameLevelData {
  // A value: reading one out of `data` copies it, so changing the copy leaves the catalogue
  // alone (the boards themselves are shared, being assets).
  struct CategoryRecord {
    std::string categoryName;
    std::vector<std::shared_ptr<BoardData>> boardData;

    static void Fields(RecordBuilder<CategoryRecord>& r);
  };

  std::vector<CategoryRecord> data;

  static void Fields(RecordBuilder<GameLevelData>& r);
};
