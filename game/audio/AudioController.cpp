#include "game/audio/AudioController.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

AudioController* AudioController::instance = nullptr;

void AudioObject::Fields(RecordBuilder<AudioObject>& r) {
  r.Field("type", &AudioObject::type).Field("clip", &AudioObject::clip);
}

void AudioTrack::Fields(RecordBuilder<AudioTrack>& r) {
  r.Field("source", &AudioTrack::source).Field("audio", &AudioTrack::audio);
}

WH_REGISTER_COMPONENT(AudioController) {
  type.Field("debug", &AudioController::debug).Field("tracks", &AudioController::tracks);
}

void AudioController::Awake() {
  // A second controller stays in its scene and does nothing at all.
  if (instance) return;
  Configure();
}

void AudioController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AudioController::Configure() {
  instance = this;
  m_AudioTable.clear();
  m_JobTable.clear();
  _configured = true;
  GenerateAudioTable();
}

void AudioController::GenerateAudioTable() {
  for (const AudioTrack& track : tracks)
    for (const AudioObject& obj : track.audio) {
      if (m_AudioTable.count(obj.type)) {
        LogWarning("You are trying to register audio [" + AudioTypeName(obj.type) +
                   "] that has already been registered");
        continue;
      }
      m_AudioTable[obj.type] = TrackEntry{track, Handle<AudioSource>(track.source)};
    }
}

void AudioController::PlayAudio(AudioType _type, bool _fade, float _delay) {
  Audio::NoteRequest(AudioTypeName(_type));
  AddJob(AudioJob(AudioAction::START, _type, _fade, _delay));
}

void AudioController::StopAudio(AudioType _type, bool _fade, float _delay) {
  AddJob(AudioJob(AudioAction::STOP, _type, _fade, _delay));
}

void AudioController::RestartAudio(AudioType _type, bool _fade, float _delay) {
  AddJob(AudioJob(AudioAction::RESTART, _type, _fade, _delay));
}

void AudioController::AddJob(AudioJob _job) {
  if (!_configured) return;
  if (!m_AudioTable.count(_job.type)) {
    LogWarning("You are trying to use audio [" + AudioTypeName(_job.type) + "] that no track lists");
    return;
  }
  RemoveConflictingJobs(_job.type);
  // The sequence waits at its delay before it touches anything, so entering it after the start
  // is the same as before.
  SequenceHandle job = StartCoroutine(RunAudioJob(_job));
  if (job) m_JobTable[_job.type] = job;
}

void AudioController::RemoveConflictingJobs(AudioType _type) {
  if (m_JobTable.count(_type)) RemoveJob(_type);
  uint64_t source = m_AudioTable.at(_type).source.id();
  AudioType conflict = AudioType::None;
  for (auto& [type, job] : m_JobTable)
    if (m_AudioTable.at(type).source.id() == source) conflict = type;
  if (conflict != AudioType::None) RemoveJob(conflict);
}

void AudioController::RemoveJob(AudioType _type) {
  auto it = m_JobTable.find(_type);
  if (it == m_JobTable.end()) {
    LogWarning("You are trying to stop [" + AudioTypeName(_type) + "] that is not running");
    return;
  }
  // The source is left as it is: a sound plays on, a fade halts at the volume it reached.
  StopCoroutine(it->second);
  m_JobTable.erase(it);
}

Sequence AudioController::RunAudioJob(AudioJob _job) {
  co_await WaitForSeconds{_job.delay};

  // The table never changes after creation, so the entry outlives this sequence.
  const TrackEntry& entry = m_AudioTable.at(_job.type);
  if (AudioSource* source = entry.source.Get()) {
    source->clip = GetAudioClipFromAudioTrack(_job.type, entry.track);
    switch (_job.action) {
      case AudioAction::START: source->Play(); break;
      case AudioAction::RESTART:
        source->Stop();
        source->Play();
        break;
      case AudioAction::STOP:
        if (!_job.fade) source->Stop();
        break;
    }
  }

  if (_job.fade) {
    float initial = _job.action == AudioAction::STOP ? 1.0f : 0.0f;
    float target = initial == 0.0f ? 1.0f : 0.0f;
    float duration = 1.0f;
    float timer = 0.0f;
    // No assignment after the loop: the volume stays at the last pass's value, which is the
    // target only when a pass lands exactly on the duration.
    while (timer <= duration) {
      if (AudioSource* source = entry.source.Get())
        source->SetVolume(initial + std::clamp(timer / duration, 0.0f, 1.0f) * (target - initial));
      timer += Time::deltaTime();
      co_await NextFrame{};
    }
    if (_job.action == AudioAction::STOP)
      if (AudioSource* source = entry.source.Get()) source->Stop();
  }

  m_JobTable.erase(_job.type);
  co_await NextFrame{};
}

std::shared_ptr<AudioClip> AudioController::GetAudioClipFromAudioTrack(AudioType _type,
                                                                       const AudioTrack& _track) const {
  for (const AudioObject& obj : _track.audio)
    if (obj.type == _type) return obj.clip;
  return nullptr;
}

void AudioController::LogWarning(const std::string& _msg) const {
  if (!debug) return;
  Log::Warning("[Audio Controller]: " + _msg);
}
