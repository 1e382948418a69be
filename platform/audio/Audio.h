// The sound service: which backend plays the AudioSources, and a recording of what each source
// was asked to do, for tests. Silent by default, so tests and headless runs never open a device;
// a windowed run opens it in the background at start (Audio::OpenDeviceInBackground).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AudioBackend;

enum class AudioCall { Play, Stop, Volume };

struct AudioRecord {
  int64_t frame;       // Time::frameCount() when the call was made
  std::string source;  // object path of the AudioSource
  AudioCall call;
  std::string clip;  // clip name for Play ("" for none)
  float volume;      // the source's volume after the call
};

namespace Audio {
// true: open the sound device through SDL_mixer; when it cannot be opened, one warning is logged
// and the silent backend is used. false: the silent backend. Call before sources play: voices of
// the previous backend are dropped (sources get new ones on their next call).
// Returns whether a device is open. Waits for a background open first.
bool UseDevice(bool device);
// Opens the device through SDL_mixer on a worker thread, so a slow device (or a machine probing
// for one it does not have) does not hold up the first frame. The worker first calls first
// (when given): it waits there for any other SDL start-up still running, and when it returns
// false no device is opened (and nothing is logged). Meanwhile sources play on a silent
// stand-in that keeps their state. PollDevice, called once a frame on the main thread, switches
// to the device when it is open: voice ids stay the same, and what is still sounding then (the
// first scene's music) starts on the device. When no device opens, one warning is logged and
// the stand-in carries on as the silent backend would.
void OpenDeviceInBackground(std::function<bool()> first = {});
// True on the call that ends a background open (device or not); false otherwise.
bool PollDevice();
AudioBackend& Backend();
const char* BackendName();
// Bumped whenever the backend changes, so sources know their voice ids are stale.
uint32_t BackendGeneration();
// Closes the device and returns to the silent backend; stops and clears the recording.
void Shutdown();

// Recording is off by default (a long run would otherwise grow without end).
void StartRecording();
void StopRecording();
bool IsRecording();
const std::vector<AudioRecord>& Recording();
void ClearRecording();
void Record(AudioRecord record);

// Sounds the game asked for by name (its AudioType), noted only while request logging is on
// (automation scripts turn it on), so `expect sound` can check what a press asked for.
void LogRequests(bool on);
void NoteRequest(const std::string& name);
const std::vector<std::string>& Requests();
}  // namespace Audio
