// The tag rules the content check applies to each scene.
#include "game/screens/SceneTags.h"

#include <gtest/gtest.h>

TEST(SceneTags, ReportsEachLookUpWhoseTagTheSceneLacksOnlyInTheScenesWhereItHappens) {
  struct Case {
    const char* scene;
    std::set<std::string> components;
    std::set<std::string> tags;
    std::vector<std::string> missing;  // "Component:tag"
  };
  const std::vector<Case> cases{
      {"MainMenu",
       {"UIManager", "MainMenuHandler", "Settings", "BgManager_Menu"},
       {"GameManager", "Tween_MM", "UIManager", "MainMenuHandler", "Settings", "MenuBackground"},
       {}},
      {"MainMenu",
       {"UIManager", "MainMenuHandler"},
       {"GameManager", "UIManager"},
       {"UIManager:Tween_MM", "MainMenuHandler:Settings", "MainMenuHandler:Tween_MM"}},
      // The title screen's look-ups do not apply on the main menu, and the other way round.
      {"Onboarding", {"UIManager"}, {"GameManager", "Tween_OB"}, {"UIManager:Onboarding"}},
      {"MainMenu", {"UIManager"}, {"GameManager", "Tween_MM"}, {}},
      {"CategorySelect",
       {"UIManager", "BgManager_Menu"},
       {"GameManager"},
       {"UIManager:Tween_CT", "BgManager_Menu:MenuBackground"}},
      {"GameCasual", {"WordChecker", "UIManager"}, {}, {"UIManager:GameManager", "WordChecker:ScoreManager"}},
      {"Loader", {"Load"}, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const MissingTag& m : FindMissingTags(c.scene, c.components, c.tags)) got.push_back(m.component + ":" + m.tag);
    EXPECT_EQ(got, c.missing) << c.scene;
  }
}
