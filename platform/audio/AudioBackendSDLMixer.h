// The device backend: SDL2_mixer, one mixer channel per voice, the library loaded at the first
// Open (not linked). Implements open/close of the device, per-channel play (looping or once),
// halt, volume (0..64 from 0..1: half, for headroom) and the playing query; each clip is decoded
// once (WAV or OGG) and the chunk kept until Close. The summed stream goes through MixLimiter.
// Not implemented: streaming music (Mix_Music), panning, effects; all clips are loaded whole.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixLimiter.h"

struct Mix_Chunk;

class AudioBackendSDLMixer : public AudioBackend {
 public:
  ~AudioBackendSDLMixer() override;
  // Initialises SDL audio and opens the mixer; false (error text set) when no device opens.
  bool Open(std::string& error);
  void Close();

  const char* Name() const override { return "SDL_mixer"; }
  int CreateVoice() override;
  void ReleaseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;

 private:
  Mix_Chunk* Chunk(const AudioClip& clip);
  bool _open = false;
  bool _ownsAudioSubsystem = false;
  std::vector<bool> _used;                    // by channel number
  std::map<std::string, Mix_Chunk*> _chunks;  // by clip path; null marks a clip that failed
  MixLimiter _limiter;                        // touched by the audio thread while open
};
