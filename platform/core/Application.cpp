#include "platform/core/Application.h"

#include <cctype>
#include <cstring>

#include "platform/core/Log.h"

namespace {
bool g_quit = false;
std::function<void(const std::string&)> g_urlHook;
std::vector<std::string> g_urls;
std::string g_platform = "Linux";

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

namespace Application {
void Quit() { g_quit = true; }
bool IsQuitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }

bool IsOpenableURL(const std::string& url) {
  size_t rest = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
  if (rest == 0 || url.size() == rest || url[rest] == '/') return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

bool OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Log::Warning("Not opening '" + url + "': only http and https addresses are opened");
    return false;
  }
  // Recorded before the hook runs, whose outcome is not reported: true means the address was
  // accepted, not that a browser opened.
  g_urls.push_back(url);
  if (g_urlHook) {
    g_urlHook(url);
    return true;
  }
  Log::Info("Open URL: " + url);
  return true;
}
void SetOpenURLHook(std::function<void(const std::string&)> hook) { g_urlHook = std::move(hook); }
const std::vector<std::string>& OpenedURLs() { return g_urls; }
void ClearOpenedURLs() { g_urls.clear(); }

std::string Platform() { return g_platform; }
void SetPlatform(const std::string& name) { g_platform = name; }
}  // namespace Application
