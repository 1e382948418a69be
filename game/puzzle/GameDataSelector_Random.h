// Puts a random board into the shared selection when its object is created (Awake), with no
// regard to progress: one draw per catalogue record, each overwriting the last, so the board
// that stands is a random board of the catalogue's last record.
#pragma once

#include <memory>

#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class GameDataSelector_Random : public Component {
  WH_COMPONENT(GameDataSelector_Random)
 public:
  std::shared_ptr<GameData> currentGameData;
  std::shared_ptr<GameLevelData> levelData;

  void Awake() override;
  // A record without boards is skipped with an error (no number drawn for it).
  void SeleSequentalBoardDataRandom();
};
