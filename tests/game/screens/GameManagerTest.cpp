// The game manager and the loader: delayed and immediate loads with the button sound, the quit,
// the audio switches read at scene start, an unknown scene name; the loader's 9.5 s wait.
#include "game/screens/GameManager.h"

#include "game/audio/AudioPlayer.h"
#include "game/puzzle/DataSaver.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class GameManaging : public EngineTest {
 protected:
  // Each test starts in Menu one frame after it opened, with an empty sound log. Next is entered
  // first so that later loads know the name, and Menu second so that it is the active scene. A
  // failed ASSERT here keeps the test body from running with a null manager.
  void SetUp() override {
    EngineTest::SetUp();
    Audio::LogRequests(true);
    EnterScene("Next", R"({"objects": [{"name": "Marker"}]})");
    EnterScene("Menu", kMenu);
    Frames(1);
    manager = GameManager::instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(AudioPlayer::instance, nullptr);
    Audio::LogRequests(false);  // forget the music request of the start
    Audio::LogRequests(true);
  }
  // Counts exact matches, so music requests in the same log do not add to the presses.
  int Presses() const {
    int n = 0;
    for (auto& r : Audio::Requests()) n += r == "Menu_SFX_UIButtonPress";
    return n;
  }
  // Initialised with the fixture object, hence ready when SetUp uses it, although it is declared
  // further down.
  const std::string kMenu = R"({"objects": [
      {"name": "GameManager", "template": "GameManager"},
      {"name": "AudioPlayer", "template": "AudioPlayer"},
      {"name": "MusicStarter", "components": [{"type": "PlayMusic"}]}]})";
  // Belongs to the Menu scene entered in SetUp; after a scene change the tests go through
  // GameManager::instance instead.
  GameManager* manager = nullptr;
};
}  // namespace

TEST_F(GameManaging, TheTemplateCarriesTheTagAndTheSceneStartReadsTheAudioSwitches) {
  GameObject* tagged = GameObject::FindWithTag("GameManager");
  ASSERT_NE(tagged, nullptr);
  EXPECT_EQ(tagged->GetComponent<GameManager>(), manager);
  EXPECT_NE(tagged->GetComponent<DataSaver>(), nullptr);
  EXPECT_EQ(manager->sceneName, "Menu");
  EXPECT_TRUE(manager->playMusic && manager->playSfx);
  // No file before the first scene: the start wrote one with both switches on.
  EXPECT_EQ(Storage::ReadText(DataFile("AudioData.json")).value_or(""), R"({"playMusic":true,"playSfx":true})");

  // The file is changed behind the running manager, so the new values show up through a fresh
  // scene start. The two switches differ, which would expose a mix-up between them.
  ASSERT_TRUE(Storage::WriteTextAtomic(DataFile("AudioData.json"), R"({"playMusic":false,"playSfx":true})"));
  EnterScene("Menu", kMenu);
  Frames(1);
  EXPECT_NE(GameManager::instance, manager) << "each scene's manager replaces the last";
  EXPECT_FALSE(GameManager::instance->playMusic);
  EXPECT_TRUE(GameManager::instance->playSfx);
}

TEST_F(GameManaging, TwoDelayedLoadsPlayTwoButtonSoundsAndLoadOnceAfterTheFirstDelay) {
  manager->LoadScene_Delay("Next", 1.5f);
  Frames(30);
  manager->LoadScene_Delay("Next", 1.5f);
  EXPECT_EQ(Presses(), 2);
  Frames(59);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu") << "1.48 s after the first press";
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Next") << "1.5 s after the first press";
  // The second load would be due at frame 120, counted from the first press; these frames run from
  // 90 to 150, past that point.
  Frames(60);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Next");
  EXPECT_EQ(GameManager::instance, nullptr) << "the second wait ended with its scene";
}

TEST_F(GameManaging, EffectsSwitchedOffSilenceTheButtonSoundOfEveryLaterLoad) {
  manager->PlaySfx(false);
  EXPECT_FALSE(AudioPlayer::instance->playSfx());
  // No frame runs in this test, so neither the load nor the quit comes due and the manager stays
  // usable throughout.
  manager->LoadScene_Delay("Next", 0.5f);
  manager->ExitApplication();
  EXPECT_EQ(Presses(), 0);
  manager->PlaySfx(AudioType::Game_SFX, true);
  EXPECT_TRUE(AudioPlayer::instance->playSfx());
  manager->LoadScene_Delay("Next", 0.5f);
  EXPECT_EQ(Presses(), 1);
}

TEST_F(GameManaging, ExitQuitsOneSecondAfterThePressWithTheButtonSound) {
  manager->ExitApplication();
  EXPECT_EQ(Presses(), 1);
  Frames(59);
  EXPECT_FALSE(Application::IsQuitRequested());
  Frames(1);
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(GameManaging, AnUnknownSceneNameLogsAnErrorAndTheSceneStays) {
  manager->LoadScene("Nowhere");
  manager->LoadScene_Delay("Nowhere Either", 0.1f);
  // The delayed load is due after 6 frames, so 10 are enough for its error to join that of the
  // immediate one.
  Frames(10);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
  EXPECT_TRUE(log.Contains("GameManager: there is no scene named 'Nowhere'; staying on 'Menu'"));
  EXPECT_TRUE(log.Contains("there is no scene named 'Nowhere Either'"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  manager->LoadScene("Next");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Next") << "the manager still works";
}

TEST_F(GameManaging, MusicSwitchAndSavedSwitchesReachThePlayerAndTheFile) {
  manager->PlayMusic(false);
  EXPECT_FALSE(AudioPlayer::instance->playMusic());
  manager->PlayMusic(true);
  EXPECT_TRUE(AudioPlayer::instance->playMusic());
  // The opposite values show that each argument lands in its own field, music first and effects
  // second.
  manager->Save_AudioData(false, true);
  EXPECT_EQ(Storage::ReadText(DataFile("AudioData.json")).value_or(""), R"({"playMusic":false,"playSfx":true})");
  EXPECT_EQ(manager->GetScene(), "Menu");
}

TEST_F(GameManaging, TheLoaderOpensTheMainMenuNineAndAHalfSecondsAfterItStarts) {
  // The main menu is entered beforehand so that the loader's target exists when the wait ends.
  EnterScene("MainMenu", R"({"objects": [{"name": "Marker"}]})");
  EnterScene("Loader", R"({"objects": [{"name": "Load", "components": [{"type": "Load"}]}]})");
  // The wait begins at the scene's first frame, so the load lands 9.5 s after that frame.
  Frames(570);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Loader");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
}
