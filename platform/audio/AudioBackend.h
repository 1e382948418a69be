// The interface every sound backend implements: voices (one per AudioSource) that play one clip
// at a time at a volume. Backends: AudioBackendSilent (no device; keeps the state) and
// AudioBackendSDLMixer (one SDL_mixer channel per voice).
#pragma once

struct AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;

  // A new voice id (>= 0); ids of released voices may be reused.
  virtual int CreateVoice() = 0;
  // Stops the voice and forgets it; unknown ids are ignored.
  virtual void ReleaseVoice(int voice) = 0;
  // Starts clip from its beginning, replacing whatever the voice played.
  virtual void Play(int voice, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  // volume in 0..1
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
};
