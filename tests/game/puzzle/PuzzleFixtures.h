// Small in-memory puzzle assets for tests, registered in the asset cache under made-up paths so
// that scene descriptions can reference them like authored content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/AssetDatabase.h"

namespace PuzzleFixtures {
inline std::shared_ptr<BoardData> Board(int words, float timeInSeconds = 120) {
  auto board = std::make_shared<BoardData>();
  board->timeInSeconds = timeInSeconds;
  board->Columns = 1;
  board->Rows = 1;
  board->Board = {BoardData::BoardRow(1)};
  for (int i = 0; i < words; ++i) {
    // Appended, not prepended: GCC 12 at -O3 misjudges an insert at the front (-Wrestrict).
    std::string word = "W";
    word += std::to_string(i);
    board->SearchWords.push_back({false, word});
  }
  return board;
}

template <class A>
std::shared_ptr<A> Remember(const std::string& path, std::shared_ptr<A> asset) {
  Assets::Remember(typeid(A), path, asset, asset.get());
  return asset;
}

// A catalogue of categories with the given board counts, remembered at `path`.
inline std::shared_ptr<GameLevelData> Catalogue(const std::string& path,
                                                const std::vector<std::pair<std::string, int>>& categories) {
  auto catalogue = std::make_shared<GameLevelData>();
  for (auto& [name, boards] : categories) {
    GameLevelData::CategoryRecord record;
    record.categoryName = name;
    for (int i = 0; i < boards; ++i) record.boardData.push_back(Board(i + 1));
    catalogue->data.push_back(record);
  }
  return Remember(path, catalogue);
}

// The run's shared selection (content/gamedata/GameData.json).
inline std::shared_ptr<GameData> Selection() { return Assets::Load<GameData>("gamedata/GameData.json"); }
}  // namespace PuzzleFixtures
