// The WAV writer: header fields that agree with the data, exact sample encoding, and a reader
// that refuses inconsistent files.
#include "Wav.h"

#include <gtest/gtest.h>

#include <cstring>

namespace synth {
namespace {

// Bytes are promoted to int before shifting. The top one is cast to unsigned first, because a
// value of 0x80 or more shifted by 24 would not fit an int. Bytes 0x22 0x56 0 0 give 0x5622, which
// is 22050.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
// Compares exactly four bytes, so the literal's terminating null plays no part; at + 4 must not
// pass the end of b.
bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* t) { return std::memcmp(&b[at], t, 4) == 0; }

TEST(Wav, HeaderMatchesTheDataLength) {
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{22050}}) {
    Buffer samples(n);
    for (std::size_t i = 0; i < n; ++i) samples[i] = static_cast<float>(Sine(i / 50.0) * 0.7);
    const auto bytes = EncodeWav(samples, 22050);
    ASSERT_EQ(bytes.size(), 44 + 2 * n);
    EXPECT_TRUE(Tag(bytes, 0, "RIFF"));
    EXPECT_EQ(Le32(bytes, 4), 36 + 2 * n);
    EXPECT_TRUE(Tag(bytes, 8, "WAVE"));
    EXPECT_TRUE(Tag(bytes, 12, "fmt "));
    EXPECT_EQ(Le32(bytes, 16), 16u);
    EXPECT_EQ(Le16(bytes, 20), 1u);  // PCM
    EXPECT_EQ(Le16(bytes, 22), 1u);  // mono
    EXPECT_EQ(Le32(bytes, 24), 22050u);
    EXPECT_EQ(Le32(bytes, 28), 44100u);  // bytes per second
    EXPECT_EQ(Le16(bytes, 32), 2u);
    EXPECT_EQ(Le16(bytes, 34), 16u);
    EXPECT_TRUE(Tag(bytes, 36, "data"));
    EXPECT_EQ(Le32(bytes, 40), 2 * n);

    const auto wav = DecodeWav(bytes);
    ASSERT_TRUE(wav.has_value()) << n;
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->bitsPerSample, 16);
    ASSERT_EQ(wav->samples.size(), n);
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(wav->samples[i], Quantise(samples[i])) << i;
  }
}

TEST(Wav, SamplesAreRoundedAndClampedLittleEndian) {
  struct Case {
    float in;
    std::int16_t out;
  };
  const Case cases[] = {{0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767},   {1.5f, 32767},       {-7.0f, -32767},
                        {0.5f, 16384}, {-0.5f, -16383}, {1.0f / 32767, 1}, {-1.0f / 32767, -1}, {0.4f / 32767, 0}};
  Buffer in;
  for (const Case& c : cases) {
    EXPECT_EQ(Quantise(c.in), c.out) << c.in;
    in.push_back(c.in);
  }
  const auto bytes = EncodeWav(in);
  for (std::size_t i = 0; i < in.size(); ++i) {
    const auto raw = static_cast<std::uint16_t>(cases[i].out);
    EXPECT_EQ(bytes[44 + 2 * i], raw & 0xff) << i;
    EXPECT_EQ(bytes[45 + 2 * i], raw >> 8) << i;
  }
}

TEST(Wav, ReaderRefusesInconsistentFiles) {
  // Ten samples make 64 bytes, with a RIFF size of 56 and a data size of 20. Both fit in their
  // lowest byte, so the cases below can add 2 to that byte without a carry.
  const auto good = EncodeWav(Buffer(10, 0.25f));
  ASSERT_TRUE(DecodeWav(good).has_value());
  struct Case {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&);
  };
  const Case cases[] = {
      {"truncated data", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 4); }},
      {"RIFF size too big", [](std::vector<std::uint8_t>& b) { b[4] += 2; }},
      {"data size beyond the file", [](std::vector<std::uint8_t>& b) { b[40] += 2; }},
      {"not PCM", [](std::vector<std::uint8_t>& b) { b[20] = 3; }},
      {"8-bit", [](std::vector<std::uint8_t>& b) { b[34] = 8; }},
      {"wrong byte rate", [](std::vector<std::uint8_t>& b) { b[28] ^= 1; }},
      {"not WAVE", [](std::vector<std::uint8_t>& b) { b[8] = 'X'; }},
      {"only a header start", [](std::vector<std::uint8_t>& b) { b.resize(8); }},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so a refusal can only come from that one change.
    auto bytes = good;
    c.damage(bytes);
    EXPECT_FALSE(DecodeWav(bytes).has_value()) << c.what;
  }
}

TEST(Wav, ReaderSkipsUnknownChunks) {
  auto bytes = EncodeWav(Buffer{0.5f, -0.5f});
  // Insert a 3-byte "LIST" chunk (padded to 4) between fmt and data.
  const std::vector<std::uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is where the fmt chunk ends: 12 bytes of RIFF header, 8 of chunk header and 16 of
  // body. The chunk's size field says 3 without the padding byte, so a reader that ignored the
  // padding would look for the next tag one byte early.
  bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
  // The RIFF size must grow with the file or the reader would refuse it; 40 + 12 = 52 still fits
  // in one byte.
  bytes[4] += static_cast<std::uint8_t>(extra.size());
  const auto wav = DecodeWav(bytes);
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{16384, -16383}));
}

}  // namespace
}  // namespace synth
