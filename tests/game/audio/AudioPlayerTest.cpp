/*
 * Checks what AudioPlayer does to a request before AudioController sees it: effects are dropped
 * while their switch is off, a game effect is turned into Game_SFX, and menu music is started and
 * stopped with a fade. The fixture enters a scene made from the AudioPlayer template, which
 * supplies the controller and the sources as well. What got through is read from the recording by
 * source path.
 */
#include "game/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include "game/audio/AudioController.h"
#include "game/audio/AudioFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
const char* kWithPlayer = R"({"objects": [{"name": "AudioPlayer", "template": "AudioPlayer"}]})";

class AudioPlayerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    EnterScene("Menu", kWithPlayer);
    player = AudioPlayer::instance;
    ASSERT_NE(player, nullptr);
  }
  AudioPlayer* player = nullptr;
};

// HasJob is checked besides the recording, since a job that was merely waiting would leave the
// recording empty too.
TEST_F(AudioPlayerTest, EffectsStartSwitchedOffAndDropRequestsBeforeTheController) {
  EXPECT_FALSE(player->playSfx());
  player->PlayMenuSFX(AudioType::Menu_SFX_UIButtonPress);
  player->PlayGameSFX(AudioType::Game_SFX);
  EXPECT_FALSE(AudioController::instance->HasJob(AudioType::Menu_SFX_UIButtonPress));
  EXPECT_FALSE(AudioController::instance->HasJob(AudioType::Game_SFX));
  Frames(3);
  EXPECT_TRUE(Audio::Recording().empty());

  player->Play_SFX();
  player->PlayMenuSFX(AudioType::Menu_SFX_UIPopup);
  Frames(2);
  EXPECT_EQ(Played("AudioPlayer/Effects"), std::vector<std::string>{"Menu_SFX_UIPopup"});

  player->Stop_SFX();
  player->PlayMenuSFX(AudioType::Menu_SFX_WinPopup);
  Frames(2);
  // The recording was not cleared, so the unchanged single entry shows that the second popup was
  // dropped.
  EXPECT_EQ(Played("AudioPlayer/Effects"), std::vector<std::string>{"Menu_SFX_UIPopup"});
}

// The list mixes no type, a music type and a menu effect, to show that the argument changes
// neither the clip nor the source.
TEST_F(AudioPlayerTest, GameEffectPlaysGameSfxWhateverTypeItIsGiven) {
  player->Play_SFX();
  for (AudioType given : {AudioType::None, AudioType::Game_SFX_WordFound, AudioType::Menu_Music,
                          AudioType::Menu_SFX_UIPopup, AudioType::Game_SFX}) {
    Audio::ClearRecording();
    player->PlayGameSFX(given);
    Frames(2);
    EXPECT_EQ(Played("AudioPlayer/GameEffects"), std::vector<std::string>{"Game_SFX"}) << AudioTypeName(given);
    EXPECT_TRUE(Played("AudioPlayer/Music").empty()) << AudioTypeName(given);
  }
}

TEST_F(AudioPlayerTest, MenuMusicFadesInAndOutAndTheFlagsFollow) {
  player->PlayMenuMusic();
  EXPECT_TRUE(player->playMusic());
  EXPECT_TRUE(player->isPlaying());
  // 70 frames outlast the one-second fade of 60.
  Frames(70);
  auto* music = player->transform().Find("Music")->gameObject()->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->volume(), 0.98f);
  ASSERT_FALSE(Volumes("AudioPlayer/Music").empty());
  EXPECT_EQ(Volumes("AudioPlayer/Music").front(), 0.0f);

  player->StopMenuMusic();
  EXPECT_FALSE(player->playMusic());
  EXPECT_FALSE(player->isPlaying());
  Frames(70);
  EXPECT_FALSE(music->isPlaying());
}

// The player outlives the scene change. The copy in the new scene must give way without taking
// over either static instance, or later requests would reach a controller whose sources are gone.
TEST_F(AudioPlayerTest, LaterCopyRemovesItselfAndRequestsKeepGoingToTheFirst) {
  AudioController* controller = AudioController::instance;
  Frames(1);
  EnterScene("Game", kWithPlayer);
  Frames(1);
  EXPECT_EQ(AudioPlayer::instance, player);
  EXPECT_EQ(AudioController::instance, controller) << "the controller with the tracks stays reachable";
  EXPECT_EQ(SceneManager::activeScene().FindPath("AudioPlayer"), nullptr) << "the copy took its object along";
  // A single root among the survivors means the copy was not kept alongside the first.
  ASSERT_EQ(SceneManager::survivors().roots().size(), 1u);

  player->PlayMenuMusic();
  Frames(2);
  auto* music = player->transform().Find("Music")->gameObject()->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Played("AudioPlayer/Music"), std::vector<std::string>{"Menu_Music"});
}
}  // namespace
