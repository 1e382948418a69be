#include "game/screens/BgManager_Game.h"

#include "game/progress/CategoryPictures.h"
#include "platform/core/Log.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(BgManager_Game) {
  type.Field("gameData", &BgManager_Game::gameData)
      .Field("gameBackground", &BgManager_Game::gameBackground)
      .Field("gameBgImages", &BgManager_Game::gameBgImages)
      .Field("bgSetter", &BgManager_Game::bgSetter)
      .Operation("SetBackground", &BgManager_Game::SetBackground)
      .Operation("SetSprite", &BgManager_Game::SetSprite);
}

void BgManager_Game::SetBackground() {
  if (gameData) {
    const int index = CategoryPictureIndex(gameData->selectedCategoryName);
    if (index >= 0) bgSetter = index;
  }
  SetSprite();
}

void BgManager_Game::SetSprite() {
  if (!gameBackground) return;
  if (bgSetter < 0 || bgSetter >= static_cast<int>(gameBgImages.size())) {
    Log::Warning("BgManager_Game: no background picture " + std::to_string(bgSetter) + " (the list holds " +
                 std::to_string(gameBgImages.size()) + ")");
    return;
  }
  if (Image* image = gameBackground->GetComponent<Image>()) {
    image->sprite = gameBgImages[static_cast<size_t>(bgSetter)];
    return;
  }
  if (auto* sprite = gameBackground->GetComponent<SpriteRenderer>())
    sprite->sprite = gameBgImages[static_cast<size_t>(bgSetter)];
}
