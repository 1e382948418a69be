#include "game/audio/TestAudio.h"

#include <gtest/gtest.h>

#include "game/audio/AudioFixture.h"
#include "platform/frame/Runtime.h"
#include "platform/input/Keyboard.h"

namespace {
const char* kScene = R"({"objects": [{"name": "AudioPlayer", "template": "AudioPlayer"},
                                     {"name": "Keys", "components": [{"type": "TestAudio"}]}]})";

class TestAudioTest : public AudioTest {};

// N and B are tried with nothing playing, and Stop still comes before Play. H and G need a sound
// started first, which the keys listed in before take care of.
TEST_F(TestAudioTest, KeysActWhenReleased) {
  struct Case {
    std::vector<std::string> before;  // keys released first, each followed by a frame
    std::string key;
    std::string source;
    std::vector<AudioCall> calls;  // play/stop calls on the source, after the keys before
  } cases[] = {
      {{}, "Y", "AudioPlayer/Effects", {AudioCall::Play}},
      {{"Y"}, "H", "AudioPlayer/Effects", {AudioCall::Stop}},
      {{}, "N", "AudioPlayer/Effects", {AudioCall::Stop, AudioCall::Play}},
      {{}, "B", "AudioPlayer/Music", {AudioCall::Stop, AudioCall::Play}},
      {{"B"}, "G", "AudioPlayer/Music", {AudioCall::Stop}},
  };
  for (auto& c : cases) {
    Runtime::Shutdown();
    Keyboard::Reset();
    EnterScene("Test", kScene);
    Frames(1);
    for (auto& k : c.before) {
      Keyboard::Push(k, true);
      Keyboard::Push(k, false);
      // 80 frames are longer than a one-second fade of 60, so a fade begun by this key is over
      // before the next step.
      Frames(80);
    }
    Audio::ClearRecording();
    Keyboard::Push(c.key, true);
    Frames(2);
    EXPECT_TRUE(Audio::Recording().empty()) << c.key << ": a press alone does nothing";
    Keyboard::Push(c.key, false);
    Frames(80);
    std::vector<AudioCall> calls;
    // Fade steps are left out, since the table lists only the starts and stops.
    for (auto& r : Audio::Recording())
      if (r.source == c.source && r.call != AudioCall::Volume) calls.push_back(r.call);
    EXPECT_EQ(calls, c.calls) << c.key;
  }
}

TEST_F(TestAudioTest, TStartsTheMenuMusicAfterASecondWithAFade) {
  EnterScene("Test", kScene);
  Frames(1);
  // Only a release is pushed, with no press before it, and in lower case where the table above
  // uses capitals.
  Keyboard::Push("t", false);
  // 50 frames are about 0.83 s, inside the delay of one second; the 20 that follow bring it to
  // about 1.17 s.
  Frames(50);
  EXPECT_TRUE(Audio::Recording().empty());
  Frames(20);
  ASSERT_EQ(Played("AudioPlayer/Music"), std::vector<std::string>{"Menu_Music"});
  ASSERT_FALSE(Volumes("AudioPlayer/Music").empty());
  EXPECT_EQ(Volumes("AudioPlayer/Music").front(), 0.0f);
}
}  // namespace
