// Small JSON files of the player's own beside the progress files (hints, statistics): read whole
// from the data folder, written atomically through Storage like the progress files. A damaged
// file is never fatal: the caller starts afresh, and the first save replaces it. No other file
// of the data folder is touched.
#pragma once

#include <string>

#include "platform/assets/Fields.h"

namespace PlayerFile {
enum class Read { Missing, Damaged, Ok };

// "<data directory>/<name>".
std::string Path(const std::string& name);
// The file's JSON object in out. An empty, unparsable or unreadable file, or one holding no
// object, is Damaged, with a warning naming the file; out is then left empty.
Read Load(const std::string& name, ordered_json& out);
// Writes the object compactly; false (logged by Storage) when the disk refused it.
bool Save(const std::string& name, const ordered_json& value);
// The same, for saves no one waits on: the disk's slow end may finish behind the frames
// (Storage::WriteTextBehind); false when the disk refused it at once; a later failure is logged.
bool SaveBehind(const std::string& name, const ordered_json& value);
// The field as an int when it is a whole number from 0 up, else fallback.
int Count(const ordered_json& object, const char* field, int fallback = 0);
}  // namespace PlayerFile
