// WAV encoding and decoding, written byte by byte so the files are the same on every host.
#include "Wav.h"

#include <cmath>
#include <cstring>

namespace synth {
namespace {

// Low byte first, as WAV requires: 0x1234 is written as 34 12. Bits above the low 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The readers do no bounds checks; the caller must know that every byte they touch exists.
std::uint32_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return Get16(b, at) | Get16(b, at + 2) << 16;
}

bool TagIs(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::int16_t Quantise(float sample) {
  // Adding 0.5 before floor rounds to nearest. The limits are symmetric, so -1.0 gives -32767 and
  // -32768 is never produced.
  const double scaled = std::floor(static_cast<double>(sample) * 32767.0 + 0.5);
  if (scaled > 32767.0) return 32767;
  if (scaled < -32767.0) return -32767;
  return static_cast<std::int16_t>(scaled);
}

std::vector<std::uint8_t> EncodeWav(const Buffer& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);  // bytes per second
  Put16(out, 2);         // bytes per frame
  Put16(out, 16);        // bits per sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : samples) Put16(out, static_cast<std::uint16_t>(Quantise(s)));
  return out;
}

std::optional<WavData> DecodeWav(const std::vector<std::uint8_t>& bytes) {
  // The length test comes first, so the tag reads stay in range and the subtraction below cannot
  // wrap.
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return std::nullopt;
  // An exact match rejects both truncated files and trailing bytes.
  if (Get32(bytes, 4) != bytes.size() - 8) return std::nullopt;
  WavData wav;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = Get32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition ensures body is within the file, so subtracting here cannot wrap, whereas
    // adding a huge size to body might.
    if (size > bytes.size() - body) return std::nullopt;
    if (TagIs(bytes, at, "fmt ")) {
      if (size < 16 || Get16(bytes, body) != 1) return std::nullopt;
      wav.channels = static_cast<int>(Get16(bytes, body + 2));
      wav.sampleRate = static_cast<int>(Get32(bytes, body + 4));
      wav.bitsPerSample = static_cast<int>(Get16(bytes, body + 14));
      const std::uint32_t frame = Get16(bytes, body + 12);
      // The derived fields must agree with the basic ones: 16-bit stereo at 22050 Hz needs a frame
      // of 4 bytes and 88200 bytes per second.
      if (wav.bitsPerSample != 16 || wav.channels < 1 || frame != 2u * wav.channels ||
          Get32(bytes, body + 8) != frame * static_cast<std::uint32_t>(wav.sampleRate)) {
        return std::nullopt;
      }
      haveFormat = true;
    } else if (TagIs(bytes, at, "data")) {
      // The format must precede the data, and an odd size would leave half a sample.
      if (!haveFormat || size % 2 != 0) return std::nullopt;
      wav.samples.resize(size / 2);
      for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        wav.samples[i] = static_cast<std::int16_t>(Get16(bytes, body + 2 * i));
      }
      // The first data chunk ends the parse; chunks after it are not examined.
      return wav;
    }
    // Unknown chunks are skipped here too; one of 5 bytes advances by 6.
    at = body + size + (size & 1);  // chunks are padded to even length
  }
  return std::nullopt;
}

}  // namespace synth
