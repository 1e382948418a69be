// A sound clip: a WAV or OGG file of content/sounds, loaded through the asset database
// (Assets::Load<AudioClip>("sounds/Menu_Music.wav")) and shared for the whole run. Loading reads
// only the header (format and length); the sound backend decodes the file when it first plays it.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/Fields.h"

struct AudioClip {
  std::string name;   // file name without folder and extension: "Menu_Music"
  std::string path;   // content-relative: "sounds/Menu_Music.wav"
  float length = 0;   // seconds
  int frequency = 0;  // samples per second
  int channels = 0;
  // The file is missing or is no sound we play: the clip plays as silence of no length, so one
  // bad file never stops a scene.
  bool silent = false;

  // Fails (null, error in ctx) for a path outside content/. A file that cannot be read, or is
  // neither a PCM WAV nor an Ogg Vorbis stream, gives a silent clip and one error in the log.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& path, LoadContext& ctx);
};

// Reads format and length from the bytes of a file; false when they are not a sound we play.
bool ReadWavInfo(const std::string& bytes, AudioClip& clip, std::string& error);
bool ReadOggInfo(const std::string& bytes, AudioClip& clip, std::string& error);
