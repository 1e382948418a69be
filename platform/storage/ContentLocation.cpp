/*
 * Chooses the directory the content is read from by trying candidates in a fixed order, with
 * settings.json as the sign of a usable one. Failed filesystem lookups give false or an empty path
 * instead of throwing.
 */
#include "platform/storage/ContentLocation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ContentLocation {
bool HoldsContent(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / "settings.json", ec);
}

std::string Find(const std::string& given, const std::string& executable, const std::string& sourceTree) {
  if (!given.empty()) return given;
  if (!executable.empty()) {
    // <prefix>/bin/wordhunt -> <prefix>.
    fs::path prefix = fs::path(executable).parent_path().parent_path();
    // An executable at /usr/bin/x gives /usr/share/wordhunt. A bare file name has no parent
    // folders, so the result is then relative to the working directory.
    std::string installed = (prefix / "share" / "wordhunt").lexically_normal().string();
    if (HoldsContent(installed)) return installed;
  }
  return sourceTree;
}

std::string Find(const std::string& given, const std::string& executable) {
#ifdef WORDHUNT_CONTENT_DIR
  return Find(given, executable, WORDHUNT_CONTENT_DIR);
#else
  return Find(given, executable, "content");
#endif
}

std::string ExecutablePath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // An empty result makes Find skip the installed location.
  return ec ? std::string() : self.string();
}
}  // namespace ContentLocation
