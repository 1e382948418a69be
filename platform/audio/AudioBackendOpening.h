// The stand-in while the sound device opens on a worker thread (Audio::OpenDeviceInBackground).
// Implements: the whole voice state, as the silent backend keeps it, plus each voice's clip and
// loop, so that when the device comes up it can take over the same voice ids and start what is
// still sounding (a scene's music, asked for before the device was there). Produces no samples.
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioBackendSilent.h"
#include "platform/audio/AudioClip.h"

class AudioBackendOpening : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  int CreateVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

  // Gives a fresh device backend (one that has made no voice yet, so its ids run 0, 1, 2, ...)
  // the same voices at the same volumes, and starts there every clip that is still playing:
  // looping ones, and one-shots whose length has not yet run out (they start from their
  // beginning, a little late).
  void HandOver(AudioBackend& device) const;

 private:
  struct Voice {
    bool used = false;
    bool loop = false;
    float volume = 1;
    AudioClip clip;
  };
  Voice* Find(int voice);
  AudioBackendSilent _state;  // playing and the time each clip ends
  std::vector<Voice> _voices;
};
