#include "platform/audio/AudioBackendSDLMixer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

AudioBackendSDLMixer::~AudioBackendSDLMixer() { Close(); }

bool AudioBackendSDLMixer::Open(std::string& error) {
  if (_open) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    _ownsAudioSubsystem = true;
  }
  // Our sounds are 22050 Hz mono; the mixer converts each chunk once, on load.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _ownsAudioSubsystem = false;
    return false;
  }
  Mix_AllocateChannels(0);
  _open = true;
  return true;
}

void AudioBackendSDLMixer::Close() {
  if (!_open) return;
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : _chunks)
    if (chunk) Mix_FreeChunk(chunk);
  _chunks.clear();
  _used.clear();
  Mix_CloseAudio();
  if (_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _ownsAudioSubsystem = false;
  _open = false;
}

int AudioBackendSDLMixer::CreateVoice() {
  auto free = std::find(_used.begin(), _used.end(), false);
  int channel = static_cast<int>(free - _used.begin());
  if (free == _used.end()) {
    _used.push_back(true);
    Mix_AllocateChannels(static_cast<int>(_used.size()));
  } else {
    *free = true;
  }
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MIX_MAX_VOLUME);
  return channel;
}

void AudioBackendSDLMixer::ReleaseVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return;
  Mix_HaltChannel(voice);
  _used[voice] = false;
}

Mix_Chunk* AudioBackendSDLMixer::Chunk(const AudioClip& clip) {
  if (clip.silent) return nullptr;  // reported when it was loaded
  auto it = _chunks.find(clip.path);
  if (it != _chunks.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(Storage::ContentPath(clip.path).c_str());
  // One error per clip; a clip that cannot be decoded stays silent.
  if (!chunk) Log::Error("sound \"" + clip.path + "\" cannot be decoded: " + Mix_GetError());
  _chunks[clip.path] = chunk;
  return chunk;
}

void AudioBackendSDLMixer::Play(int voice, const AudioClip& clip, float volume, bool loop) {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return;
  SetVolume(voice, volume);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) {
    Mix_HaltChannel(voice);
    return;
  }
  Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
}

void AudioBackendSDLMixer::Stop(int voice) {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return;
  Mix_HaltChannel(voice);
}

void AudioBackendSDLMixer::SetVolume(int voice, float volume) {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return;
  Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool AudioBackendSDLMixer::IsPlaying(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(_used.size()) || !_used[voice]) return false;
  return Mix_Playing(voice) != 0;
}
