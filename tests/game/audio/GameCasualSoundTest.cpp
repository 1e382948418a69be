// The game screen as a player hears it: the music that the menu started from the saved switches
// runs on into the game, and once the start popup is dismissed pressing a letter plays the letter
// sound on the game-effects source.
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"

namespace {
// Uses the real scenes and the engine fixture directly, so recording is switched on and off here.
class GameCasualSound : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Audio::StartRecording();
  }
  void TearDown() override {
    // Recording ends before the base teardown, so calls made while the engine goes down are not
    // kept.
    Audio::StopRecording();
    Audio::ClearRecording();
    EngineTest::TearDown();
  }
  std::vector<AudioRecord> On(const std::string& source, AudioCall call) {
    std::vector<AudioRecord> out;
    for (auto& r : Audio::Recording())
      if (r.source == source && r.call == call) out.push_back(r);
    return out;
  }
};

// The recording is never cleared between the two scenes, so the counts after the change cover the
// whole run. One Play and no Stop together mean that the menu's music carried on.
TEST_F(GameCasualSound, MenuMusicFadesInRunsOnIntoTheGameAndALetterPressPlaysItsSound) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  // 150 frames are 2.5 s, enough for the scene to start and a one-second fade to end.
  Frames(150);
  auto plays = On("AudioPlayer/Music", AudioCall::Play);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "Menu_Music");
  auto volumes = On("AudioPlayer/Music", AudioCall::Volume);
  ASSERT_GT(volumes.size(), 30u) << "a fade is one volume step a frame";
  // The tolerance is a little more than one fade step of 1/60, about 0.017.
  EXPECT_NEAR(volumes.front().volume, 0.0f, 0.02f);
  for (size_t i = 1; i < volumes.size(); ++i) EXPECT_GE(volumes[i].volume, volumes[i - 1].volume) << i;
  EXPECT_GT(volumes.back().volume, 0.9f);

  ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
  ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
  EXPECT_EQ(On("AudioPlayer/Music", AudioCall::Play).size(), 1u) << "the game scene does not start it again";
  EXPECT_TRUE(On("AudioPlayer/Music", AudioCall::Stop).empty());

  GameObject* square = GameObject::FindWithTag("WordsGrid")->transform().Find("#0")->gameObject();
  // Pointer events take screen coordinates, while the square's transform gives a world position.
  Vector2 at = Camera::main()->WorldToScreenPoint(square->transform().position().xy());
  // Press and release each get frames of their own, so the game sees them as separate phases.
  Input::PushPointer(PointerPhase::Down, at);
  Frames(2);
  Input::PushPointer(PointerPhase::Up, at);
  Frames(2);
  auto effects = On("AudioPlayer/GameEffects", AudioCall::Play);
  // One entry for the whole gesture: the release adds no second sound.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].clip, "Game_SFX");
}
}  // namespace
