#include "support/GameScreen.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Automation.h"

bool PlayPastStartPopup(const std::function<void(int)>& frames) {
  frames(50);  // the popup opens 0.8 s (48 frames) after the start
  GameObject* start = SceneManager::activeScene().FindPath("Canvas/StartPopup/Start");
  EXPECT_TRUE(start && start->activeInHierarchy()) << "the start popup is up";
  if (!start || !start->activeInHierarchy()) return false;
  const Vector2 at = Automation::ScreenPointOf(*start);
  Input::PushPointer(PointerPhase::Down, at);
  frames(1);
  Input::PushPointer(PointerPhase::Up, at);
  frames(1);
  frames(60);  // past the end of the entrance (1.75 s)
  return true;
}
