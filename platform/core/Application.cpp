#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace {
bool g_quit = false;
std::function<void(const std::string&)> g_urlHook;
std::vector<std::string> g_urls;
std::string g_platform = "Linux";
}  // namespace

namespace Application {
void Quit() { g_quit = true; }
bool IsQuitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }

void OpenURL(const std::string& url) {
  g_urls.push_back(url);
  if (g_urlHook) {
    g_urlHook(url);
    return;
  }
  Log::Info("Open URL: " + url);
}
void SetOpenURLHook(std::function<void(const std::string&)> hook) { g_urlHook = std::move(hook); }
const std::vector<std::string>& OpenedURLs() { return g_urls; }
std::string Platform() { return g_platform; }
void SetPlatform(const std::string& name) { g_platform = name; }
}  // namespace Application
