// Files of the game: the persistent data directory (progress, audio switches, preferences) and
// the read-only content directory. Every write is atomic: a temporary file in the same folder is
// written, flushed to disk and renamed over the old one, so a crash never leaves a cut-short file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Storage {
// $XDG_DATA_HOME/wordhunt, else ~/.local/share/wordhunt, unless set; created on first use.
std::string DataDirectory();
void SetDataDirectory(const std::string& dir);
// The authored content: as set (the command line's --content), else found by ContentLocation.
std::string ContentDirectory();
void SetContentDirectory(const std::string& dir);
// A path under the content directory.
std::string ContentPath(const std::string& relative);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadText(const std::string& path);
// False, with an error in the log, when the file could not be written; the old file then stays.
bool WriteTextAtomic(const std::string& path, const std::string& text);
bool Exists(const std::string& path);
bool Remove(const std::string& path);
// Regular files under dir whose names end in suffix, sorted, as paths relative to dir.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix, bool recursive);
}  // namespace Storage
