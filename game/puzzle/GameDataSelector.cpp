/*
 * Turns the chosen category name into a concrete board. Awake filters out the two menu scenes,
 * then the selection walks the catalogue, reads the saved index for each matching record that has
 * boards and writes the result into the shared currentGameData. The category name must therefore
 * be set before the game scene is created.
 */
#include "game/puzzle/GameDataSelector.h"

#include "game/progress/DataManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneManager.h"

WH_REGISTER_COMPONENT(GameDataSelector) {
  type.Field("currentGameData", &GameDataSelector::currentGameData)
      .Field("levelData", &GameDataSelector::levelData)
      .Field("mainMenuScene", &GameDataSelector::mainMenuScene)
      .Field("onboardingScene", &GameDataSelector::onboardingScene)
      .Operation("SeleSequentalBoardData", &GameDataSelector::SeleSequentalBoardData);
}

void GameDataSelector::Awake() {
  std::string scene = SceneManager::GetActiveSceneName();
  if (scene == mainMenuScene || scene == onboardingScene) return;
  SeleSequentalBoardData();
}

namespace {
std::string AssetName(const void* asset) {
  std::string path = Assets::PathOf(asset);
  return path.empty() ? "an asset made in code" : path;
}
}  // namespace

void GameDataSelector::SeleSequentalBoardData() {
  if (!currentGameData || !levelData) {
    Log::Error("GameDataSelector: currentGameData or levelData is not set; no board is selected");
    return;
  }
  const std::string& category = currentGameData->selectedCategoryName;
  bool known = false;
  for (const GameLevelData::CategoryRecord& record : levelData->data) {
    if (record.categoryName != category) continue;
    // Set before the empty check, so a category without boards gets its own error and not the "not
    // in the catalogue" one as well.
    known = true;
    if (record.boardData.empty()) {
      Log::Error("GameDataSelector: category \"" + category + "\" has no boards");
      continue;
    }
    int index = DataManager::Load_LevelData(category, category).currentBoardIndex;
    if (index < 0) index = 0;
    int count = static_cast<int>(record.boardData.size());
    // With 3 boards, saved indexes 0 to 2 pick in order, while 3 or more draws from 0 to 2.
    if (index >= count) index = Random::Range(0, count);
    // The loop goes on after a match, so among records sharing a name the last one with boards
    // wins.
    currentGameData->selectedBoardData = record.boardData[static_cast<size_t>(index)];
  }
  // The board stays empty and cannot be won: say which name and which files disagree.
  if (!known)
    Log::Error("GameDataSelector: category \"" + category + "\" (selected in " + AssetName(currentGameData.get()) +
               ") is not in the catalogue " + AssetName(levelData.get()) + "; no board is selected");
}
