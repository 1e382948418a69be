// Puts the board to play into the shared selection when a game scene is created (Awake), before
// any component of the scene starts: the board of the chosen category that the saved progress
// points to, so a category's boards are played in catalogue order, and a random one of them once
// all are done.
#pragma once

#include <memory>
#include <string>

#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class GameDataSelector : public Component {
  WH_COMPONENT(GameDataSelector)
 public:
  std::shared_ptr<GameData> currentGameData;
  std::shared_ptr<GameLevelData> levelData;
  std::string mainMenuScene = "MainMenu";
  std::string onboardingScene = "Onboarding";

  // Selects in every scene but mainMenuScene and onboardingScene.
  void Awake() override;
  // For every catalogue record named like the selected category (all of them, in order): the
  // board at the saved index (below 0 counts as 0), or a random board of the record once the
  // index has passed its last board. No match leaves the selection as it was; a record without
  // boards is skipped with an error.
  void SeleSequentalBoardData();
};
