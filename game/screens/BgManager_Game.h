// The game screen's background: the picture of the category being played, chosen once when the
// scene starts from a list held in the category picture table's order. A name the table lacks
// shows picture 0. Depends on the shared selection (GameData) and the background's UI image.
#pragma once

#include <memory>
#include <vector>

#include "game/puzzle/GameData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Component.h"

class BgManager_Game : public Component {
  WH_COMPONENT(BgManager_Game)
 public:
  std::shared_ptr<GameData> gameData;
  GameObject* gameBackground = nullptr;
  // 23 pictures in the table's order.
  std::vector<std::shared_ptr<Sprite>> gameBgImages;
  int bgSetter = 0;

  // Picks bgSetter from the selected category (unchanged when the name is not in the table),
  // then SetSprite.
  void SetBackground();
  // Puts picture bgSetter on the background's image (or sprite renderer). An index the list does
  // not hold leaves the picture as it is, with a warning.
  void SetSprite();

 protected:
  void Start() override { SetBackground(); }
};
