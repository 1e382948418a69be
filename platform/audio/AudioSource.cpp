#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(AudioSource) {
  type.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::_volume)
      .Field("mixGain", &AudioSource::mixGain)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
  // After a backend change the old id may belong to another source's voice, so it is released only
  // while its generation is current.
  if (_voice >= 0 && _generation == Audio::BackendGeneration()) Audio::Backend().ReleaseVoice(_voice);
}

int AudioSource::Voice() {
  // A backend switch drops every voice of the old backend; take a fresh one.
  if (_voice < 0 || _generation != Audio::BackendGeneration()) {
    _voice = Audio::Backend().CreateVoice();
    _generation = Audio::BackendGeneration();
  }
  return _voice;
}

void AudioSource::Write(AudioCall call, const std::string& clipName) {
  if (!Audio::IsRecording()) return;
  std::string path = gameObject() ? gameObject()->Path() : std::string();
  Audio::Record({Time::frameCount(), path, call, clipName, _volume});
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Audio::Backend().SetVolume(Voice(), _volume * std::clamp(mixGain, 0.0f, 1.0f));
  Write(AudioCall::Volume, "");
}

void AudioSource::Play() {
  if (!clip) {
    Stop();
    return;
  }
  Audio::Backend().Play(Voice(), *clip, _volume * std::clamp(mixGain, 0.0f, 1.0f), loop);
  Write(AudioCall::Play, clip->name);
}

void AudioSource::Stop() {
  Audio::Backend().Stop(Voice());
  Write(AudioCall::Stop, "");
}

bool AudioSource::isPlaying() const {
  if (_voice < 0 || _generation != Audio::BackendGeneration()) return false;
  return Audio::Backend().IsPlaying(_voice);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

// A source of a disabled or destroyed object falls silent, as its object leaves the scene.
void AudioSource::OnDisable() {
  // Goes straight to the backend, so unlike Stop() it leaves no entry in the recording.
  if (_voice >= 0 && _generation == Audio::BackendGeneration()) Audio::Backend().Stop(_voice);
}
