#include "platform/audio/Audio.h"

#include <memory>

#include "platform/audio/AudioBackendSDLMixer.h"
#include "platform/audio/AudioBackendSilent.h"
#include "platform/core/Log.h"

namespace {
struct State {
  std::unique_ptr<AudioBackend> backend = std::make_unique<AudioBackendSilent>();
  uint32_t generation = 1;
  bool recording = false;
  std::vector<AudioRecord> records;
};
State& S() {
  static State s;
  return s;
}
void Replace(std::unique_ptr<AudioBackend> backend) {
  S().backend = std::move(backend);
  ++S().generation;
}
}  // namespace

namespace Audio {
bool UseDevice(bool device) {
  if (!device) {
    if (std::string(S().backend->Name()) != "silent") Replace(std::make_unique<AudioBackendSilent>());
    return false;
  }
  if (std::string(S().backend->Name()) == "SDL_mixer") return true;
  auto mixer = std::make_unique<AudioBackendSDLMixer>();
  std::string error;
  if (!mixer->Open(error)) {
    Log::Warning("No sound device (" + error + "); the game runs silently");
    Replace(std::make_unique<AudioBackendSilent>());
    return false;
  }
  Replace(std::move(mixer));
  return true;
}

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
