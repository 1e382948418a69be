#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace {
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint64_t Le64(const std::string& b, size_t at) {
  return static_cast<uint64_t>(Le32(b, at)) | (static_cast<uint64_t>(Le32(b, at + 4)) << 32);
}
bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}
}  // namespace

bool ReadWavInfo(const std::string& b, AudioClip& clip, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "is not a RIFF/WAVE file";
    return false;
  }
  int bits = 0;
  bool haveFormat = false;
  // Chunks are walked rather than assumed at fixed offsets: tools may add LIST or fact chunks.
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (b.compare(at, 4, "fmt ") == 0) {
      if (size < 16 || body + 16 > b.size()) break;
      if (Le16(b, body) != 1) {
        error = "is not PCM";
        return false;
      }
      clip.channels = Le16(b, body + 2);
      clip.frequency = static_cast<int>(Le32(b, body + 4));
      bits = Le16(b, body + 14);
      // The data branch divides by channels * (bits / 8) and by frequency, so none of these may be
      // zero.
      haveFormat = clip.channels > 0 && clip.frequency > 0 && bits > 0 && bits % 8 == 0;
    } else if (b.compare(at, 4, "data") == 0) {
      // The length cannot be worked out without the format, so a data chunk that comes first ends
      // the walk with the format error.
      if (!haveFormat) break;
      // A data chunk cut short by a damaged file counts only what is there.
      uint64_t bytes = std::min<uint64_t>(size, b.size() - body);
      // 44100 bytes of 16-bit mono are 22050 frames, which at 22050 Hz last 1 second.
      uint64_t frames = bytes / (static_cast<uint64_t>(clip.channels) * (bits / 8));
      clip.length = static_cast<float>(static_cast<double>(frames) / clip.frequency);
      return true;
    }
    // Chunks are padded to an even size: a body at 20 with size 5 puts the next header at 26, not
    // 25.
    at = body + size + (size & 1);
  }
  error = haveFormat ? "has no data chunk" : "has no usable format chunk";
  return false;
}

bool ReadOggInfo(const std::string& b, AudioClip& clip, std::string& error) {
  // The first page carries the Vorbis identification header (rate at byte 12 of the packet);
  // the granule position of the last page is the stream's length in samples.
  if (b.size() < 58 || b.compare(0, 4, "OggS") != 0) {
    error = "is not an Ogg stream";
    return false;
  }
  // Byte 26 counts the segment table entries that follow the 27-byte page header. With one entry
  // the packet starts at 28, its channel count is at 39 and its rate at 40.
  size_t segments = static_cast<unsigned char>(b[26]);
  size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0) {
    error = "is not Ogg Vorbis";
    return false;
  }
  clip.channels = static_cast<unsigned char>(b[packet + 11]);
  clip.frequency = static_cast<int>(Le32(b, packet + 12));
  if (clip.channels <= 0 || clip.frequency <= 0) {
    error = "has a bad Vorbis header";
    return false;
  }
  size_t last = b.rfind("OggS");
  // The granule position fills bytes 6 to 13 of the page, hence the 14.
  if (last == std::string::npos || last + 14 > b.size()) {
    error = "has no final page";
    return false;
  }
  uint64_t granule = Le64(b, last + 6);
  // 88200 samples at 44100 Hz give 2 seconds.
  clip.length = static_cast<float>(static_cast<double>(granule) / clip.frequency);
  return true;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& path, LoadContext& ctx) {
  // Two dots are refused anywhere in the path, so even "sounds/a..b.wav" fails.
  if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) {
    ctx.Fail("sound path \"" + path + "\" must stay inside the content folder");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes: "a.b.wav" becomes "a.b". Without a dot rfind gives npos, and
  // substr keeps the whole name.
  clip->name = file.substr(0, file.rfind('.'));
  std::string why;
  auto bytes = Storage::ReadText(Storage::ContentPath(path), &why);
  // Set in advance for an unknown extension; a reader that fails replaces it. The match is
  // case-sensitive, so ".WAV" ends up here.
  std::string error = bytes ? "is neither .wav nor .ogg" : "cannot be read (" + why + ")";
  bool ok = bytes && (EndsWith(path, ".wav")   ? ReadWavInfo(*bytes, *clip, error)
                      : EndsWith(path, ".ogg") ? ReadOggInfo(*bytes, *clip, error)
                                               : false);
  if (!ok) {
    // The asset database keeps the clip, so the file is reported once for the run.
    Log::Error((ctx.file.empty() ? "" : ctx.file + ": ") + "sound \"" + path + "\" " + error + "; it plays as silence");
    clip->silent = true;
    clip->length = 0;
  }
  return clip;
}
