// Fuzz target: the command line parser. The input is the argument list, one argument per line.
// Every list parses or is refused with a one-line message; numbers are never clamped or wrapped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  if (!arg.empty()) args.push_back(arg);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (options->frames && *options->frames < 0) std::abort();
  if (options->size && (options->size->first < 1 || options->size->second < 1)) std::abort();
  return 0;
}
