// Where in a JSON text the parser gave up, for faults the parser reports without a position (a
// number too large for a double, "1e400"): the byte offset and the key path of the value there.
// Depends on nlohmann-json alone, so the standalone content checker compiles it too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct JsonFaultPlace {
  size_t byte = 0;      // offset of the faulty token's end, as the parser counts (from 1)
  std::string keyPath;  // "Board[3].Row[2]", "timeInSeconds"; empty at the top level
};

// Parses the text once more without building it; nothing when it parses.
std::optional<JsonFaultPlace> FindJsonFault(std::string_view text);
