#include "game/screens/BgManager_Menu.h"

#include "game/progress/PreferenceKeys.h"
#include "game/screens/TagLookup.h"
#include "platform/core/Random.h"
#include "platform/render/Graphic.h"

WH_REGISTER_COMPONENT(BgManager_Menu) {
  type.Field("menuBgImages", &BgManager_Menu::menuBgImages)
      .Operation("Bg_OnBoarding", &BgManager_Menu::Bg_OnBoarding)
      .Operation("Bg_Set", &BgManager_Menu::Bg_Set);
}

void BgManager_Menu::Awake() {
  menuBackground = TagLookup::FindObject("MenuBackground", "BgManager_Menu");
  sceneName = SceneManager::GetActiveSceneName();
}

void BgManager_Menu::Start() {
  if (sceneName == "Onboarding") Bg_OnBoarding();
  else if (sceneName == "MainMenu" || sceneName == "CategorySelect") Bg_Set();
}

void BgManager_Menu::Bg_OnBoarding() {
  if (menuBgImages.empty()) {
    Log::Warning("BgManager_Menu: no menu background pictures");
    return;
  }
  int index = Random::Range(0, static_cast<int>(menuBgImages.size()));
  Show(index);
  // Not flushed here: the store is saved when the program ends.
  PlayerPrefs::SetInt(PreferenceKeys::MenuBackground, index);
}

void BgManager_Menu::Bg_Set() {
  int index = PlayerPrefs::GetInt(PreferenceKeys::MenuBackground, 0);
  if (index < 0 || index >= static_cast<int>(menuBgImages.size())) {
    Log::Warning("BgManager_Menu: the stored menu background " + std::to_string(index) + " is not among the " +
                 std::to_string(menuBgImages.size()) + " pictures; showing the first");
    index = 0;
  }
  Show(index);
}

void BgManager_Menu::Show(int index) {
  if (!menuBackground || index >= static_cast<int>(menuBgImages.size())) return;
  Image* image = menuBackground->GetComponent<Image>();
  if (!image) {
    Log::Error("BgManager_Menu: the object tagged \"MenuBackground\" has no Image");
    return;
  }
  image->sprite = menuBgImages[static_cast<size_t>(index)];
}
