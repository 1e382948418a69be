/*
 * Splits each voice's state in two: _state decides the ids and what is still playing, while
 * _voices keeps, under the same ids, what a device needs to start the sound. Every call goes to
 * _state, and those that change a clip, loop or volume also update _voices. HandOver reads both to
 * rebuild the voices on the device.
 */
#include "platform/audio/AudioBackendOpening.h"

AudioBackendOpening::Voice* AudioBackendOpening::Find(int voice) {
  if (voice < 0 || voice >= static_cast<int>(_voices.size()) || !_voices[voice].used) return nullptr;
  return &_voices[voice];
}

int AudioBackendOpening::CreateVoice() {
  int voice = _state.CreateVoice();
  if (voice >= static_cast<int>(_voices.size())) _voices.resize(voice + 1);
  _voices[voice] = Voice{};
  _voices[voice].used = true;
  return voice;
}

void AudioBackendOpening::ReleaseVoice(int voice) {
  _state.ReleaseVoice(voice);
  if (Voice* v = Find(voice)) *v = Voice{};
}

void AudioBackendOpening::Play(int voice, const AudioClip& clip, float volume, bool loop) {
  _state.Play(voice, clip, volume, loop);
  if (Voice* v = Find(voice)) {
    // The clip is copied, so HandOver can start it later without relying on the caller's object.
    v->clip = clip;
    v->loop = loop;
    v->volume = volume;
  }
}

void AudioBackendOpening::Stop(int voice) { _state.Stop(voice); }

void AudioBackendOpening::SetVolume(int voice, float volume) {
  _state.SetVolume(voice, volume);
  if (Voice* v = Find(voice)) v->volume = volume;
}

bool AudioBackendOpening::IsPlaying(int voice) const { return _state.IsPlaying(voice); }

void AudioBackendOpening::HandOver(AudioBackend& device) const {
  // Ids are handed out lowest free first, so making one voice per slot and freeing the unused
  // slots leaves the device with exactly the ids the sources hold.
  for (size_t i = 0; i < _voices.size(); ++i) device.CreateVoice();
  for (size_t i = 0; i < _voices.size(); ++i) {
    const int id = static_cast<int>(i);
    const Voice& v = _voices[i];
    if (!v.used) {
      // With slots 0 and 2 in use, ids 0 to 2 are created and 1 is freed, so the next new voice
      // gets id 1 here as it would have from _state.
      device.ReleaseVoice(id);
      continue;
    }
    device.SetVolume(id, v.volume);
    if (_state.IsPlaying(id)) device.Play(id, v.clip, v.volume, v.loop);
  }
}
