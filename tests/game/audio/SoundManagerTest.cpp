#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "game/audio/AudioFixture.h"
#include "game/audio/SoundBtn.h"
#include "game/events/GameEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
// Each knob stands at (40, 6, 2) and the off position is (-40, 0, 0). All three coordinates
// differ, so the tests can tell which of them a button takes over.
const char* kBackground = R"({"objects": [
  {"name": "Background", "components": [
    {"type": "AudioSource", "fields": {"clip": "sounds/Menu_Music.wav", "loop": true}},
    {"type": "SoundManager"}]},
  {"name": "MusicSwitch", "components": [
    {"type": "Image"},
    {"type": "SoundBtn", "fields": {"type": "BGM", "onSprite": "pictures/ui/toggle_on.svg",
      "offSprite": "pictures/ui/toggle_off.svg", "button": {"object": "MusicSwitch/Knob"},
      "offButtonPos": [-40, 0, 0]}}],
   "children": [{"name": "Knob", "position": [40, 6, 2]}]},
  {"name": "SfxSwitch", "components": [
    {"type": "Image"},
    {"type": "SoundBtn", "fields": {"type": "SFX", "onSprite": "pictures/ui/toggle_on.svg",
      "offSprite": "pictures/ui/toggle_off.svg", "button": {"object": "SfxSwitch/Knob"},
      "offButtonPos": [-40, 0, 0]}}],
   "children": [{"name": "Knob", "position": [40, 6, 2]}]}]})";

class SoundManagerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    EnterScene("Menu", kBackground);
    // One frame lets the components start before the instance and the playing state are looked at.
    Frames(1);
    manager = SoundManager::instance;
    ASSERT_NE(manager, nullptr);
    source = manager->GetComponent<AudioSource>();
  }
  static GameObject* Find(const std::string& path) { return SceneManager::activeScene().FindPath(path); }
  SoundManager* manager = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(SoundManagerTest, ToggleBGMTwiceReturnsTheSourceToPlaying) {
  EXPECT_TRUE(source->isPlaying()) << "played when the scene starts";
  manager->ToggleBGM();
  EXPECT_TRUE(manager->isBGMMuted());
  EXPECT_FALSE(source->isPlaying());
  manager->ToggleBGM();
  EXPECT_FALSE(manager->isBGMMuted());
  EXPECT_TRUE(source->isPlaying());
}

// Once ToggleBGM has switched the music off, MuteBGM(true) leaves the volume at 1 instead of
// writing 0.
TEST_F(SoundManagerTest, MuteBGMSetsTheVolumeOnlyWhileTheSoundIsOn) {
  manager->MuteBGM(true);
  EXPECT_EQ(source->volume(), 0.0f);
  manager->MuteBGM(false);
  EXPECT_EQ(source->volume(), 1.0f);
  manager->ToggleBGM();
  manager->MuteBGM(true);
  EXPECT_EQ(source->volume(), 1.0f);
}

TEST_F(SoundManagerTest, ToggleSFXFlipsItsSwitchAndRaisesTheEvent) {
  // The counter is static so that a lambda without captures can reach it, which lets the lambda
  // become a plain function pointer. It is reset because a static keeps its value if the test runs
  // again in the same process.
  static int raised = 0;
  raised = 0;
  auto count = +[] { ++raised; };
  GameEvents::OnToggleSFX.Subscribe(count);
  manager->ToggleSFX();
  // Takes the same pointer that was subscribed, so the counter does not stay attached to the
  // shared event for later tests.
  GameEvents::OnToggleSFX.Unsubscribe(count);
  EXPECT_TRUE(manager->isSFXMuted());
  EXPECT_EQ(raised, 1);
}

// Unlike the AudioPlayer copy, the second manager leaves its object in the scene, and the
// AudioSource left there must not play over the first one.
TEST_F(SoundManagerTest, LaterCopyRemovesOnlyItsComponentAndStaysSilent) {
  EnterScene("Menu2", kBackground);
  Frames(1);
  EXPECT_EQ(SoundManager::instance, manager);
  GameObject* copy = Find("Background");
  ASSERT_NE(copy, nullptr) << "its object stays";
  EXPECT_EQ(copy->GetComponent<SoundManager>(), nullptr);
  EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(source->isPlaying());
}

// The rows run in order on one manager, so each starts from the state the last one left: the first
// turns music off, the second turns it on again. Both buttons are refreshed every time, to catch
// one that follows the other's sound.
TEST_F(SoundManagerTest, SwitchShowsTheStateOfItsOwnSoundWhenToggleButtonRuns) {
  struct Case {
    bool toggleMusic;  // ToggleBGM, else ToggleSFX
    bool musicOff;
    bool sfxOff;
  } cases[] = {
      {true, true, false},
      {true, false, false},
      {false, false, true},
      {false, false, false},
  };
  auto* music = Find("MusicSwitch")->GetComponent<SoundBtn>();
  auto* sfx = Find("SfxSwitch")->GetComponent<SoundBtn>();
  ASSERT_NE(music->image, nullptr);
  EXPECT_EQ(music->image->sprite, music->onSprite);
  EXPECT_EQ(music->onButtonPos, Vector3(40, 6, 0)) << "taken from the knob, z dropped";
  for (auto& c : cases) {
    if (c.toggleMusic) manager->ToggleBGM();
    else manager->ToggleSFX();
    music->ToggleButton();
    sfx->ToggleButton();
    for (auto [btn, off] : {std::pair{music, c.musicOff}, std::pair{sfx, c.sfxOff}}) {
      EXPECT_EQ(btn->image->sprite, off ? btn->offSprite : btn->onSprite);
      // With music off, the knob goes from (40, 6, 2) to (-40, 0, 2).
      EXPECT_EQ(btn->button->transform().localPosition, off ? Vector3(-40, 0, 2) : Vector3(40, 6, 2))
          << "x and y jump, the knob keeps its depth";
    }
  }
}
}  // namespace
