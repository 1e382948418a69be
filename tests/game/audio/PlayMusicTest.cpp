#include "game/audio/PlayMusic.h"

#include <gtest/gtest.h>

#include "game/audio/AudioFixture.h"
#include "game/audio/AudioPlayer.h"
#include "platform/frame/Runtime.h"
#include "platform/storage/Storage.h"

namespace {
const char* kMenu = R"({"objects": [{"name": "AudioPlayer", "template": "AudioPlayer"},
                                    {"name": "Music", "components": [{"type": "PlayMusic"}]}]})";

class PlayMusicTest : public AudioTest {};

TEST_F(PlayMusicTest, FirstStartWithoutSettingsFileFadesMusicInAndSwitchesEffectsOn) {
  // Guards the premise: with a file left over, the defaults written below would not be put to the
  // test.
  ASSERT_FALSE(Storage::Exists(DataFile("AudioData.json")));
  EnterScene("Menu", kMenu);
  Frames(2);
  EXPECT_EQ(Storage::ReadText(DataFile("AudioData.json")).value_or(""), R"({"playMusic":true,"playSfx":true})");
  EXPECT_TRUE(AudioPlayer::instance->playSfx());
  EXPECT_EQ(Played("AudioPlayer/Music"), std::vector<std::string>{"Menu_Music"});
  ASSERT_FALSE(Volumes("AudioPlayer/Music").empty());
  EXPECT_EQ(Volumes("AudioPlayer/Music").front(), 0.0f) << "faded in";
}

TEST_F(PlayMusicTest, SavedSwitchesDecideMusicAndEffects) {
  struct Case {
    const char* file;
    bool music;
    bool sfx;
  } cases[] = {
      {R"({"playMusic":false,"playSfx":true})", false, true},
      {R"({"playMusic":true,"playSfx":false})", true, false},
      {R"({"playMusic":false,"playSfx":false})", false, false},
  };
  for (auto& c : cases) {
    Runtime::Shutdown();
    Audio::ClearRecording();
    // The file is written before the scene is entered, because the switches are applied as the
    // scene starts.
    ASSERT_TRUE(Storage::WriteTextAtomic(DataFile("AudioData.json"), c.file));
    EnterScene("Menu", kMenu);
    Frames(3);
    EXPECT_EQ(AudioPlayer::instance->playSfx(), c.sfx) << c.file;
    EXPECT_EQ(AudioPlayer::instance->playMusic(), c.music) << c.file;
    EXPECT_EQ(Played("AudioPlayer/Music").size(), c.music ? 1u : 0u) << c.file;
  }
}

// A saved false does not switch effects off, it only skips switching them on. The first scene has
// no PlayMusic, so the test can turn effects on by hand. The second scene adds it while the first
// player stays the instance, and that player must still have effects on.
TEST_F(PlayMusicTest, FalseEffectsSwitchLeavesEffectsAsTheyWere) {
  ASSERT_TRUE(Storage::WriteTextAtomic(DataFile("AudioData.json"), R"({"playMusic":true,"playSfx":false})"));
  EnterScene("Menu", R"({"objects": [{"name": "AudioPlayer", "template": "AudioPlayer"}]})");
  AudioPlayer::instance->Play_SFX();
  EnterScene("Again", kMenu);
  Frames(2);
  EXPECT_TRUE(AudioPlayer::instance->playSfx());
}
}  // namespace
