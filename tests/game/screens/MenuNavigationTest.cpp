// Menu navigation on the real menu scenes: the panel motions of the main menu handler, the
// exit panel of the title screen, a tag a scene lacks, the shared background and the social links.
#include "game/screens/MainMenuHandler.h"

#include "game/connectivity/SocialManager.h"
#include "game/motion/Tween_MM_Objects.h"
#include "game/progress/BgManager_Menu.h"
#include "game/screens/Settings.h"
#include "game/screens/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "support/EngineFixture.h"

namespace {
class MainMenuPanels : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Frames(160);  // past the entrance
    handler = GameObject::FindWithTag("MainMenuHandler")->GetComponent<MainMenuHandler>();
    objects = GameObject::FindWithTag("Tween_MM")->GetComponent<Tween_MM_Objects>();
    settings = GameObject::FindWithTag("Settings")->GetComponent<Settings>();
    ASSERT_TRUE(handler && objects && settings);
    Audio::LogRequests(true);
  }
  int Count(const std::string& sound) const {
    int n = 0;
    for (auto& r : Audio::Requests()) n += r == sound;
    return n;
  }
  MainMenuHandler* handler = nullptr;
  Tween_MM_Objects* objects = nullptr;
  Settings* settings = nullptr;
};
}  // namespace

TEST_F(MainMenuPanels, APanelGrowsOutOfItsButtonFliesBelowTheCentreAndHidesTheMenuOnceInFront) {
  struct Case {
    const char* name;
    void (*open)(MainMenuHandler&);
    GameObject* (*panel)(const Settings&, const MainMenuHandler&);
    GameObject* (*anchor)(const Tween_MM_Objects&);
  };
  const Case cases[] = {{"options", [](MainMenuHandler& h) { h.Btn_Options(); },
                         [](const Settings& s, const MainMenuHandler&) { return s.options_panel; },
                         [](const Tween_MM_Objects& o) { return o.obj_bt_options; }},
                        {"credits", [](MainMenuHandler& h) { h.Btn_Credits(); },
                         [](const Settings& s, const MainMenuHandler&) { return s.credits_panel; },
                         [](const Tween_MM_Objects& o) { return o.obj_bt_credits; }},
                        // The privacy panel comes out of the credits button.
                        {"privacy", [](MainMenuHandler& h) { h.Btn_Policy(); },
                         [](const Settings& s, const MainMenuHandler&) { return s.privacy_panel; },
                         [](const Tween_MM_Objects& o) { return o.obj_bt_credits; }},
                        {"daily", [](MainMenuHandler& h) { h.Btn_DailyPuzzle(); },
                         [](const Settings&, const MainMenuHandler& h) { return h.notAvailableObject; },
                         [](const Tween_MM_Objects& o) { return o.obj_bt_daily; }},
                        {"challenge", [](MainMenuHandler& h) { h.Btn_Challenge(); },
                         [](const Settings&, const MainMenuHandler& h) { return h.notAvailableObject; },
                         [](const Tween_MM_Objects& o) { return o.obj_bt_challenge; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* panel = c.panel(*settings, *handler);
    GameObject* anchor = c.anchor(*objects);
    Vector3 anchorAt = anchor->transform().position();
    Audio::LogRequests(false);
    Audio::LogRequests(true);
    c.open(*handler);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localScale, Vector3::zero());
    EXPECT_NEAR((panel->transform().position() - anchorAt).Magnitude(), 0, 1e-3f) << "starts on its button";
    EXPECT_EQ(Count("Menu_SFX_UIButtonPress"), 1);
    Frames(8);  // 0.133 s: still in front of the menu, not yet hiding it
    EXPECT_TRUE(handler->buttonHolderObject->activeSelf());
    Frames(2);
    EXPECT_FALSE(handler->buttonHolderObject->activeSelf());
    EXPECT_FALSE(handler->tesselObject->activeSelf());
    EXPECT_EQ(Count("Menu_SFX_UIPopup"), 1);
    Frames(30);
    EXPECT_NEAR(panel->transform().localPosition.x, 0, 1e-3f);
    EXPECT_NEAR(panel->transform().localPosition.y, -30, 1e-3f);
    EXPECT_EQ(panel->transform().localScale, Vector3::one());
    // Back to rest for the next case.
    handler->StartCoroutine(handler->Close_Panel(panel));
    Frames(40);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(handler->buttonHolderObject->activeSelf());
    EXPECT_TRUE(handler->tesselObject->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
  }
}

TEST_F(MainMenuPanels, ClosingThePrivacyPanelHandsBackToTheOptionsPanel) {
  handler->Btn_Policy();
  Frames(40);
  handler->StartCoroutine(handler->Close_Policy(settings->privacy_panel));
  Frames(8);
  EXPECT_TRUE(settings->privacy_panel->activeSelf());
  Frames(2);
  EXPECT_FALSE(settings->privacy_panel->activeSelf());
  EXPECT_TRUE(settings->options_panel->activeSelf());
  EXPECT_FALSE(handler->buttonHolderObject->activeSelf()) << "the menu stays hidden behind the options";
}

TEST_F(MainMenuPanels, TheBackKeyIsIgnoredOnTheMainMenu) {
  Input::PushBackKey();
  Frames(120);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
  EXPECT_TRUE(handler->buttonHolderObject->activeSelf());
}

namespace {
class MenuScenes : public EngineTest {};
}  // namespace

TEST_F(MenuScenes, ALookUpOfATagTheSceneLacksLogsOneErrorAndAbandonsOnlyThatAction) {
  // A main menu without its choreographer: navigation cannot run its press motion.
  EnterScene("MainMenu", R"({"objects": [
      {"name": "GameManager", "template": "GameManager"},
      {"name": "UIManager", "tag": "UIManager", "components": [{"type": "UIManager"}]}]})");
  Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("UIManager: no object tagged \"Tween_MM\" in scene 'MainMenu'"));
  ASSERT_NE(UIManager::instance, nullptr);
  UIManager::instance->Casual();
  UIManager::instance->Back_Onboarding();
  Frames(120);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu") << "the actions were abandoned";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(MenuScenes, TheMenuBackgroundShowsTheStoredPictureAndFallsBackToTheFirst) {
  struct Case {
    int stored;  // -1: no key
    const char* shown;
    int warnings;
  };
  for (Case c : {Case{-1, "pictures/backgrounds/menu_0.svg", 0}, Case{3, "pictures/backgrounds/menu_3.svg", 0},
                 Case{9, "pictures/backgrounds/menu_0.svg", 1}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::DeleteAll();
    if (c.stored >= 0) PlayerPrefs::SetInt("MenuBackground", c.stored);
    log.Clear();
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Frames(1);
    Image* image = GameObject::FindWithTag("MenuBackground")->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->picture, c.shown);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
  }
  // The title screen draws one and stores it; the main menu then shows that one.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Onboarding"));
  Frames(1);
  int drawn = PlayerPrefs::GetInt("MenuBackground", -1);
  ASSERT_GE(drawn, 0);
  ASSERT_LT(drawn, 5);
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  Frames(1);
  EXPECT_EQ(GameObject::FindWithTag("MenuBackground")->GetComponent<Image>()->sprite->picture,
            "pictures/backgrounds/menu_" + std::to_string(drawn) + ".svg");
}

TEST_F(MenuScenes, SocialButtonsOpenTheirAddressAndAMissingOneOnlyWarns) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Onboarding"));
  Frames(1);
  SocialManager* social = GameObject::Find("SocialManager")->GetComponent<SocialManager>();
  ASSERT_NE(social, nullptr);
  std::string twitter = BuildSettings::Get("social.twitter", ""), linkedin = BuildSettings::Get("social.linkedin", "");
  BuildSettings::Set("social.twitter", "");
  BuildSettings::Set("social.linkedin", "javascript:alert(1)");
  log.Clear();
  social->Button_Facebook();
  social->Button_Twitter();
  social->Button_LinkedIn();
  BuildSettings::Set("social.twitter", twitter);
  BuildSettings::Set("social.linkedin", linkedin);
  EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{BuildSettings::Get("social.facebook", "")});
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("social.twitter holds no address"));
}
