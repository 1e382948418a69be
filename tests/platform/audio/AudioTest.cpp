#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
class AudioPlatform : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Audio::Shutdown();
    Audio::StartRecording();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Audio::Shutdown();
  }
  AudioSource* Source(const char* clip, bool loop) {
    std::string text = std::string(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource",
        "fields": {"clip": ")") +
                       clip + R"(", "loop": )" + (loop ? "true" : "false") + "}}]}]}";
    EnterScene("Speaker", text);
    return SceneManager::activeScene().FindPath("Speaker")->GetComponent<AudioSource>();
  }
};

// Lowest byte first, as RIFF and Ogg store numbers, whatever the byte order of the machine: 22050
// is 0x5622 and gives the bytes 22 56 00 00.
std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string Le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
// Builds a whole WAV file of zero bytes around a 16-byte fmt chunk. Without the extra chunk the
// header takes 44 bytes, so Wav(1, 1, 22050, 16, 44100) is 44144 bytes long and lasts 44100 /
// (22050 * 2) = 1 s.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                bool extraChunk = false) {
  // The two derived fields are bytes per second and bytes per sample frame: 16-bit mono at 22050
  // Hz gives 44100 and 2.
  std::string fmt = Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
                    Le16(static_cast<uint16_t>(channels * bits / 8)) + Le16(bits);
  std::string body = "WAVEfmt " + Le32(16) + fmt;
  // The chunk states its size as 3, but RIFF pads odd chunks to an even length. A reader that
  // skips just 3 bytes would miss the start of "data".
  if (extraChunk) body += "LIST" + Le32(3) + "abc" + std::string(1, '\0');  // odd size, padded
  body += "data" + Le32(dataBytes) + std::string(dataBytes, '\0');
  // The RIFF size counts what follows it, so it leaves out its own four bytes and the "RIFF" tag.
  return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

// The name is the file name without folder or ending. The length is worked out from the data:
// 0x50f8 is 20728 bytes, which are 10364 samples, or about 0.47 s at 22050 Hz.
TEST_F(AudioPlatform, ClipFromContentHasNameAndLength) {
  auto clip = Assets::Load<AudioClip>("sounds/Menu_SFX.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "Menu_SFX");
  EXPECT_EQ(clip->frequency, 22050);
  EXPECT_EQ(clip->channels, 1);
  // The file's data chunk holds 0x50f8 bytes of 16-bit mono samples.
  EXPECT_FLOAT_EQ(clip->length, 0x50f8 / 2 / 22050.0f);
  EXPECT_EQ(Assets::Load<AudioClip>("sounds/Menu_SFX.wav"), clip) << "one instance per path";
}

TEST_F(AudioPlatform, WavHeadersReadOrRejected) {
  // The good rows vary channels, sample size and an extra chunk before the data: 88200 bytes at
  // 44100 * 4 bytes a second are 0.5 s, and 4000 bytes at 8000 a second are 0.5 s too. Of the bad
  // ones, format 3 holds float samples, "RIFX" is not the expected tag, and a cut at 36 bytes ends
  // the file right after the fmt chunk.
  struct Case {
    std::string bytes;
    bool ok;
    float length;
    std::string error;
  } cases[] = {
      {Wav(1, 1, 22050, 16, 44100), true, 1.0f, ""},
      {Wav(1, 2, 44100, 16, 44100 * 4 / 2), true, 0.5f, ""},
      {Wav(1, 1, 8000, 8, 4000, true), true, 0.5f, ""},
      {Wav(3, 1, 22050, 32, 100), false, 0, "is not PCM"},
      {"RIFX" + Wav(1, 1, 22050, 16, 10).substr(4), false, 0, "is not a RIFF/WAVE file"},
      {Wav(1, 1, 22050, 16, 0).substr(0, 36), false, 0, "has no data chunk"},
  };
  for (auto& c : cases) {
    AudioClip clip;
    std::string error;
    EXPECT_EQ(ReadWavInfo(c.bytes, clip, error), c.ok) << error;
    if (c.ok) EXPECT_FLOAT_EQ(clip.length, c.length);
    else EXPECT_EQ(error, c.error);
  }
}

TEST_F(AudioPlatform, WavCutShortCountsOnlyTheSamplesThere) {
  // The header goes on claiming 2000 bytes, 1 s at 1000 Hz, but 1000 remain. They hold 500
  // samples, so the length must come from the bytes present.
  std::string bytes = Wav(1, 1, 1000, 16, 2000);
  bytes.resize(bytes.size() - 1000);  // half the data chunk lost
  AudioClip clip;
  std::string error;
  ASSERT_TRUE(ReadWavInfo(bytes, clip, error));
  EXPECT_FLOAT_EQ(clip.length, 0.5f);
}

TEST_F(AudioPlatform, OggLengthFromTheLastPageGranule) {
  // First page: header, 1 segment of 30 bytes holding the Vorbis identification packet.
  std::string id =
      std::string(1, '\1') + "vorbis" + Le32(0) + std::string(1, '\2') + Le32(22050) + std::string(30 - 16, '\0');
  std::string first = "OggS" + std::string(1, '\0') + std::string(1, '\2') + std::string(8, '\0') +
                      std::string(12, '\0') + std::string(1, '\1') + std::string(1, '\x1e') + id;
  std::string last =
      "OggS" + std::string(1, '\0') + std::string(1, '\4') + Le32(44100) + Le32(0) + std::string(13, '\0');
  AudioClip clip;
  std::string error;
  ASSERT_TRUE(ReadOggInfo(first + std::string(40, 'x') + last, clip, error)) << error;
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.frequency, 22050);
  EXPECT_FLOAT_EQ(clip.length, 2.0f);
  EXPECT_FALSE(ReadOggInfo("OggS" + std::string(60, '\0'), clip, error));
  EXPECT_EQ(error, "is not Ogg Vorbis");
}

TEST_F(AudioPlatform, AMissingSoundPlaysAsSilenceAndAPathOutsideTheContentFails) {
  // One missing sound used to stop its whole scene from building.
  LoadContext ctx;
  auto missing = Assets::Load<AudioClip>("sounds/Missing.wav", ctx);
  ASSERT_NE(missing, nullptr) << ctx.error();
  EXPECT_FALSE(ctx.failed());
  EXPECT_TRUE(missing->silent);
  EXPECT_EQ(missing->length, 0);
  EXPECT_EQ(Assets::Load<AudioClip>("sounds/Missing.wav"), missing);
  ASSERT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
  EXPECT_TRUE(
      log.Contains("sound \"sounds/Missing.wav\" cannot be read (No such file or directory); it plays as silence"));
  LoadContext outside;
  EXPECT_EQ(Assets::Load<AudioClip>("../secret.wav", outside), nullptr);
  EXPECT_NE(outside.error().find("inside the content folder"), std::string::npos) << outside.error();
}

TEST_F(AudioPlatform, SilentOneShotStopsAfterItsLengthInGameTime) {
  AudioSource* source = Source("sounds/Menu_SFX_UIButtonPress.wav", false);
  ASSERT_NE(source, nullptr);
  float length = source->clip->length;
  // Makes sure that the clip spans at least three frames, so that there is a time at which it must
  // still be playing.
  ASSERT_GT(length, 0.05f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Rounds down: a clip of 0.47 s gives 28 frames, or 0.4667 s, when it still plays. The two
  // frames after that reach 0.5 s, past its end.
  int frames = static_cast<int>(length * 60);  // the last whole frame before the end
  Frames(frames);
  EXPECT_TRUE(source->isPlaying()) << "at " << frames << " frames of " << length << " s";
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlatform, SilentLoopPlaysUntilStopped) {
  AudioSource* source = Source("sounds/Menu_Music.wav", true);
  source->Play();
  // About three times the clip's length, so a source that ignored the loop flag would have stopped
  // long before.
  Frames(static_cast<int>(source->clip->length * 60) * 3);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPlatform, RecordingNotesCallsWithFramesAndVolume) {
  AudioSource* source = Source("sounds/Menu_SFX.wav", false);
  Frames(2);
  source->SetVolume(0.25f);
  source->Play();
  Frames(1);
  // The value recorded is the one after clamping, 1.0. Volumes run from 0 to 1.
  source->SetVolume(7);  // clamped
  source->Stop();
  const auto& r = Audio::Recording();
  // Stops the test on a different count, since the loop below uses the same index for both lists.
  // The clip name is noted for Play alone, and the volume is the one in force after the call.
  ASSERT_EQ(r.size(), 4u);
  struct Expected {
    int64_t frame;
    AudioCall call;
    std::string clip;
    float volume;
  } expected[] = {{2, AudioCall::Volume, "", 0.25f},
                  {2, AudioCall::Play, "Menu_SFX", 0.25f},
                  {3, AudioCall::Volume, "", 1.0f},
                  {3, AudioCall::Stop, "", 1.0f}};
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].frame, expected[i].frame) << i;
    EXPECT_EQ(r[i].call, expected[i].call) << i;
    EXPECT_EQ(r[i].clip, expected[i].clip) << i;
    EXPECT_FLOAT_EQ(r[i].volume, expected[i].volume) << i;
    EXPECT_EQ(r[i].source, "Speaker") << i;
  }
}

TEST_F(AudioPlatform, DisablingTheObjectSilencesItsSource) {
  AudioSource* source = Source("sounds/Menu_Music.wav", true);
  source->Play();
  // Takes effect within the call; no frame has to pass before the source reports that it is
  // silent.
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

// Sets an environment variable for one test and restores it.
class ScopedEnv {
 public:
  // Keeps the name as a bare pointer, so it must outlive the object, as a string literal does. The
  // old value is copied, because setenv may make the pointer from getenv invalid.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The comma puts both assignments under the if. _had is needed because an empty _old could
    // mean either an empty variable or none.
    if (const char* old = std::getenv(name)) _old = old, _had = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed rather than set to an empty string, which a
    // program reading it could tell apart.
    if (_had) setenv(_name, _old.c_str(), 1);
    else unsetenv(_name);
  }

 private:
  const char* _name;
  std::string _old;
  bool _had = false;
};

TEST_F(AudioPlatform, MissingDeviceWarnsOnceAndStaysSilent) {
  // Set before the device is opened, as SDL reads the variable when its audio starts.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_FALSE(Audio::UseDevice(true));
  EXPECT_STREQ(Audio::BackendName(), "silent");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  AudioSource* source = Source("sounds/Menu_Music.wav", true);
  source->Play();
  EXPECT_TRUE(source->isPlaying()) << "the game goes on with the silent state";
}

TEST_F(AudioPlatform, MixerChannelPlaysOnTheDummyDriver) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // The dummy driver needs no hardware, but an SDL build may lack it; the test is then skipped,
  // not failed.
  if (!Audio::UseDevice(true)) GTEST_SKIP() << "SDL_mixer cannot open the dummy driver here";
  EXPECT_STREQ(Audio::BackendName(), "SDL_mixer");
  AudioSource* source = Source("sounds/Menu_Music.wav", true);
  // Created after Source, which has just replaced the scene.
  AudioSource* other = GameObject::Create("Other")->AddComponent<AudioSource>();
  other->clip = Assets::Load<AudioClip>("sounds/Menu_SFX.wav");
  source->SetVolume(0.5f);
  source->Play();
  other->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(other->isPlaying()) << "each source has its own channel";
  // Stopping one source must leave the other playing, which would fail if the two shared a mixer
  // channel.
  other->Stop();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(other->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Polls as the frame loop does until the background open has ended (a few seconds at most).
bool WaitForDeviceOpen() {
  // At least 5000 waits of 1 ms. True means that the open has ended, not that a device was found,
  // so callers look at BackendName() for the outcome.
  for (int i = 0; i < 5000; ++i) {
    if (Audio::PollDevice()) return true;
    SDL_Delay(1);
  }
  return false;
}

TEST_F(AudioPlatform, MusicAskedForWhileTheDeviceOpensPlaysOnTheDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // Returns while the device is still opening. The calls below act on the silent state, which must
  // be carried over to the device when it comes up.
  Audio::OpenDeviceInBackground();
  AudioSource* music = Source("sounds/Menu_Music.wav", true);
  AudioSource* click = GameObject::Create("Click")->AddComponent<AudioSource>();
  click->clip = Assets::Load<AudioClip>("sounds/Menu_SFX.wav");
  AudioSource* gone = GameObject::Create("Gone")->AddComponent<AudioSource>();
  gone->clip = click->clip;
  music->SetVolume(0.5f);
  music->Play();
  click->Play();
  // Stopped before the device is there: the handover must go by the state at that moment and not
  // replay the calls made so far.
  click->Stop();
  gone->Play();
  // The destroyed source leaves a gap among the voices. The sources around it must still match
  // their own channels after the handover.
  GameObject::Destroy(gone->gameObject());
  Frames(1);  // its voice is freed: the device gets a free slot there
  ASSERT_TRUE(WaitForDeviceOpen());
  if (std::string(Audio::BackendName()) != "SDL_mixer") GTEST_SKIP() << "SDL_mixer cannot open the dummy driver here";
  EXPECT_TRUE(music->isPlaying()) << "the music started before the device came up plays on it";
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_FALSE(click->isPlaying()) << "a stopped sound is not started again";
  // The sources kept their voices: a stop reaches the device's channel.
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  // A source that was idle at the handover must still be able to start on the device.
  click->Play();
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioPlatform, BackgroundOpenWithoutADeviceWarnsOnceAndKeepsTheState) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Audio::OpenDeviceInBackground();
  AudioSource* music = Source("sounds/Menu_Music.wav", true);
  music->Play();
  // True although the open failed, since ending is all that it reports.
  ASSERT_TRUE(WaitForDeviceOpen());
  EXPECT_STREQ(Audio::BackendName(), "silent");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(music->isPlaying()) << "the game goes on with the silent state";
  // The end of the open is reported by one poll; later polls return false, so the frame loop
  // handles it once.
  EXPECT_FALSE(Audio::PollDevice()) << "the open ends once";
}

TEST_F(AudioPlatform, BackgroundOpenToldNotToGoAheadOpensNothingAndSaysNothing) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // The function given decides whether the device is opened. Its false must lead to an ended open
  // with no device, and the wait below would time out if that end were not reported.
  Audio::OpenDeviceInBackground([] { return false; });  // as when no window came up
  AudioSource* music = Source("sounds/Menu_Music.wav", true);
  music->Play();
  ASSERT_TRUE(WaitForDeviceOpen());
  EXPECT_STREQ(Audio::BackendName(), "silent");
  // Choosing not to open is no fault, so unlike a missing device it gives no warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_TRUE(music->isPlaying());
}
}  // namespace
