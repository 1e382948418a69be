// The settings screen driven through its own panels (content/templates/Settings.json) in a small
// scene with a game manager and the audio player: the switches, what is saved and when, the
// clear-data flow and its order over the catalogues, the privacy link, and a data directory that
// refuses writes.
#include "game/screens/Settings.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/progress/PreferenceKeys.h"
#include "game/puzzle/PuzzleFixtures.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/Automation.h"
#include "platform/core/Application.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
// Enter and At look for Canvas/Settings and the music test looks for AudioPlayer/Music, so these
// names and their nesting must stay as they are.
const char* kScene = R"({"objects": [
    {"name": "GameManager", "template": "GameManager"},
    {"name": "AudioPlayer", "template": "AudioPlayer"},
    {"name": "MusicStarter", "components": [{"type": "PlayMusic"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Settings", "template": "Settings"}]}]})";

class SettingsScreen : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildSettings::Reset();
  }
  void TearDown() override {
    BuildSettings::Reset();
    EngineTest::TearDown();
  }
  void Enter() {
    EnterScene("SettingsScene", kScene);
    Frames(1);
    GameObject* root = Automation::FindObject("Canvas/Settings");
    ASSERT_NE(root, nullptr);
    settings = root->GetComponent<Settings>();
    ASSERT_NE(settings, nullptr);
    Audio::LogRequests(false);  // forget what the start asked for
    Audio::LogRequests(true);
  }
  GameObject* At(const std::string& path) {
    GameObject* o = Automation::FindObject("Canvas/Settings/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool Active(const std::string& path) {
    GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  // A player's tap: only a shown button can be pressed.
  void Tap(const std::string& path) {
    GameObject* o = At(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
    Button* b = o->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Press();
  }
  void OpenOptions() {
    settings->options_panel->SetActive(true);
    settings->Toggle_Button_State();
  }
  int Asked(const std::string& sound) const {
    int n = 0;
    for (auto& r : Audio::Requests()) n += r == sound;
    return n;
  }
  std::string Read(const std::string& name) { return Storage::ReadText(DataFile(name)).value_or("<missing>"); }
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(Storage::WriteTextAtomic(DataFile(name), text));
  }
  // Every save of that file fails as on a read-only disk, for root too (a read-only directory
  // does not stop root).
  void BlockWrites(const std::string& name) {
    Storage::SetWriteFault([path = DataFile(name)](const std::string& written) { return written == path ? EROFS : 0; });
  }

  // Belongs to the scene and is set by Enter, so it must not be used before Enter or kept across a
  // second call.
  Settings* settings = nullptr;
};

// Compared with the file as plain text, so the order of the keys and the absence of spaces matter.
const std::string kOn = R"({"playMusic":true,"playSfx":true})";

TEST_F(SettingsScreen, TheSwitchesShowTheSavedSettingsAndActAtOnceWithoutSaving) {
  Write("AudioData.json", R"({"playMusic":false,"playSfx":true})");
  Enter();
  OpenOptions();
  // Each switch is a pair of buttons of which one is shown. The visible button names the present
  // state, so tapping MusicOff turns the music on.
  EXPECT_FALSE(Active("Options/MusicOn"));
  EXPECT_TRUE(Active("Options/MusicOff"));
  EXPECT_TRUE(Active("Options/SoundOn"));
  EXPECT_FALSE(Active("Options/SoundOff"));
  EXPECT_FALSE(settings->bt_Music);
  EXPECT_TRUE(settings->bt_Sfx);

  Tap("Options/MusicOff");
  EXPECT_TRUE(Active("Options/MusicOn"));
  EXPECT_FALSE(Active("Options/MusicOff"));
  EXPECT_EQ(Asked("Menu_Music"), 1) << "music on starts the menu music at once";
  Tap("Options/MusicOn");
  Frames(1);
  Tap("Options/SoundOn");
  EXPECT_TRUE(Active("Options/SoundOff"));
  EXPECT_FALSE(settings->bt_Sfx);
  // Music went off, on and off again, so it matches the file either way. The proof is playSfx,
  // which is false in memory and still true in the file.
  EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":false,"playSfx":true})") << "a switch saves nothing";
  EXPECT_EQ(Asked("Menu_SFX_UIButtonPress") + Asked("Menu_SFX_UIPopup"), 0) << "switches play no sound";

  // Effects off silences the close's button sound; the close saves exactly the two switches.
  Tap("Options/Close");
  EXPECT_EQ(Asked("Menu_SFX_UIButtonPress"), 0);
  EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":false,"playSfx":false})");
}

TEST_F(SettingsScreen, MusicSwitchedOffStaysSilentAndShowsOffWhenTheOptionsOpenAgain) {
  // No audio file is written first, and the tap on MusicOn below needs that button shown, so a
  // missing file has to count as music on.
  Enter();
  OpenOptions();
  Frames(2);
  GameObject* music = Automation::FindObject("AudioPlayer/Music");
  ASSERT_NE(music, nullptr);
  Tap("Options/MusicOn");
  Frames(90);  // the stop may fade
  Tap("Options/Close");
  Frames(30);
  settings->options_panel->SetActive(false);  // the menu handler's part, not in this scene
  OpenOptions();
  EXPECT_TRUE(Active("Options/MusicOff"));
  EXPECT_FALSE(Active("Options/MusicOn"));
  // Two more seconds at 60 frames a second give a late restart of the music time to show up.
  Frames(120);
  EXPECT_EQ(Asked("Menu_Music"), 0);
  EXPECT_FALSE(music->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(SettingsScreen, EveryPanelCloseSavesTheSwitchesAndPlaysTheButtonSound) {
  struct Case {
    const char* panel;
    const char* close;
  };
  for (const Case& c :
       {Case{"Options", "Options/Close"}, Case{"Credits", "Credits/Close"}, Case{"Privacy", "Privacy/Close"}}) {
    SCOPED_TRACE(c.panel);
    Write("AudioData.json", kOn);
    Enter();
    OpenOptions();
    settings->Btn_Switch_Music();
    At(c.panel)->SetActive(true);
    Tap(c.close);
    EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":false,"playSfx":true})");
    EXPECT_EQ(Asked("Menu_SFX_UIButtonPress"), 1);
  }
}

TEST_F(SettingsScreen, ClosingCreditsOrPrivacyBeforeTheOptionsEverOpenedKeepsTheSavedSwitches) {
  // One switch off and one on: neither a pair of defaults nor two equal values could pass for the
  // saved state. The options are never opened here, so a close must not write switches that were
  // not yet taken from the file.
  const std::string saved = R"({"playMusic":false,"playSfx":true})";
  for (const char* panel : {"Credits", "Privacy"}) {
    SCOPED_TRACE(panel);
    Write("AudioData.json", saved);
    Enter();
    At(panel)->SetActive(true);
    Tap(std::string(panel) + "/Close");
    EXPECT_EQ(Read("AudioData.json"), saved);
  }
}

TEST_F(SettingsScreen, TheClearDataPanelsMoveAsTheirTableSays) {
  struct Case {
    const char* button;
    const char* word;
    const char* question;
  };
  Enter();
  OpenOptions();
  Tap("Options/ClearData");
  EXPECT_FALSE(Active("Options"));
  EXPECT_TRUE(Active("ClearData"));
  for (const Case& c :
       {Case{"Casual", "Casual", "Clear Casual Game Progress?"}, Case{"Daily", "Daily", "Clear Daily Game Progress?"},
        Case{"Challenge", "Challenge", "Clear Challenge Game Progress?"},
        Case{"All", "All", "Clear All Game Progress?"}}) {
    SCOPED_TRACE(c.button);
    Tap(std::string("ClearData/") + c.button);
    EXPECT_EQ(settings->dataName, c.word);
    EXPECT_FALSE(Active("ClearData"));
    EXPECT_TRUE(Active("ClearConfirm"));
    EXPECT_EQ(settings->confirmationText->text, c.question);
    Tap("ClearConfirm/No");
    EXPECT_FALSE(Active("ClearConfirm"));
    EXPECT_TRUE(Active("ClearData"));
    EXPECT_TRUE(Storage::ListFiles(dataDir, "_SaveData.json", false).empty()) << "No clears nothing";
  }
  Tap("ClearData/Daily");
  Tap("ClearConfirm/Yes");
  EXPECT_FALSE(Active("ClearConfirm"));
  EXPECT_TRUE(Active("ClearDone"));
  Tap("ClearDone/Done");
  EXPECT_FALSE(Active("ClearDone"));
  EXPECT_TRUE(Active("ClearData")) << "Done returns to the clear-data panel";
  EXPECT_FALSE(Active("Options"));
  Tap("ClearData/Close");
  EXPECT_TRUE(Active("Options"));
  EXPECT_FALSE(Active("ClearData"));
  EXPECT_EQ(Asked("Menu_SFX_UIButtonPress") + Asked("Menu_SFX_UIPopup"), 0) << "the clear flow is silent";
}

TEST_F(SettingsScreen, ClearingAllGoesCasualThenDailyThenChallenge) {
  // Names shared between catalogues end at the value of the catalogue cleared last: P is first
  // of Daily (0) after Casual's -1, Q first of Challenge after Daily's -1, R Challenge's -1 after
  // Casual's 0. Any other order leaves another triple.
  Enter();
  settings->gameLevelData_Casual = PuzzleFixtures::Catalogue("test/Casual.json", {{"R", 1}, {"P", 1}});
  settings->gameLevelData_Daily = PuzzleFixtures::Catalogue("test/Daily.json", {{"P", 1}, {"Q", 1}});
  settings->gameLevelData_Challenge = PuzzleFixtures::Catalogue("test/Challenge.json", {{"Q", 1}, {"R", 1}});
  const std::string statistics = R"({"boardsWon":3,"starsEarned":7,"wordsFound":20,"playSeconds":99.0,)"
                                 R"("lastDay":"2027-01-03","daysInARow":2,"fastestBoards":{"P":20.0}})";
  Write("Statistics.json", statistics);
  OpenOptions();
  Tap("Options/ClearData");
  Tap("ClearData/All");
  Tap("ClearConfirm/Yes");
  // Asked apart whether the statistics go too; No keeps them as they were.
  EXPECT_TRUE(Active("ClearStatistics"));
  EXPECT_FALSE(Active("ClearDone"));
  Tap("ClearStatistics/No");
  EXPECT_FALSE(Active("ClearStatistics"));
  EXPECT_TRUE(Active("ClearDone"));
  EXPECT_EQ(Read("Statistics.json"), statistics);
  EXPECT_EQ(settings->clearDoneText->text, "Progress cleared.");
  EXPECT_EQ(PreferenceKeys::ReadCategoryKey("P"), 0);
  EXPECT_EQ(PreferenceKeys::ReadCategoryKey("Q"), 0);
  EXPECT_EQ(PreferenceKeys::ReadCategoryKey("R"), -1);
  EXPECT_EQ(Read("P_SaveData.json"), R"({"categoryName":"P","currentBoardIndex":0,"levelScore":0})");
  EXPECT_EQ(Read("Q_SaveData.json"), R"({"categoryName":"Q","currentBoardIndex":0,"levelScore":0})");
  EXPECT_EQ(Read("R_SaveData.json"), R"({"categoryName":"R","currentBoardIndex":-1,"levelScore":0})");
}

TEST_F(SettingsScreen, ClearingOneModeLeavesTheOtherModesFilesByteIdentical) {
  const std::string bird = R"({"categoryName":"Bird","currentBoardIndex":2,"levelScore":1900})";
  const std::string challenge = R"({"categoryName":"Challenge","currentBoardIndex":1,"levelScore":700})";
  Write("Bird_SaveData.json", bird);
  Write("Daily_SaveData.json", R"({"categoryName":"Daily","currentBoardIndex":3,"levelScore":450})");
  Write("Challenge_SaveData.json", challenge);
  Enter();
  OpenOptions();
  Tap("Options/ClearData");
  Tap("ClearData/Daily");
  Tap("ClearConfirm/Yes");
  EXPECT_EQ(Read("Daily_SaveData.json"), R"({"categoryName":"Daily","currentBoardIndex":0,"levelScore":0})");
  EXPECT_EQ(Read("Bird_SaveData.json"), bird);
  EXPECT_EQ(Read("Challenge_SaveData.json"), challenge);
  // Mammal is a casual category without a file. Clearing Casual would create one with index -1, so
  // its absence shows that the Daily clear stayed within its own catalogue.
  EXPECT_EQ(Read("Mammal_SaveData.json"), "<missing>");
}

TEST_F(SettingsScreen, AnUnknownModeWordClearsNothingAndStillShowsDone) {
  Enter();
  settings->dataName = "casual";  // words are compared exactly
  // The confirm panel is opened by hand, because the four buttons can only set Casual, Daily,
  // Challenge or All.
  settings->clearConfirm_panel->SetActive(true);
  settings->Button_ClearData_Yes_();
  EXPECT_TRUE(Active("ClearDone"));
  EXPECT_TRUE(Storage::ListFiles(dataDir, "_SaveData.json", false).empty());
}

TEST_F(SettingsScreen, AClearThatCannotWriteIsLoggedAndTheDonePanelStillShows) {
  const std::string bird = R"({"categoryName":"Bird","currentBoardIndex":2,"levelScore":1900})";
  Write("Bird_SaveData.json", bird);
  BlockWrites("Bird_SaveData.json");
  Enter();
  OpenOptions();
  Tap("Options/ClearData");
  Tap("ClearData/Casual");
  Tap("ClearConfirm/Yes");
  EXPECT_TRUE(Active("ClearDone"));
  EXPECT_EQ(settings->clearDoneText->text, "Progress could not be cleared: the data folder does not allow changes.");
  EXPECT_TRUE(log.Contains("Cannot write " + DataFile("Bird_SaveData.json")));
  EXPECT_EQ(Read("Bird_SaveData.json"), bird) << "the old file stays whole";
  EXPECT_EQ(Read("Mammal_SaveData.json"), R"({"categoryName":"Mammal","currentBoardIndex":-1,"levelScore":0})");
}

TEST_F(SettingsScreen, SwitchesThatCannotBeSavedKeepWorkingWithOneWarning) {
  Write("AudioData.json", kOn);
  Enter();
  // Blocked after the scene has started and before the log is cleared, so the warning counted
  // below can come only from opening, switching and closing.
  BlockWrites("AudioData.json");
  log.Clear();
  // Round 0 switches both off and round 1 touches no switch. The file still says both on, so the
  // Off buttons in round 1 have to come from the state in memory.
  for (int round = 0; round < 2; ++round) {
    OpenOptions();
    if (round == 0) {
      Tap("Options/MusicOn");
      Tap("Options/SoundOn");
    }
    EXPECT_TRUE(Active("Options/MusicOff")) << "round " << round;
    EXPECT_TRUE(Active("Options/SoundOff")) << "round " << round;
    Tap("Options/Close");
    Frames(12);
  }
  // Both rounds close the panel and so try to save, but the failure is reported once.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(Read("AudioData.json"), kOn) << "the old file stays whole";
  EXPECT_EQ(Asked("Menu_Music"), 0);
}

TEST_F(SettingsScreen, ADamagedAudioFileShowsBothOnWithOneWarningAndIsRepairedOnClose) {
  Write("AudioData.json", kOn);
  Enter();
  // The text breaks off in the middle of false. Both switches must then show on, so nothing may be
  // taken from the readable part. The good file written earlier keeps the start of the scene free
  // of this damage.
  Write("AudioData.json", R"({"playMusic":fa)");
  log.Clear();
  OpenOptions();
  EXPECT_TRUE(Active("Options/MusicOn"));
  EXPECT_TRUE(Active("Options/SoundOn"));
  Tap("Options/SoundOn");
  Tap("Options/Close");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // The close writes the whole file again, so the damaged text is gone and only the switch that
  // was tapped is false.
  EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":true,"playSfx":false})");
}

TEST_F(SettingsScreen, ThePrivacyLinkOpensOnlyAnHttpAddressFromTheBuildSettings) {
  struct Case {
    const char* url;
    bool opens;
  };
  Enter();
  // The last case has an accepted scheme but contains a space, so checking the start of the
  // address is not enough. The one with a query has to arrive unchanged.
  for (const Case& c : {Case{"https://example.org/privacy", true}, Case{"http://example.org/p?x=1", true},
                        Case{"", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"https://example.org/a b", false}}) {
    SCOPED_TRACE(c.url);
    // The opened addresses and the log are emptied in each round, because the counts below are
    // meant for one tap only.
    Application::ClearOpenedURLs();
    log.Clear();
    BuildSettings::Set("privacy.url", c.url);
    settings->privacy_panel->SetActive(true);
    Tap("Privacy/OpenPage");
    if (c.opens) {
      ASSERT_EQ(Application::OpenedURLs().size(), 1u);
      EXPECT_EQ(Application::OpenedURLs()[0], c.url);
      EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    } else {
      EXPECT_TRUE(Application::OpenedURLs().empty());
      EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
  }
}
}  // namespace
