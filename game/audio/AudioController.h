// The one audio controller: the scene gives it tracks (a sound source and the sounds that may
// play on it); callers ask for a sound by AudioType to start, stop or restart, with or without a
// 1 s fade, after a delay. Each request becomes a job run as a timed sequence, at most one job per
// source: a new request for a source removes the job still waiting or fading on it. Screens go
// through AudioPlayer, not through this class.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/AudioType.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

struct AudioObject {
  AudioType type = AudioType::None;
  std::shared_ptr<AudioClip> clip;
  static void Fields(RecordBuilder<AudioObject>& r);
};

struct AudioTrack {
  AudioSource* source = nullptr;
  std::vector<AudioObject> audio;
  static void Fields(RecordBuilder<AudioTrack>& r);
};

class AudioController : public Component {
  WH_COMPONENT(AudioController)
 public:
  enum class AudioAction { START = 0, STOP = 1, RESTART = 2 };

  struct AudioJob {
    AudioAction action;
    AudioType type;
    bool fade;
    float delay;  // seconds of game time
    AudioJob(AudioAction _action, AudioType _type, bool _fade, float _delay)
        : action(_action), type(_type), fade(_fade), delay(_delay) {}
  };

  // The controller that registered the tracks; null when none lives. A second controller stays
  // inert and never takes this over.
  static AudioController* instance;

  bool debug = false;
  std::vector<AudioTrack> tracks;

  // A type no track lists gets a debug warning and nothing else.
  void PlayAudio(AudioType _type, bool _fade = false, float _delay = 0.0f);
  void StopAudio(AudioType _type, bool _fade = false, float _delay = 0.0f);
  void RestartAudio(AudioType _type, bool _fade = false, float _delay = 0.0f);

  // For tests and tools: whether a job for the type is waiting or fading.
  bool HasJob(AudioType type) const { return m_JobTable.count(type) != 0; }
  bool configured() const { return _configured; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Configure();
  void GenerateAudioTable();
  void AddJob(AudioJob _job);
  void RemoveConflictingJobs(AudioType _type);
  void RemoveJob(AudioType _type);
  Sequence RunAudioJob(AudioJob _job);
  std::shared_ptr<AudioClip> GetAudioClipFromAudioTrack(AudioType _type, const AudioTrack& _track) const;
  void LogWarning(const std::string& _msg) const;

  // Tracks are copied here on creation; sources are held by handle so that a source destroyed
  // with its object ends the jobs on it quietly instead of dangling.
  struct TrackEntry {
    AudioTrack track;
    Handle<AudioSource> source;
  };
  std::map<AudioType, TrackEntry> m_AudioTable;
  std::map<AudioType, SequenceHandle> m_JobTable;
  bool _configured = false;
};
