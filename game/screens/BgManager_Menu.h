// The menu screens' shared background: the title screen draws a picture at random and remembers
// its index under the preference key "MenuBackground"; the main menu and the category screen show
// the remembered one, so the three look alike until the title screen is entered again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Component.h"

class BgManager_Menu : public Component {
  WH_COMPONENT(BgManager_Menu)
 public:
  // Found on creation: the object tagged "MenuBackground".
  GameObject* menuBackground = nullptr;
  std::vector<std::shared_ptr<Sprite>> menuBgImages;
  // The active scene's name on creation.
  std::string sceneName;

  void Bg_OnBoarding();
  // A stored index past the end of the list (the list shrank) shows picture 0, with a warning.
  void Bg_Set();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show(int index);
};
