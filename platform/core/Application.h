// Quitting and opening web addresses. The desktop player fills the URL hook with SDL_OpenURL;
// headless runs record the address instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Application {
void Quit();
bool IsQuitRequested();
void ClearQuitRequest();

void OpenURL(const std::string& url);
void SetOpenURLHook(std::function<void(const std::string&)> hook);
// Every address asked for so far, in order (tests and automation read it).
const std::vector<std::string>& OpenedURLs();

// "Android" on the phone build, "Linux" here; tests may override it.
std::string Platform();
void SetPlatform(const std::string& name);
}  // namespace Application
