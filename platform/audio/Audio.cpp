#include "platform/audio/Audio.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <SDL.h>

#include "platform/audio/AudioBackendOpening.h"
#include "platform/audio/AudioBackendSDLMixer.h"
#include "platform/audio/AudioBackendSilent.h"
#include "platform/core/Log.h"

namespace {
struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<AudioBackendSilent>();
  uint32_t generation = 1;
  bool recording = false;
  std::vector<AudioRecord> records;
  // A device being opened by a worker thread: its result is read once done is set.
  std::thread opener;
  std::atomic<bool> done{false};
  std::unique_ptr<AudioBackendSDLMixer> opened;
  std::string openError;
  bool skipped = false;  // the worker was told not to open the device
  ~State() {
    if (opener.joinable()) opener.join();
  }
};
State& S() {
  static State s;
  return s;
}
void Replace(std::unique_ptr<AudioBackend> backend) {
  S().backend = std::move(backend);
  ++S().generation;
}

// The device through SDL_mixer, or null with error saying why; the same on either thread.
std::unique_ptr<AudioBackendSDLMixer> OpenMixer(std::string& error) {
  auto mixer = std::make_unique<AudioBackendSDLMixer>();
  if (!mixer->Open(error)) return nullptr;
  return mixer;
}

void WarnNoDevice(const std::string& error) { Log::Warning("No sound device (" + error + "); the game runs silently"); }

// Ends a background open: the device takes over the stand-in's voices (ids unchanged, so no
// source notices the switch), or, when it did not open, the stand-in's state carries on silent.
// Waits for the worker when wait is set; otherwise does nothing until it is done.
bool FinishOpening(bool wait) {
  State& s = S();
  if (!s.opener.joinable()) return false;
  if (!wait && !s.done.load(std::memory_order_acquire)) return false;
  s.opener.join();
  std::unique_ptr<AudioBackendSDLMixer> mixer = std::move(s.opened);
  if (!mixer) {
    if (!s.skipped) WarnNoDevice(s.openError);
    return true;
  }
  if (auto* opening = dynamic_cast<AudioBackendOpening*>(s.backend.get())) {
    opening->HandOver(*mixer);
    s.backend = std::move(mixer);
  } else {
    Replace(std::move(mixer));
  }
  return true;
}
}  // namespace

namespace Audio {
bool UseDevice(bool device) {
  FinishOpening(true);
  if (!device) {
    if (std::string(S().backend->Name()) != "silent") Replace(std::make_unique<AudioBackendSilent>());
    return false;
  }
  if (std::string(S().backend->Name()) == "SDL_mixer") return true;
  std::string error;
  auto mixer = OpenMixer(error);
  if (!mixer) {
    WarnNoDevice(error);
    Replace(std::make_unique<AudioBackendSilent>());
    return false;
  }
  Replace(std::move(mixer));
  return true;
}

void OpenDeviceInBackground(std::function<bool()> first) {
  State& s = S();
  if (s.opener.joinable() || std::string(s.backend->Name()) == "SDL_mixer") return;
  Replace(std::make_unique<AudioBackendOpening>());
  s.done.store(false);
  s.opened.reset();
  s.openError.clear();
  s.skipped = false;
  // Only the worker touches the mixer until done is set. SDL starts one subsystem at a time:
  // once first has returned, the audio subsystem's start-up races no other.
  s.opener = std::thread([&s, first = std::move(first)] {
    if (first && !first()) {
      s.skipped = true;
      s.done.store(true, std::memory_order_release);
      return;
    }
    s.opened = OpenMixer(s.openError);
    SDL_TLSCleanup();  // SDL's per-thread data (its error text), freed only for threads it made
    s.done.store(true, std::memory_order_release);
  });
}

bool PollDevice() { return FinishOpening(false); }

AudioBackend& Backend() { return *S().backend; }
const char* BackendName() { return S().backend->Name(); }
uint32_t BackendGeneration() { return S().generation; }

void Shutdown() {
  UseDevice(false);
  S().recording = false;
  S().records.clear();
}

void StartRecording() { S().recording = true; }
void StopRecording() { S().recording = false; }
bool IsRecording() { return S().recording; }
const std::vector<AudioRecord>& Recording() { return S().records; }
void ClearRecording() { S().records.clear(); }

namespace {
bool g_logRequests = false;
std::vector<std::string> g_requests;
}  // namespace
void LogRequests(bool on) {
  g_logRequests = on;
  if (!on) g_requests.clear();
}
void NoteRequest(const std::string& name) {
  if (g_logRequests) g_requests.push_back(name);
}
const std::vector<std::string>& Requests() { return g_requests; }
void Record(AudioRecord record) {
  if (S().recording) S().records.push_back(std::move(record));
}
}  // namespace Audio
