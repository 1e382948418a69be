#include "platform/audio/AudioBackendSDLMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"
#include "platform/storage/Storage.h"

namespace {
// SDL_mixer and the decoders it pulls in (some twenty libraries) are loaded when the device is
// opened, on the thread that opens it, rather than with the program: they are not needed for the
// first frame, and loading them would delay it.
struct MixerLibrary {
  bool loaded = false;
  std::string error;
  int (*OpenAudio)(int, Uint16, int, int) = nullptr;
  int (*AllocateChannels)(int) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*HaltChannel)(int) = nullptr;
  void (*FreeChunk)(Mix_Chunk*) = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
  int (*Volume)(int, int) = nullptr;
  int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
  int (*Playing)(int) = nullptr;
  void (*SetPostMix)(void (*)(void*, Uint8*, int), void*) = nullptr;
};

const MixerLibrary& Mixer() {
  static const MixerLibrary library = [] {
    MixerLibrary m;
    SharedLibrary lib("libSDL2_mixer-2.0.so.0");
    lib.Find(m.OpenAudio, "Mix_OpenAudio");
    lib.Find(m.AllocateChannels, "Mix_AllocateChannels");
    lib.Find(m.CloseAudio, "Mix_CloseAudio");
    lib.Find(m.HaltChannel, "Mix_HaltChannel");
    lib.Find(m.FreeChunk, "Mix_FreeChunk");
    lib.Find(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    lib.Find(m.Volume, "Mix_Volume");
    lib.Find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    lib.Find(m.Playing, "Mix_Playing");
    lib.Find(m.SetPostMix, "Mix_SetPostMix");
    m.loaded = lib.loaded();
    m.error = lib.error();
    return m;
  }();
  return library;
}
}  // namespace

AudioBackendSDLMixer::~AudioBackendSDLMixer() { Close(); }

bool AudioBackendSDLMixer::Open(std::string& error) {
  if (_open) return true;
  if (!Mixer().loaded) {
    error = Mixer().error;
    return false;
  }
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    _ownsAudioSubsystem = true;
  }
  // Our sounds are 22050 Hz mono; the mixer converts each chunk once, on load.
  if (Mixer().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsAudioSubsystem = false;
    return false;
  }
  Mixer().AllocateChannels(0);
  // Runs on the audio thread, on the summed stream, which is 16-bit stereo as opened above.
  _limiter = MixLimiter(44100);
  Mixer().SetPostMix(
      [](void* self, Uint8* stream, int bytes) {
        static_cast<MixLimiter*>(self)->Process(reinterpret_cast<int16_t*>(stream),
                                                static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
      },
      &_limiter);
  _open = true;
  return true;
}

void AudioBackendSDLMixer::Close() {
  if (!_open) return;
  Mixer().HaltChannel(-1);
  for (auto& [path, chunk] : _chunks)
    if (chunk) Mixer().FreeChunk(chunk);
  _chunks.clear();
  _used.clear();
  Mixer().SetPostMix(nullptr, nullptr);
  Mixer().CloseAudio();
  if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _ownsAudioSubsystem = false;
  _open = false;
}

int AudioBackendSDLMixer::CreateVoice() {
  auto free = std::find(_used.begin(), _used.end(), false);
  int channel = static_cast<int>(free - _used.begin());
  if (free == _used.end()) {
    _used.push_back(true);
    Mixer().AllocateChannels(static_cast<int>(_used.size()));
  } else {
    *free = true;
  }
  Mixer().HaltChannel(channel);
  Mixer().Volume(channel, static_cast<int>(kVoiceHeadroom * MIX_MAX_VOLUME));
  return channel;
}

void AudioBackendSDLMixer::ReleaseVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return;
  Mixer().HaltChannel(voice);
  _used[voice] = false;
}

Mix_Chunk* AudioBackendSDLMixer::Chunk(const AudioClip& clip) {
  if (clip.silent) return nullptr;  // reported when it was loaded
  auto it = _chunks.find(clip.path);
  if (it != _chunks.end()) return it->second;
  // The final 1 hands the file handle to the mixer, which closes it.
  Mix_Chunk* chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(Storage::ContentPath(clip.path).c_str(), "rb"), 1);
  // One error per clip; a clip that cannot be decoded stays silent.
  if (!chunk) Log::Error("sound \"" + clip.path + "\" cannot be decoded: " + Mix_GetError());
  // Stored even when null, so the next Play neither decodes nor logs again.
  _chunks[clip.path] = chunk;
  return chunk;
}

void AudioBackendSDLMixer::Play(int voice, const AudioClip& clip, float volume, bool loop) {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return;
  // Set before the start, so the first samples already have the right volume.
  SetVolume(voice, volume);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) {
    // There is nothing to start, but the voice's previous sound must still be cut.
    Mixer().HaltChannel(voice);
    return;
  }
  // Loop count -1 repeats without end and 0 plays once; the last -1 sets no time limit.
  Mixer().PlayChannelTimed(voice, chunk, loop ? -1 : 0, -1);
}

void AudioBackendSDLMixer::Stop(int voice) {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return;
  Mixer().HaltChannel(voice);
}

void AudioBackendSDLMixer::SetVolume(int voice, float volume) {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return;
  Mixer().Volume(voice,
                 static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kVoiceHeadroom * MIX_MAX_VOLUME)));
}

bool AudioBackendSDLMixer::IsPlaying(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return false;
  return Mixer().Playing(voice) != 0;
}
