// A clean engine with the silent backend recording every source call, and helpers to read the
// recording of one source.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/input/Keyboard.h"
#include "support/EngineFixture.h"

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Audio::Shutdown();
    Keyboard::Reset();
    Audio::StartRecording();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Audio::Shutdown();
    Keyboard::Reset();
  }

  static std::vector<AudioRecord> Calls(const std::string& source, AudioCall call) {
    std::vector<AudioRecord> out;
    for (auto& r : Audio::Recording())
      if (r.source == source && r.call == call) out.push_back(r);
    return out;
  }
  // Names of the clips a source was asked to play, in order.
  static std::vector<std::string> Played(const std::string& source) {
    std::vector<std::string> out;
    for (auto& r : Calls(source, AudioCall::Play)) out.push_back(r.clip);
    return out;
  }
  static std::vector<float> Volumes(const std::string& source) {
    std::vector<float> out;
    for (auto& r : Calls(source, AudioCall::Volume)) out.push_back(r.volume);
    return out;
  }
};
