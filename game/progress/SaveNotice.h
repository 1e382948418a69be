// The notice that progress cannot be saved, over whatever screen is up when saving first fails:
// a card near the top that says why and that the game goes on. It builds its own overlay (the
// failure can come on any screen, so no scene carries it), survives scene changes, and goes away
// after a few seconds. It takes no presses: nothing behind it is blocked.
#pragma once

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class SaveNotice : public Component {
  WH_COMPONENT(SaveNotice)
 public:
  // Puts the notice up with this message, replacing one still showing.
  static void Show(const std::string& message);
  // Takes the notice down at once.
  void Close();

  // Game seconds it stays up.
  float secondsLeft = 10;

 protected:
  void Update() override;
};
