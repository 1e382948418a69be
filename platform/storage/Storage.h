// Files of the game: the persistent data directory (progress, audio switches, preferences) and
// the read-only content directory. Every write is atomic: a temporary file in the same folder is
// written, flushed to disk and renamed over the old one, so a crash never leaves a cut-short file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Storage {
// Largest file a read takes, far above any real one: the longest piece of music is about 1 MiB,
// a scene a few dozen KiB. A board or settings file past it is damage, not content.
inline constexpr size_t kMaxContentBytes = size_t{16} << 20;
// Save files and preferences are a few hundred bytes.
inline constexpr size_t kMaxDataBytes = size_t{1} << 20;

// $XDG_DATA_HOME/wordhunt, else ~/.local/share/wordhunt, else ./wordhunt-data (with a warning
// naming it), unless set. Created on first use; a folder that cannot be created is reported once.
// The first use of a folder also removes temporary files that killed writers left behind.
std::string DataDirectory();
void SetDataDirectory(const std::string& dir);
// The authored content: as set (the command line's --content), else found by ContentLocation.
std::string ContentDirectory();
void SetContentDirectory(const std::string& dir);
// A path under the content directory.
std::string ContentPath(const std::string& relative);

// The whole regular file, or nothing when it is missing, is no regular file (a FIFO is never
// opened for a blocking read), is longer than maxBytes, or cannot be read; why (if given) then
// gets a short reason.
std::optional<std::string> ReadText(const std::string& path, std::string* why = nullptr,
                                    size_t maxBytes = kMaxContentBytes);
// False, with an error in the log, when the file could not be written; the old file then stays.
// Something at the path that is no regular file (a device, a FIFO, a folder) is never replaced.
// The text goes first to a new file of a name no one can predict, private to the user, created
// exclusively (nothing already at that name, a link least of all, is ever opened).
// With why given, the reason goes there instead of the log, for callers that report it themselves.
bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* why = nullptr);
// WriteTextAtomic with its slow end (flushing the file to disk, the rename, flushing the folder)
// left to a helper thread while write-behind is on (SetWriteBehind); the file is created and
// written at once, so what refuses a write early (a read-only or full disk, no folder, a fault
// set by SetWriteFault, something that is no regular file at the path) fails it at once, as
// WriteTextAtomic does. Writes to one path reach the disk in the order made: the newest wins.
// Until the write is in place, ReadText, Exists and Occupied see the text written, and
// WriteTextAtomic or Remove of the same path waits for it. A failure of the part left behind
// comes later on the main thread (DeliverWrites) to `late` with the reason, unless a newer write
// of the path was made since (its outcome is the one that matters); with no `late` it is logged.
// The old file then stays, as ever. With write-behind off, the same as WriteTextAtomic.
bool WriteTextBehind(const std::string& path, const std::string& text, std::string* why = nullptr,
                     std::function<void(const std::string& why)> late = {});
// Off by default (every write is whole before the call returns). Turning it off waits until
// every write left behind is in place and delivers their outcomes. Builds without threads
// (the browser's) always write at once.
void SetWriteBehind(bool on);
// Calls `late` for writes left behind that failed since the last call; the frame loop calls it
// once a frame, on the main thread.
void DeliverWrites();
// Waits until every write left behind is in place (or failed), then delivers their outcomes.
void FlushWrites();
// For tests of full and read-only disks: while set, every atomic write first asks it; an errno it
// returns fails that write as the disk would (nothing changes on disk), 0 lets the write go on.
// Root ignores file modes, so a read-only folder alone cannot stand in for one in the unit suite.
using WriteFault = std::function<int(const std::string& path)>;
void SetWriteFault(WriteFault fault);
// For tests of a disk that fails while a write finishes (its flush): asked just before each
// write's flush (on the helper thread for writes left behind); an errno it returns fails the write
// there, as a failing disk would: the temporary goes and the old file stays.
void SetFinishFault(WriteFault fault);
// A regular file is at the path.
bool Exists(const std::string& path);
// Anything at all is at the path (a file, folder, FIFO, device).
bool Occupied(const std::string& path);
// Removes "<name>.tmp-PID.NONCE" (and older "<name>.tmp-PID") files in dir whose writer process
// no longer runs; returns how many.
int RemoveStaleTemporaries(const std::string& dir);
bool Remove(const std::string& path);
// Regular files under dir whose names end in suffix, sorted, as paths relative to dir.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix, bool recursive);
// Called with the path after each file WriteTextAtomic has put in place and each file Remove has
// removed: the browser build copies the data folder into the browser's storage then
// (platform/storage/StorageWeb.cpp). None by default; an empty function removes it.
void SetChangedHook(std::function<void(const std::string& path)> hook);
}  // namespace Storage
