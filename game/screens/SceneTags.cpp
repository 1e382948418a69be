/*
 * Holds the tag look-ups as a fixed table and filters it for one scene. FindMissingTags walks the
 * rows of SceneTagUses in order and keeps those that apply to the scene but have no tagged object.
 */
#include "game/screens/SceneTags.h"

const std::vector<TagUse>& SceneTagUses() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Rows must follow the components' code by hand: PausePopup makes seven look-ups in Start
  // but needs five rows, one for each distinct tag. A repeated row would be reported twice, as
  // nothing below removes duplicates.
  static const std::vector<TagUse> uses{
      {"UIManager", "GameManager", ""},
      {"UIManager", "Tween_OB", "Onboarding"},
      {"UIManager", "Onboarding", "Onboarding"},
      {"UIManager", "Tween_MM", "MainMenu"},
      {"UIManager", "Tween_CT", "CategorySelect"},
      {"MainMenuHandler", "UIManager", ""},
      {"MainMenuHandler", "Settings", ""},
      {"MainMenuHandler", "Tween_MM", ""},
      {"Settings", "MainMenuHandler", ""},
      {"Settings", "Tween_MM", ""},
      {"BgManager_Menu", "MenuBackground", ""},
      {"ReqInternet", "Tween_CT", ""},
      {"GameUIHandler", "GameManager", ""},
      {"GameUIHandler", "WordsGrid", ""},
      {"GameUIHandler", "SearchingWordsList", ""},
      {"GameUIHandler", "Tween_Casual", ""},
      {"PausePopup", "GameManager", ""},
      {"PausePopup", "GameUIHandler", ""},
      {"PausePopup", "Tween_Casual", ""},
      {"PausePopup", "ScoreManager", ""},
      {"PausePopup", "Timer", ""},
      {"StartPopup", "GameUIHandler", ""},
      {"ToolsPopup", "GameUIHandler", ""},
      {"SearchingWord", "GameUIHandler", ""},
      {"SearchingWord", "WordsGrid", ""},
      {"LevelCompletePopup", "GameUIHandler", ""},
      {"LevelCompletePopup", "ScoreManager", ""},
      {"LevelCompletePopup", "Timer", ""},
      {"LevelUnlockedPopup", "GameUIHandler", ""},
      {"LevelUnlockedPopup", "WordsGrid", ""},
      {"LevelUnlockedPopup", "Timer", ""},
      {"GameCompletedPopup", "GameUIHandler", ""},
      {"LevelFailedPopup", "GameUIHandler", ""},
      {"CheckInternet", "GameUIHandler", ""},
      {"Tween_Casual", "Tween_Casual", ""},
      {"WordChecker", "ScoreManager", ""},
      {"UIHandler", "CategoryNameText", ""},
  };
  return uses;
}

std::vector<MissingTag> FindMissingTags(const std::string& sceneName, const std::set<std::string>& components,
                                        const std::set<std::string>& tags) {
  std::vector<MissingTag> missing;
  for (const TagUse& use : SceneTagUses()) {
    if (!components.count(use.component) || tags.count(use.tag)) continue;
    // An empty scene name makes the first test false, so the row applies everywhere. With
    // UIManager in "MainMenu" and just the tag "GameManager" present, Tween_MM alone is reported.
    if (*use.onlyInScene && sceneName != use.onlyInScene) continue;
    missing.push_back({use.component, use.tag});
  }
  return missing;
}
