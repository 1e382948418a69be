/*
 * Imitates playback with a clock. Play notes the start time and the clip's length, and IsPlaying
 * compares them with the current time when asked, so nothing needs updating each frame. Ids are
 * indexes into _voices, whose slots are reused but not removed.
 */
#include "platform/audio/AudioBackendSilent.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

AudioBackendSilent::Voice* AudioBackendSilent::Find(int voice) {
  if (voice < 0 || voice >= static_cast<int>(_voices.size()) || !_voices[voice].used) return nullptr;
  return &_voices[voice];
}

int AudioBackendSilent::CreateVoice() {
  // The lowest free slot goes first; AudioBackendOpening::HandOver depends on this order to get
  // the same ids on the device.
  for (size_t i = 0; i < _voices.size(); ++i)
    if (!_voices[i].used) {
      _voices[i] = Voice{};
      _voices[i].used = true;
      return static_cast<int>(i);
    }
  _voices.push_back(Voice{});
  _voices.back().used = true;
  return static_cast<int>(_voices.size() - 1);
}

void AudioBackendSilent::ReleaseVoice(int voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

void AudioBackendSilent::Play(int voice, const AudioClip& clip, float volume, bool loop) {
  Voice* v = Find(voice);
  if (!v) return;
  v->playing = true;
  v->loop = loop;
  v->volume = volume;
  v->length = clip.length;
  v->startTime = Time::time();
}

void AudioBackendSilent::Stop(int voice) {
  if (Voice* v = Find(voice)) v->playing = false;
}

void AudioBackendSilent::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

bool AudioBackendSilent::IsPlaying(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(_voices.size())) return false;
  const Voice& v = _voices[voice];
  if (!v.used || !v.playing) return false;
  // A 2 second clip started at time 10 still plays at 11.9 and has ended at 12; one of length 0
  // ends at once.
  return v.loop || Time::time() - v.startTime < v.length;
}
