// The header of a game screen that is not played by category (Daily Puzzle, Challenge): its two
// labels say the mode instead of "CATEGORY" over a category name. The screen controller writes the
// selection's name into the name label when the scene starts; this writes once every start has
// run, on its first update, so its texts are the ones shown from the first frame on.
#pragma once

#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class Text;

class ModeHeader : public Component {
  WH_COMPONENT(ModeHeader)
 public:
  // A label that is not set is left as it is.
  Text* titleLabel = nullptr;
  std::string title;
  Text* nameLabel = nullptr;
  std::string name;

 protected:
  void Update() override;
};
