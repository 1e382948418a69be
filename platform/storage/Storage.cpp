#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <random>
#include <unordered_map>
#ifndef WORDHUNT_NO_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "platform/core/Log.h"
#include "platform/storage/ContentLocation.h"

namespace fs = std::filesystem;

namespace {
std::string g_dataDir;
std::string g_contentDir;
// The folder whose first use has been seen to (stale temporaries removed, failure reported).
std::string g_preparedDir;
Storage::WriteFault g_writeFault;
Storage::WriteFault g_finishFault;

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

// Letters of the unpredictable part of a temporary name.
constexpr size_t kTemporaryNonce = 12;

// The PID of a temporary file of ours ("<name>.tmp-PID.NONCE", or "<name>.tmp-PID" as older
// versions named them), or 0 when the name is not one.
pid_t TemporaryOwner(const std::string& name) {
  size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return 0;
  std::string digits = name.substr(mark + std::strlen(kTemporaryMark));
  if (size_t dot = digits.find('.'); dot != std::string::npos) {
    if (digits.size() - dot - 1 != kTemporaryNonce) return 0;
    digits.resize(dot);
  }
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// Letters no other process can guess: someone who may write to the data folder cannot plant a
// file or link at the name before we create it.
std::string Nonce() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[kTemporaryNonce];
  size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  if (got < sizeof bytes) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  std::string out;
  for (unsigned char b : bytes) out += kLetters[b % (sizeof kLetters - 1)];
  return out;
}

// Creates a new temporary file beside path, readable by its owner only. O_EXCL with O_NOFOLLOW
// refuses anything already at the name, a link above all, so a planted link cannot redirect
// the write. The name is in tmp; -1 with errno set when no file could be made.
int CreateTemporary(const std::string& path, std::string& tmp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    tmp = path + kTemporaryMark + std::to_string(::getpid()) + "." + Nonce();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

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

std::function<void(const std::string&)>& ChangedHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
void Changed(const std::string& path) {
  if (ChangedHook()) ChangedHook()(path);
}

// A temporary file written whole and still open: the first half of an atomic write.
struct Opened {
  int fd = -1;
  std::string tmp;
};

// Everything that may refuse a write early, and the text into a new temporary beside path.
bool BeginWrite(const std::string& path, const std::string& text, Opened& out, std::string& reason) {
  fs::path target(path);
  std::error_code ec;
  // Renaming over a device or FIFO would replace it with a file (and writing /dev/full "works").
  if (struct stat st; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    reason = "it is not a regular file";
    return false;
  }
  if (g_writeFault)
    if (int error = g_writeFault(path); error != 0) {
      reason = std::strerror(error);
      return false;
    }
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  out.fd = CreateTemporary(path, out.tmp);
  if (out.fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  errno = 0;
  if (!WriteAll(out.fd, text)) {
    int error = errno ? errno : EIO;
    ::close(out.fd);
    ::unlink(out.tmp.c_str());
    reason = std::strerror(error);
    return false;
  }
  return true;
}

// The slow half: the file to the disk, then in place of the old one, then the rename made
// durable. 0, or the errno of the failure (the temporary is then gone and the old file stays).
int FinishWrite(const std::string& path, const Opened& file) {
  errno = 0;
  int error = g_finishFault ? g_finishFault(path) : 0;
  if (error == 0 && ::fsync(file.fd) != 0) error = errno ? errno : EIO;
  if (::close(file.fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(file.tmp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(file.tmp.c_str());
    return error;
  }
  fs::path target(path);
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return 0;
}

// Writes left behind (WriteTextBehind). The main thread makes them and takes their outcomes;
// one helper thread finishes them in the order made, so the newest of a path lands last.
struct Behind {
  using Late = std::function<void(const std::string&)>;
  struct Job {
    uint64_t id;
    std::string path;
    Opened file;
  };
  struct Outcome {
    uint64_t id;
    std::string path;
    int error;
    bool skipped;  // a newer text of the path came before this one was finished
  };
  bool on = false;
  // The main thread's own: the newest write of each path with one behind, and what to call.
  std::unordered_map<std::string, uint64_t> newest;
  std::unordered_map<uint64_t, Late> lates;
  uint64_t made = 0;
  // Shared with the helper (and with readers on any thread, for `texts`), under `lock`.
  std::atomic<int> texts{0};       // entries in `text`, so that reads of other paths skip the lock
  std::atomic<bool> ended{false};  // outcomes wait in `outcomes`
#ifndef WORDHUNT_NO_THREADS
  std::mutex lock;
  std::condition_variable work, settled;
  std::thread helper;
  bool stop = false;
#endif
  std::deque<Job> queue;
  std::string finishing;  // the path the helper is finishing, if any
  std::vector<Outcome> outcomes;
  // Text of each path whose write is not yet delivered: what reads of it see meanwhile.
  std::unordered_map<std::string, std::pair<uint64_t, std::string>> text;

#ifndef WORDHUNT_NO_THREADS
  ~Behind() { Stop(); }
  void Stop() {
    if (!helper.joinable()) return;
    {
      std::lock_guard<std::mutex> hold(lock);
      stop = true;
    }
    work.notify_all();
    helper.join();
    stop = false;
  }
  void Run() {
    std::unique_lock<std::mutex> hold(lock);
    while (true) {
      work.wait(hold, [&] { return stop || !queue.empty(); });
      if (queue.empty()) return;
      Job job = std::move(queue.front());
      queue.pop_front();
      // A newer text of the path is already waiting: this one would only be renamed over.
      bool superseded = std::any_of(queue.begin(), queue.end(), [&](const Job& j) { return j.path == job.path; });
      finishing = job.path;
      hold.unlock();
      int error = 0;
      if (superseded) {
        ::close(job.file.fd);
        ::unlink(job.file.tmp.c_str());
      } else {
        error = FinishWrite(job.path, job.file);
      }
      hold.lock();
      finishing.clear();
      outcomes.push_back({job.id, std::move(job.path), error, superseded});
      ended = true;
      settled.notify_all();
    }
  }
  // Until nothing of path (or of any path, when empty) is queued or being finished.
  void Await(const std::string& path) {
    std::unique_lock<std::mutex> hold(lock);
    settled.wait(hold, [&] {
      if (path.empty()) return queue.empty() && finishing.empty();
      return finishing != path &&
             std::none_of(queue.begin(), queue.end(), [&](const Job& j) { return j.path == path; });
    });
  }
#endif
};
Behind& Writes() {
  static Behind behind;
  return behind;
}

// A write or removal made now of a path with writes behind: those land first, and their
// outcomes no longer matter (this one is newer).
void Overtake(const std::string& path) {
  Behind& b = Writes();
  auto it = b.newest.find(path);
  if (it == b.newest.end()) return;
  b.newest.erase(it);
#ifndef WORDHUNT_NO_THREADS
  b.Await(path);
  std::lock_guard<std::mutex> hold(b.lock);
#endif
  if (b.text.erase(path) > 0) --b.texts;
}

// The text a write behind is putting at path, if one is.
std::optional<std::string> TextBehind(const std::string& path) {
  Behind& b = Writes();
  if (b.texts == 0) return std::nullopt;
#ifndef WORDHUNT_NO_THREADS
  std::lock_guard<std::mutex> hold(b.lock);
#endif
  auto it = b.text.find(path);
  if (it == b.text.end()) return std::nullopt;
  return it->second.second;
}
}  // namespace

namespace Storage {
std::string DataDirectory() {
  if (g_dataDir.empty()) g_dataDir = DefaultDataDir();
  // Made once: every load and save names its file through here (the category screen asks 48
  // times in a frame), and a write makes its own folder again should it go meanwhile.
  if (g_preparedDir == g_dataDir) return g_dataDir;
  std::error_code ec;
  fs::create_directories(g_dataDir, ec);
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
  if (auto behind = TextBehind(path)) {
    if (behind->size() > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
    return behind;
  }
  // Non-blocking, so that opening a FIFO does not wait for a writer; regular files ignore it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(tooLarge);
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    if (n == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<size_t>(n) > maxBytes) return fail(tooLarge);
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

void SetWriteFault(WriteFault fault) { g_writeFault = std::move(fault); }
void SetFinishFault(WriteFault fault) { g_finishFault = std::move(fault); }

namespace {
// A write refused: the reason to the caller who asked for it, else to the log. Always false.
bool Refused(const std::string& path, const std::string& reason, std::string* why) {
  if (why) *why = reason;
  else Log::Error("Cannot write " + path + ": " + reason);
  return false;
}
}  // namespace

bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* why) {
  Overtake(path);
  Opened file;
  std::string reason;
  if (!BeginWrite(path, text, file, reason)) return Refused(path, reason, why);
  if (int error = FinishWrite(path, file); error != 0) return Refused(path, std::strerror(error), why);
  Changed(path);
  return true;
}

bool WriteTextBehind(const std::string& path, const std::string& text, std::string* why,
                     std::function<void(const std::string& why)> late) {
#ifdef WORDHUNT_NO_THREADS
  (void)late;
  return WriteTextAtomic(path, text, why);
#else
  Behind& b = Writes();
  if (!b.on) return WriteTextAtomic(path, text, why);
  Opened file;
  std::string reason;
  if (!BeginWrite(path, text, file, reason)) return Refused(path, reason, why);
  const uint64_t id = ++b.made;
  b.newest[path] = id;
  if (late) b.lates[id] = std::move(late);
  {
    std::lock_guard<std::mutex> hold(b.lock);
    auto [it, added] = b.text.insert_or_assign(path, std::make_pair(id, text));
    if (added) ++b.texts;
    b.queue.push_back({id, path, std::move(file)});
    if (!b.helper.joinable()) b.helper = std::thread([&b] { b.Run(); });
  }
  b.work.notify_one();
  return true;
#endif
}

void SetWriteBehind(bool on) {
  Behind& b = Writes();
  if (on) {
    b.on = true;
    return;
  }
  FlushWrites();
  b.on = false;
#ifndef WORDHUNT_NO_THREADS
  b.Stop();
#endif
}

void DeliverWrites() {
  Behind& b = Writes();
  if (!b.ended) return;
  std::vector<Behind::Outcome> outcomes;
  {
#ifndef WORDHUNT_NO_THREADS
    std::lock_guard<std::mutex> hold(b.lock);
#endif
    outcomes.swap(b.outcomes);
    b.ended = false;
    for (const auto& o : outcomes)
      if (auto it = b.text.find(o.path); it != b.text.end() && it->second.first == o.id) {
        b.text.erase(it);
        --b.texts;
      }
  }
  for (auto& o : outcomes) {
    Behind::Late late;
    if (auto it = b.lates.find(o.id); it != b.lates.end()) {
      late = std::move(it->second);
      b.lates.erase(it);
    }
    auto it = b.newest.find(o.path);
    const bool newest = it != b.newest.end() && it->second == o.id;
    if (newest) b.newest.erase(it);
    if (o.error == 0) {
      if (!o.skipped) Changed(o.path);
      continue;
    }
    if (!newest) continue;
    const std::string reason = std::strerror(o.error);
    if (late) late(reason);
    else Log::Error("Cannot write " + o.path + ": " + reason);
  }
}

void FlushWrites() {
#ifndef WORDHUNT_NO_THREADS
  Writes().Await("");
#endif
  DeliverWrites();
}

bool Exists(const std::string& path) {
  if (TextBehind(path)) return true;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Occupied(const std::string& path) {
  if (TextBehind(path)) return true;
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
  Overtake(path);
  std::error_code ec;
  if (!fs::remove(path, ec)) return false;
  Changed(path);
  return true;
}

std::vector<std::string> ListFiles(const std::string& dir, const std::string& suffix, bool recursive) {
  std::vector<std::string> out;
  std::error_code ec;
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
  std::sort(out.begin(), out.end());
  return out;
}
void SetChangedHook(std::function<void(const std::string& path)> hook) { ChangedHook() = std::move(hook); }
}  // namespace Storage
