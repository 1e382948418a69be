// Where the authored content is found, one rule for the game, its tests and the authoring tools:
//   1. the directory named on the command line (--content DIR), taken as it is;
//   2. share/wordhunt beside the program's bin/ folder (<prefix>/bin/wordhunt finds
//      <prefix>/share/wordhunt), so an installed or unpacked copy runs from anywhere;
//   3. the source tree's content/ folder the program was built from.
// Plain C++ and the standard library only, so a tool can compile this file on its own.
#pragma once

#include <string>

namespace ContentLocation {
// A directory holds content when it has the build settings file, which every game run reads.
bool HoldsContent(const std::string& dir);
// The content directory by the rule above. given: the command line's directory, empty when none.
// executable: the running program's path (ExecutablePath()). sourceTree: the built-in fallback.
// The given directory wins even when it holds no content (the caller reports that); of the other
// two the first that holds content is chosen, else the source tree's path is returned anyway so
// that the error names a real place.
std::string Find(const std::string& given, const std::string& executable, const std::string& sourceTree);
// The same with this build's source tree (WORDHUNT_CONTENT_DIR) as the last resort.
std::string Find(const std::string& given, const std::string& executable);
// The running program's own path (/proc/self/exe on Linux); empty when it cannot be read.
std::string ExecutablePath();
}  // namespace ContentLocation
