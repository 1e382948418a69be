// A sound clip: a WAV or OGG file of content/sounds, loaded through the asset database
// (Assets::Load<AudioClip>("sounds/Menu_Music.wav")) and shared for the whole run. Loading reads
// only the header (format and length); the sound backend decodes the file when it first plays it.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/Fields.h"

struct AudioClip {
  std::string name;    // file name without folder and extension: "Menu_Music"
  std::string path;    // content-relative: "sounds/Menu_Music.wav"
  float length = 0;    // seconds
  int frequency = 0;   // samples per second
  int channels = 0;

  // Fails (null, error in ctx) for a path outside content/, an unreadable file, or one that is
  // neither a PCM WAV nor an Ogg Vorbis stream.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& path, LoadContext& ctx);
};

// Reads format and length from the bytes of a file; false when they are not a sound we play.
bool ReadWavInfo(const std::string& bytes, AudioClip& clip, std::string& error);
bool ReadOggInfo(const std::string& bytes, AudioClip& clip, std::string& error);
