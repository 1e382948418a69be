/*
 * Finds the data and content folders and reads, writes, lists and removes files in them. Both
 * folder names are cached in globals, filled on first use unless a setter came first.
 * DataDirectory also prepares each newly chosen folder, clearing temporaries whose writers are
 * gone. That clean-up depends on WriteTextAtomic putting the process ID in its temporary names,
 * which TemporaryOwner reads back. Failures come back as return values, some with a log entry, and
 * the globals have no lock.
 */
#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/ContentLocation.h"

namespace fs = std::filesystem;

namespace {
// Empty means not chosen yet; setting an empty string therefore brings the default back on the
// next use.
std::string g_dataDir;
std::string g_contentDir;
// The folder whose first use has been seen to (stale temporaries removed, failure reported).
std::string g_preparedDir;

constexpr const char* kTemporaryMark = ".tmp-";

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wordhunt";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wordhunt";
  std::error_code ec;
  fs::path here = fs::absolute("wordhunt-data", ec);
  // If the absolute path cannot be had, the relative name still works but follows the current
  // directory.
  std::string dir = ec ? "wordhunt-data" : here.string();
  Log::Warning("Neither XDG_DATA_HOME nor HOME is set; progress is kept in " + dir + " (use --data-dir to choose)");
  return dir;
}

// The PID of a temporary file of ours ("<name>.tmp-PID"), or 0 when the name is not one.
pid_t TemporaryOwner(const std::string& name) {
  // The last mark counts, so a name that itself contains the mark still gives the right PID:
  // "a.tmp-b.tmp-42" gives 42.
  size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return 0;
  std::string digits = name.substr(mark + std::strlen(kTemporaryMark));
  // Nine digits at most keep the number within a 32-bit pid_t (999999999 is below 2147483647) and
  // keep stol from throwing.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// One write may take only part of the text, so the loop moves on by what was accepted. A signal
// before any byte was written is retried, and a result of zero counts as failure, so the loop
// cannot spin without progress.
bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

namespace Storage {
std::string DataDirectory() {
  if (g_dataDir.empty()) g_dataDir = DefaultDataDir();
  std::error_code ec;
  // Runs on every call, so a folder deleted during the run is made again.
  fs::create_directories(g_dataDir, ec);
  if (g_preparedDir == g_dataDir) return g_dataDir;
  // Set before the outcome is known, so a folder that fails is reported once and not at every
  // call.
  g_preparedDir = g_dataDir;
  if (ec || !fs::is_directory(g_dataDir, ec)) {
    Log::Error("Cannot create the data folder " + g_dataDir + ": " +
               (ec ? ec.message() : std::string("something else is in the way")) +
               "; progress and settings will not be saved (use --data-dir to choose another)");
    return g_dataDir;
  }
  RemoveStaleTemporaries(g_dataDir);
  return g_dataDir;
}

void SetDataDirectory(const std::string& dir) { g_dataDir = dir; }

std::string ContentDirectory() {
  // The search result is kept; an empty result is not, so the next call searches again.
  if (g_contentDir.empty()) g_contentDir = ContentLocation::Find("", ContentLocation::ExecutablePath());
  return g_contentDir;
}

void SetContentDirectory(const std::string& dir) { g_contentDir = dir; }
std::string ContentPath(const std::string& relative) { return ContentDirectory() + "/" + relative; }

std::optional<std::string> ReadText(const std::string& path, std::string* why, size_t maxBytes) {
  auto fail = [why](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Non-blocking, so that opening a FIFO does not wait for a writer; regular files ignore it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st;
  // Asks about the open descriptor, not the path, so the checks hold for the very file that is
  // read even if the path is replaced meanwhile. A folder can be opened read-only and is turned
  // away by the next test.
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  // The limit is inclusive: a file of exactly maxBytes is accepted.
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(tooLarge);
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    // Only a zero read ends the loop; the size from fstat merely reserves memory, so a file that
    // shrinks or grows is still read to its actual end.
    if (n == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<size_t>(n) > maxBytes) return fail(tooLarge);
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

bool WriteTextAtomic(const std::string& path, const std::string& text) {
  fs::path target(path);
  std::error_code ec;
  // Renaming over a device or FIFO would replace it with a file (and writing /dev/full "works").
  if (struct stat st; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    Log::Error("Cannot write " + path + ": it is not a regular file");
    return false;
  }
  // The error is not looked at here, because a missing folder makes the open below fail, and that
  // is logged.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // In the target's own folder, since rename works only within one file system.
  std::string tmp = path + kTemporaryMark + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on incomplete contents.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write; its own failure also counts, as
  // some file systems report write errors only then.
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot write " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  // The new file is already in place, so failing to open the folder does not turn the result into
  // a failure.
  if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Follows symbolic links, so a link to a regular file counts.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Looks at the link itself, so a dangling symbolic link counts as occupied although Exists says
// false.
bool Occupied(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

int RemoveStaleTemporaries(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    pid_t owner = TemporaryOwner(it->path().filename().string());
    // Skips names without a valid PID, and this process's own files, which may be in the middle of
    // a write.
    if (owner <= 0 || owner == ::getpid()) continue;
    // A writer that still runs (another copy of the game) keeps its file.
    if (::kill(owner, 0) == 0 || errno == EPERM) continue;
    // Reached when the signal probe finds no such process. A PID since reused by another process
    // keeps the file until a later clean-up.
    if (fs::remove(it->path(), ec)) ++removed;
  }
  if (removed > 0)
    Log::Info("Removed " + std::to_string(removed) + " temporary file(s) left in " + dir + " by interrupted saves");
  return removed;
}

bool Remove(const std::string& path) {
  std::error_code ec;
  // True only when something was removed; a missing file gives false. An empty folder is removed
  // too.
  return fs::remove(path, ec);
}

std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix, bool recursive) {
  std::vector<std::string> out;
  std::error_code ec;
  // Matches the suffix against the relative path: with dir "a" and suffix ".json", "a/b/1.json" is
  // listed as "b/1.json". An empty suffix accepts every regular file.
  auto consider = [&](const fs::directory_entry& e) {
    if (!e.is_regular_file(ec)) return;
    std::string rel = fs::relative(e.path(), dir, ec).generic_string();
    if (rel.size() >= suffix.size() && rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(rel);
  };
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      consider(*it);
  } else {
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      consider(*it);
  }
  // Directory order is unspecified, so sorting makes the result repeatable. A missing folder gives
  // an empty list, and an error during the walk ends it with what was found so far.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace Storage
