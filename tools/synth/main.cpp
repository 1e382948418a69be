// wordhunt-synth: writes every game sound as <name>.wav into the folder given, and with --report
// prints each sound's length and levels.
//   wordhunt-synth [--report] <folder>     render, write, optionally report
//   wordhunt-synth --report                report only, nothing written
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Dsp.h"
#include "Sounds.h"
#include "Wav.h"

namespace {

// The guard returns minus infinity for a silent sound, and for a negative level it avoids the NaN
// that log10 would give. Half of full scale, 0.5, comes out as about -6.02.
double ToDb(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -INFINITY; }

// An open that fails leaves the stream in a failed state, so the write does nothing and the result
// is false.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Status 2 marks bad arguments, while main returns 1 when a folder or file cannot be written.
int Usage() {
  std::fprintf(stderr, "usage: wordhunt-synth [--report] <output folder>\n       wordhunt-synth --report\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool report = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    // The flag may stand before or after the folder. A second folder, an empty argument or any
    // other word starting with '-' ends in the usage text, so a folder named -x has to be given as
    // ./-x.
    const std::string_view arg = argv[i];
    if (arg == "--report") {
      report = true;
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      return Usage();
    }
  }
  if (folder.empty() && !report) return Usage();

  if (!folder.empty()) {
    std::error_code ec;
    // A folder that already exists is no error, though the call then returns false; hence the test
    // of ec and not of the result.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      std::fprintf(stderr, "wordhunt-synth: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
      return 1;
    }
  }
  if (report) {
    std::printf("%-28s %9s %10s %9s %8s\n", "sound", "seconds", "peak dBFS", "RMS dBFS", "kB");
  }
  std::size_t totalBytes = 0;
  for (const synth::Sound& sound : synth::Sounds()) {
    const synth::Buffer samples = sound.make();
    const std::vector<std::uint8_t> bytes = synth::EncodeWav(samples);
    totalBytes += bytes.size();
    if (!folder.empty()) {
      const auto path = std::filesystem::path(folder) / (std::string(sound.name) + ".wav");
      // The first failure ends the run, and files written before it stay in the folder.
      if (!WriteFile(path, bytes)) {
        std::fprintf(stderr, "wordhunt-synth: cannot write %s\n", path.c_str());
        return 1;
      }
    }
    if (report) {
      // The precision taken from the name's size bounds the read, so the name needs no terminating
      // null. Peak and RMS are measured on the float samples, before they are rounded to 16 bits.
      std::printf("%-28.*s %9.3f %10.2f %9.2f %8.1f%s\n", static_cast<int>(sound.name.size()), sound.name.data(),
                  static_cast<double>(samples.size()) / synth::kSampleRate, ToDb(synth::Peak(samples)),
                  ToDb(synth::Rms(samples)), bytes.size() / 1024.0, sound.loops ? "  (loop)" : "");
    }
  }
  if (report) std::printf("%-28s %9s %10s %9s %8.1f\n", "total", "", "", "", totalBytes / 1024.0);
  return 0;
}
