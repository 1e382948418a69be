// Menu navigation on the real menu scenes: the panel motions of the main menu handler, the
// exit panel of the title screen, a tag a scene lacks, the shared background and the social links.
#include "game/screens/MainMenuHandler.h"

#include <algorithm>

#include "game/connectivity/SocialManager.h"
#include "game/motion/Tween_MM_Objects.h"
#include "game/progress/DataManager.h"
#include "game/screens/BgManager_Menu.h"
#include "game/screens/Settings.h"
#include "game/screens/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/automation/Automation.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"

namespace {
class MainMenuPanels : public EngineTest {
 protected:
  // The pointers fetched here belong to the loaded main menu and hold only while that scene stays
  // loaded. The 160 frames (2.67 s) let the entrance finish first, so that its motions do not mix
  // with the ones under test.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Frames(160);  // past the entrance
    handler = GameObject::FindWithTag("MainMenuHandler")->GetComponent<MainMenuHandler>();
    objects = GameObject::FindWithTag("Tween_MM")->GetComponent<Tween_MM_Objects>();
    settings = GameObject::FindWithTag("Settings")->GetComponent<Settings>();
    ASSERT_TRUE(handler && objects && settings);
    // Sound requests are logged from here on, after the entrance, so Count does not see the sounds
    // of the scene coming up.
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

TEST_F(MainMenuPanels, ClosingThePrivacyPanelHandsBackToWhereItWasOpenedFrom) {
  // From the options panel: back to the options, the menu stays hidden behind them.
  handler->Btn_Options();
  Frames(40);
  settings->Button_PrivacyPolicy_InGame();
  Frames(40);
  handler->StartCoroutine(handler->Close_Policy(settings->privacy_panel));
  Frames(8);
  EXPECT_TRUE(settings->privacy_panel->activeSelf());
  Frames(2);
  EXPECT_FALSE(settings->privacy_panel->activeSelf());
  EXPECT_TRUE(settings->options_panel->activeSelf());
  EXPECT_FALSE(handler->buttonHolderObject->activeSelf()) << "the menu stays hidden behind the options";
  settings->Button_Close_Options();
  Frames(40);
  // From the menu's own button: back to the menu, not to the options panel closed before.
  handler->Btn_Policy();
  Frames(40);
  handler->StartCoroutine(handler->Close_Policy(settings->privacy_panel));
  Frames(10);
  EXPECT_FALSE(settings->privacy_panel->activeSelf());
  EXPECT_FALSE(settings->options_panel->activeSelf());
  EXPECT_TRUE(handler->buttonHolderObject->activeSelf());
  EXPECT_TRUE(handler->tesselObject->activeSelf());
}

// Every way through the menu's panels, pressed as a player would (a pointer press at the
// button's place, so a press lands only on what is drawn on top there). After each press has
// settled the screen is either the menu (its six buttons reachable, no panel open) or exactly one
// panel in its open pose with the menu hidden; whenever the options panel shows, its switch faces
// are the saved settings. Each order ends on the menu.
TEST_F(MainMenuPanels, EveryOrderOfOpeningAndClosingPanelsLeavesOnePanelAtRestOrTheMenu) {
  const std::string options = "Canvas/Buttons/Options", credits = "Canvas/Buttons/Credits",
                    daily = "Canvas/Buttons/Daily", challenge = "Canvas/Buttons/Challenge", shield = "Canvas/Privacy",
                    closeOptions = "Canvas/Settings/Options/Close", closeCredits = "Canvas/Settings/Credits/Close",
                    closePrivacy = "Canvas/Settings/Privacy/Close",
                    privacyFromOptions = "Canvas/Settings/Options/Privacy",
                    clearData = "Canvas/Settings/Options/ClearData", closeClear = "Canvas/Settings/ClearData/Close",
                    clearCasual = "Canvas/Settings/ClearData/Casual", no = "Canvas/Settings/ClearConfirm/No",
                    yes = "Canvas/Settings/ClearConfirm/Yes", done = "Canvas/Settings/ClearDone/Done",
                    closeNotAvailable = "Canvas/Panels/NotAvailable/Close",
                    statistics = "Canvas/Settings/Options/Statistics",
                    closeStatistics = "Canvas/Settings/Statistics/Close", clearAll = "Canvas/Settings/ClearData/All",
                    keepStatistics = "Canvas/Settings/ClearStatistics/No";
  struct Case {
    const char* name;
    std::vector<std::string> presses;
  };
  const Case cases[] = {
      {"options", {options, closeOptions}},
      {"credits", {credits, closeCredits}},
      {"privacy from the menu", {shield, closePrivacy}},
      {"privacy from the options", {options, privacyFromOptions, closePrivacy, closeOptions}},
      {"options, then privacy from the menu", {options, closeOptions, shield, closePrivacy}},
      {"credits, then privacy from the menu", {credits, closeCredits, shield, closePrivacy}},
      {"privacy from the options, then from the menu",
       {options, privacyFromOptions, closePrivacy, closeOptions, shield, closePrivacy}},
      {"clear progress, back", {options, clearData, closeClear, closeOptions}},
      {"clear progress, no", {options, clearData, clearCasual, no, closeClear, closeOptions}},
      {"clear progress, yes, done", {options, clearData, clearCasual, yes, done, closeClear, closeOptions}},
      {"clear all, keep the statistics",
       {options, clearData, clearAll, yes, keepStatistics, done, closeClear, closeOptions}},
      {"statistics, then privacy from the menu",
       {options, statistics, closeStatistics, closeOptions, shield, closePrivacy}},
      {"not available twice", {daily, closeNotAvailable, challenge, closeNotAvailable}},
      {"not available, then privacy from the menu", {daily, closeNotAvailable, shield, closePrivacy}},
      // The shield stays drawn beside an open panel; a press on it must not reach it.
      {"shield over not available", {daily, shield, closeNotAvailable}},
      {"shield over options", {options, shield, closeOptions}},
      {"shield over credits", {credits, shield, closeCredits}},
  };
  const std::vector<std::string> menuButtons = {"Casual", "Daily", "Challenge", "Options", "Credits", "Back"};
  const std::vector<std::string> panels = {
      "Canvas/Settings/Options",    "Canvas/Settings/Credits",         "Canvas/Settings/Privacy",
      "Canvas/Settings/ClearData",  "Canvas/Settings/ClearConfirm",    "Canvas/Settings/ClearDone",
      "Canvas/Settings/Statistics", "Canvas/Settings/ClearStatistics", "Canvas/Panels/NotAvailable"};
  const std::string saved = DataFile("AudioData.json");
  auto onMenu = [&](const std::string& when) {
    std::vector<GameObject*> reachable = KeyboardFocus::ReachableButtons();
    for (const std::string& b : menuButtons) {
      GameObject* o = Automation::FindObject("Canvas/Buttons/" + b);
      EXPECT_NE(std::find(reachable.begin(), reachable.end(), o), reachable.end()) << b << " unreachable " << when;
    }
    for (const std::string& p : panels) EXPECT_FALSE(Automation::FindObject(p)->activeSelf()) << p << " " << when;
  };
  auto settled = [&](const std::string& when) {
    std::vector<GameObject*> open;
    for (const std::string& p : panels)
      if (GameObject* o = Automation::FindObject(p); o->activeSelf()) open.push_back(o);
    if (open.empty()) return onMenu(when);
    ASSERT_EQ(open.size(), 1u) << "two panels open " << when;
    GameObject* panel = open.front();
    EXPECT_FALSE(handler->buttonHolderObject->activeSelf()) << when;
    EXPECT_EQ(panel->transform().localScale, Vector3::one()) << panel->name << " " << when;
    EXPECT_NEAR(panel->transform().localPosition.y, -30, 1e-3f) << panel->name << " " << when;
    EXPECT_FLOAT_EQ(panel->GetComponent<Image>()->color.a, 1) << panel->name << " " << when;
    if (panel != settings->options_panel) return;
    Audio_Data audio = DataManager::Load_AudioData();
    EXPECT_EQ(settings->btnMusic_On->activeSelf(), audio.playMusic) << when;
    EXPECT_EQ(settings->btnMusic_Off->activeSelf(), !audio.playMusic) << when;
    EXPECT_EQ(settings->btnSfx_On->activeSelf(), audio.playSfx) << when;
    EXPECT_EQ(settings->btnSfx_Off->activeSelf(), !audio.playSfx) << when;
  };
  // Music on, effects off, so that a face left as the scene drew it shows as a fault.
  DataManager::Save_AudioData(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Frames(160);  // past the entrance
    handler = GameObject::FindWithTag("MainMenuHandler")->GetComponent<MainMenuHandler>();
    settings = GameObject::FindWithTag("Settings")->GetComponent<Settings>();
    for (size_t i = 0; i < c.presses.size(); ++i) {
      const std::string when = "after " + c.presses[i] + " (press " + std::to_string(i + 1) + ")";
      GameObject* target = Automation::FindObject(c.presses[i]);
      ASSERT_TRUE(target && target->activeInHierarchy()) << c.presses[i] << " is not shown, " << when;
      Vector2 at = Automation::ScreenPointOf(*target);
      Input::PushPointer(PointerPhase::Down, at);
      Frames(1);
      Input::PushPointer(PointerPhase::Up, at);
      Frames(45);
      settled(when);
      if (HasFatalFailure()) return;
    }
    onMenu("at the end");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
  }
}

TEST_F(MainMenuPanels, TheBackKeyIsIgnoredOnTheMainMenu) {
  Input::PushBackKey();
  // Two seconds, so that a delayed scene change would show up as well as an immediate one.
  Frames(120);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
  EXPECT_TRUE(handler->buttonHolderObject->activeSelf());
}

namespace {
// Nothing is loaded in advance here, because these tests need different scenes or have to set
// preferences before the load.
class MenuScenes : public EngineTest {};
}  // namespace

TEST_F(MenuScenes, ALookUpOfATagTheSceneLacksLogsOneErrorAndAbandonsOnlyThatAction) {
  // A main menu without its choreographer: navigation cannot run its press motion.
  EnterScene("MainMenu", R"({"objects": [
      {"name": "GameManager", "template": "GameManager"},
      {"name": "UIManager", "tag": "UIManager", "components": [{"type": "UIManager"}]}]})");
  Frames(1);
  // The one error comes from the start of the scene, before any action has been called.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("UIManager: no object tagged \"Tween_MM\" in scene 'MainMenu'"));
  ASSERT_NE(UIManager::instance, nullptr);
  UIManager::instance->Casual();
  UIManager::instance->Back_Onboarding();
  // Two seconds is time enough for a delayed scene change to show. The error count below is still
  // 1, so the two abandoned actions add no errors of their own.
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
  // No stored key means the first picture without a warning, 3 selects menu_3, and 9, which has no
  // picture, falls back to menu_0 with one warning.
  for (Case c : {Case{-1, "pictures/backgrounds/menu_0.svg", 0}, Case{3, "pictures/backgrounds/menu_3.svg", 0},
                 Case{9, "pictures/backgrounds/menu_0.svg", 1}}) {
    SCOPED_TRACE(c.stored);
    // Clears the key left by the case before; otherwise the case that stores nothing would depend
    // on its place in the table.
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
  // The default of -1 tells a key that was never written from a drawn 0. The draw itself must lie
  // between 0 and 4.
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
  // Build settings are shared, so both addresses are kept and put back before the checks, where a
  // failing check cannot skip the restore.
  std::string twitter = BuildSettings::Get("social.twitter", ""), linkedin = BuildSettings::Get("social.linkedin", "");
  BuildSettings::Set("social.twitter", "");
  // An address that is present but is no web link. It must be refused with a warning, just as a
  // missing one is.
  BuildSettings::Set("social.linkedin", "javascript:alert(1)");
  log.Clear();
  social->Button_Facebook();
  social->Button_Twitter();
  social->Button_LinkedIn();
  BuildSettings::Set("social.twitter", twitter);
  BuildSettings::Set("social.linkedin", linkedin);
  // Comparing the whole list shows that the Facebook address was opened once and that neither of
  // the other two buttons opened anything. The two warnings belong to Twitter and LinkedIn.
  EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{BuildSettings::Get("social.facebook", "")});
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("social.twitter holds no address"));
}
