// 16-bit PCM mono WAV files: encoding a float buffer and reading one back (for checks and tests).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Dsp.h"

namespace synth {

// Float to 16-bit: scaled by 32767, rounded to nearest, values beyond ±1 clamped.
std::int16_t Quantise(float sample);

// A canonical 44-byte RIFF header (fmt chunk of 16 bytes, then the data chunk), little-endian.
std::vector<std::uint8_t> EncodeWav(const Buffer& samples, int sampleRate = kSampleRate);

struct WavData {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;
};

// Reads what EncodeWav writes, walking the chunks so unknown chunks are skipped. Returns nothing
// for anything that is not consistent 16-bit PCM: wrong tags, sizes that disagree with the bytes
// present, a RIFF size that does not match the file, or a data chunk of odd length.
std::optional<WavData> DecodeWav(const std::vector<std::uint8_t>& bytes);

}  // namespace synth
