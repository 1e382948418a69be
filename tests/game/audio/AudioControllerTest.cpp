#include "game/audio/AudioController.h"

#include <gtest/gtest.h>

#include "game/audio/AudioFixture.h"
#include "platform/frame/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
// Music on one source, three effects on another.
std::string ControllerScene(bool debug, const std::string& extraEffects = "") {
  // extraEffects is pasted straight after the last effect entry, so it has to begin with a comma
  // for the JSON to stay valid.
  return std::string(R"({"objects": [{"name": "Audio",
    "components": [{"type": "AudioController", "fields": {"debug": )") +
         (debug ? "true" : "false") + R"(, "tracks": [
      {"source": {"object": "Audio/Music"}, "audio": [
        {"type": "Menu_Music", "clip": "sounds/Menu_Music.wav"},
        {"type": "Game_Music", "clip": "sounds/Game_Music.wav"}]},
      {"source": {"object": "Audio/Effects"}, "audio": [
        {"type": "Menu_SFX", "clip": "sounds/Menu_SFX.wav"},
        {"type": "Menu_SFX_UIButtonPress", "clip": "sounds/Menu_SFX_UIButtonPress.wav"},
        {"type": "Menu_SFX_UIPopup", "clip": "sounds/Menu_SFX_UIPopup.wav"})" +
         extraEffects + R"(]}]}}],
    "children": [
      {"name": "Music", "components": [{"type": "AudioSource", "fields": {"loop": true}}]},
      {"name": "Effects", "components": [{"type": "AudioSource"}]}]}]})";
}

class AudioControllerTest : public AudioTest {
 protected:
  // Looks the three pointers up again on each call, because a test that shuts the runtime down and
  // enters again gets new objects.
  void Enter(bool debug = false, const std::string& extraEffects = "") {
    EnterScene("Audio", ControllerScene(debug, extraEffects));
    controller = AudioController::instance;
    ASSERT_NE(controller, nullptr);
    GameObject* root = SceneManager::activeScene().FindPath("Audio");
    music = root->transform().Find("Music")->gameObject()->GetComponent<AudioSource>();
    effects = root->transform().Find("Effects")->gameObject()->GetComponent<AudioSource>();
  }
  AudioController* controller = nullptr;
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
};

// Both effects share one source, so the second request displaces the first. The music request in
// between sits on another source and must survive. HasJob is asked before any frame has run, which
// pins the removal to the PlayAudio call itself.
TEST_F(AudioControllerTest, SecondEffectInTheSameFrameRemovesTheFirstBeforeItPlays) {
  Enter();
  controller->PlayAudio(AudioType::Menu_SFX_UIButtonPress, false, 0);
  controller->PlayAudio(AudioType::Menu_Music, true, 0);  // another source: no conflict
  controller->PlayAudio(AudioType::Menu_SFX_UIPopup, false, 0);
  EXPECT_TRUE(Audio::Recording().empty()) << "nothing acts within the request";
  EXPECT_FALSE(controller->HasJob(AudioType::Menu_SFX_UIButtonPress));
  Frames(3);
  EXPECT_EQ(Played("Audio/Effects"), std::vector<std::string>{"Menu_SFX_UIPopup"});
  EXPECT_EQ(Played("Audio/Music"), std::vector<std::string>{"Menu_Music"});
}

// Here the first effect has already started, so both names appear in the recording. With no delay,
// one frame is enough for the new clip to take over the source.
TEST_F(AudioControllerTest, EffectRequestedWhileAnotherPlaysCutsIt) {
  Enter();
  controller->PlayAudio(AudioType::Menu_SFX_UIButtonPress, false, 0);
  Frames(3);
  ASSERT_TRUE(effects->isPlaying());
  controller->PlayAudio(AudioType::Menu_SFX_UIPopup, false, 0);
  Frames(1);
  EXPECT_EQ(Played("Audio/Effects"), (std::vector<std::string>{"Menu_SFX_UIButtonPress", "Menu_SFX_UIPopup"}));
  ASSERT_NE(effects->clip, nullptr);
  EXPECT_EQ(effects->clip->name, "Menu_SFX_UIPopup");
  EXPECT_TRUE(effects->isPlaying());
}

TEST_F(AudioControllerTest, FadeInStartsAtZeroOnTheFirstFrameAfterTheDelay) {
  Enter();
  controller->PlayAudio(AudioType::Menu_Music, true, 0.5f);
  // 25 frames are about 0.42 s, still short of the 0.5 s delay.
  Frames(25);
  EXPECT_TRUE(Audio::Recording().empty()) << "still waiting out the delay";
  // 125 frames in total cover the 30 of the delay and the 60 of the fade with room to spare.
  Frames(100);
  auto plays = Calls("Audio/Music", AudioCall::Play);
  auto volumes = Calls("Audio/Music", AudioCall::Volume);
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_FALSE(volumes.empty());
  EXPECT_NEAR(plays[0].frame, 30, 1) << "0.5 s at 60 frames a second";
  EXPECT_EQ(volumes.front().frame, plays[0].frame);
  EXPECT_EQ(volumes.front().volume, 0.0f);
  for (size_t i = 1; i < volumes.size(); ++i) {
    EXPECT_EQ(volumes[i].frame, volumes[i - 1].frame + 1) << "one pass a frame";
    EXPECT_NEAR(volumes[i].volume - volumes[i - 1].volume, 1.0f / 60, 1e-4f) << i;
  }
  // Over one second, and the last pass is what stays: no assignment of the end value afterwards.
  EXPECT_NEAR(volumes.back().frame - volumes.front().frame, 60, 1);
  // Starting from 0, 59 steps of 1/60 reach about 0.983, which lies between these two bounds.
  EXPECT_LT(volumes.back().volume, 1.0f);
  EXPECT_GT(volumes.back().volume, 0.98f);
  EXPECT_FALSE(controller->HasJob(AudioType::Menu_Music));
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioControllerTest, StopWithFadeDuringFadeInHaltsThenFadesFromOneAndStops) {
  Enter();
  controller->PlayAudio(AudioType::Menu_Music, true, 0);
  // The first pass writes 0, so 31 frames give 30 steps of 1/60, about 0.5. The tolerance of 0.02
  // allows one frame more or less.
  Frames(31);
  float reached = music->volume();
  ASSERT_NEAR(reached, 0.5f, 0.02f);
  // Remembers how many volume writes belong to the fade-in, so the writes of the stop job can be
  // told apart from them below.
  size_t fadeInPasses = Volumes("Audio/Music").size();
  controller->StopAudio(AudioType::Menu_Music, true, 0);
  EXPECT_EQ(music->volume(), reached) << "the fade-in halts where it stands";
  Frames(1);
  auto volumes = Volumes("Audio/Music");
  // Had the fade-in kept running beside the stop job, two writes would have been added in this
  // frame.
  ASSERT_EQ(volumes.size(), fadeInPasses + 1) << "only the stop job writes the volume now";
  // The fade-out counts down from 1 and not from the level reached, so the volume goes from about
  // 0.5 to 1 here.
  EXPECT_EQ(volumes.back(), 1.0f);
  EXPECT_TRUE(music->isPlaying());
  Frames(70);
  volumes = Volumes("Audio/Music");
  std::vector<float> fadeOut(volumes.begin() + static_cast<long>(fadeInPasses), volumes.end());
  // A full fade-out is at least 60 writes: 1, 59/60 and so on down to 1/60, about 0.017, which is
  // below the 0.02 checked further down.
  ASSERT_GT(fadeOut.size(), 59u);
  for (size_t i = 1; i < fadeOut.size(); ++i) EXPECT_LT(fadeOut[i], fadeOut[i - 1]) << i;
  EXPECT_LT(fadeOut.back(), 0.02f);
  EXPECT_EQ(Audio::Recording().back().call, AudioCall::Stop) << "the source stops after the fade";
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(controller->HasJob(AudioType::Menu_Music));
}

// Each row names the exact calls expected on the source. No Volume call is listed, so a stray fade
// step would make the comparison fail. The requests pass only the type, which also pins the
// defaults: no fade, and no delay longer than the three frames run.
TEST_F(AudioControllerTest, ActionsWithoutFadeActOnceAndLeaveTheVolume) {
  struct Case {
    AudioController::AudioAction action;
    std::vector<AudioCall> calls;
    bool playing;
  } cases[] = {
      {AudioController::AudioAction::START, {AudioCall::Play}, true},
      {AudioController::AudioAction::RESTART, {AudioCall::Stop, AudioCall::Play}, true},
      {AudioController::AudioAction::STOP, {AudioCall::Stop}, false},
  };
  for (auto& c : cases) {
    Runtime::Shutdown();
    Enter();
    // 0.4 is neither end of a fade, so a write of 0 or 1 could not go unnoticed.
    effects->SetVolume(0.4f);
    effects->Play();
    // Drops the calls made by the setup above, leaving only those of the action under test.
    Audio::ClearRecording();
    if (c.action == AudioController::AudioAction::START) controller->PlayAudio(AudioType::Menu_SFX);
    if (c.action == AudioController::AudioAction::RESTART) controller->RestartAudio(AudioType::Menu_SFX);
    if (c.action == AudioController::AudioAction::STOP) controller->StopAudio(AudioType::Menu_SFX);
    Frames(3);
    std::vector<AudioCall> calls;
    for (auto& r : Audio::Recording()) calls.push_back(r.call);
    EXPECT_EQ(calls, c.calls) << static_cast<int>(c.action);
    EXPECT_EQ(effects->isPlaying(), c.playing) << static_cast<int>(c.action);
    EXPECT_FLOAT_EQ(effects->volume(), 0.4f);
    ASSERT_NE(effects->clip, nullptr);
    EXPECT_EQ(effects->clip->name, "Menu_SFX") << "every action sets the clip, stop included";
  }
}

// Both rows make the same mistakes, a type listed twice and a request for an unlisted type. Only
// the debug flag decides whether they are reported; the sound that plays is the same either way.
TEST_F(AudioControllerTest, WarningsOnlyInDebugWithTheirExactTexts) {
  struct Case {
    bool debug;
    std::vector<std::string> warnings;
  } cases[] = {
      {false, {}},
      {true,
       {"[Audio Controller]: You are trying to register audio [Menu_SFX] that has already been registered",
        "[Audio Controller]: You are trying to use audio [Game_SFX_Warp] that no track lists"}},
  };
  for (auto& c : cases) {
    Runtime::Shutdown();
    Audio::ClearRecording();
    // The whole list of warnings is compared, so lines from the previous row must not remain.
    log.Clear();
    // Lists Menu_SFX a second time with a different clip. If the later entry replaced the first,
    // the clip played below would be Menu_SFX_WinPopup.
    Enter(c.debug, R"(, {"type": "Menu_SFX", "clip": "sounds/Menu_SFX_WinPopup.wav"})");
    // Comes before the valid request to show that an unknown type leaves no job behind and does
    // not disturb the next call.
    controller->PlayAudio(AudioType::Game_SFX_Warp, false, 0);  // no track lists it
    controller->PlayAudio(AudioType::Menu_SFX, false, 0);
    Frames(2);
    std::vector<std::string> warnings;
    for (auto& line : log.lines())
      if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, c.warnings) << "debug " << c.debug;
    EXPECT_EQ(Played("Audio/Effects"), std::vector<std::string>{"Menu_SFX"}) << "the first listing wins";
    EXPECT_FALSE(controller->HasJob(AudioType::Game_SFX_Warp));
  }
}

// The second controller has debug on and a duplicate entry, so building its table would log a
// warning. A count of zero therefore shows that it stopped before registering.
TEST_F(AudioControllerTest, SecondControllerRegistersNothingAndPlaysNothing) {
  EnterScene("Two", R"({"objects": [
    {"name": "First", "components": [{"type": "AudioController", "fields": {"tracks": [
      {"source": {"object": "First"}, "audio": [{"type": "Menu_SFX", "clip": "sounds/Menu_SFX.wav"}]}]}},
      {"type": "AudioSource"}]},
    {"name": "Second", "components": [{"type": "AudioController", "fields": {"debug": true, "tracks": [
      {"source": {"object": "Second"}, "audio": [{"type": "Menu_SFX", "clip": "sounds/Menu_SFX.wav"},
                                                 {"type": "Menu_SFX", "clip": "sounds/Menu_SFX.wav"}]}]}},
      {"type": "AudioSource"}]}]})");
  auto* first = SceneManager::activeScene().FindPath("First")->GetComponent<AudioController>();
  auto* second = SceneManager::activeScene().FindPath("Second")->GetComponent<AudioController>();
  EXPECT_EQ(AudioController::instance, first);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the inert copy does not even build its table";
  // The inert controller is asked first, so the sound from First cannot be the result of a request
  // it passed on after First had already acted.
  second->PlayAudio(AudioType::Menu_SFX, false, 0);
  first->PlayAudio(AudioType::Menu_SFX, false, 0);
  Frames(2);
  EXPECT_TRUE(Played("Second").empty());
  EXPECT_EQ(Played("First"), std::vector<std::string>{"Menu_SFX"});
}

// Destroys the source about ten frames into a fade of sixty. The job has to finish without its
// source, and a later stop request for the same type must not leave a job hanging either.
TEST_F(AudioControllerTest, SourceDestroyedDuringAFadeEndsTheJobQuietly) {
  Enter();
  controller->PlayAudio(AudioType::Menu_Music, true, 0);
  Frames(10);
  GameObject::Destroy(music->gameObject());
  // The object is being destroyed, so the fixture's pointer must not be used from here on.
  music = nullptr;
  Frames(70);
  EXPECT_FALSE(controller->HasJob(AudioType::Menu_Music));
  controller->StopAudio(AudioType::Menu_Music, true, 0);
  Frames(70);
  EXPECT_FALSE(controller->HasJob(AudioType::Menu_Music));
}

TEST_F(AudioControllerTest, InstanceClearsWhenTheControllerIsDestroyed) {
  Enter();
  GameObject::Destroy(controller->gameObject());
  // Gives the destruction a frame to take effect before the instance is checked.
  Frames(1);
  EXPECT_EQ(AudioController::instance, nullptr);
}
}  // namespace
