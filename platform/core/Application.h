// Quitting and opening web addresses. The desktop player sets the URL hook to LaunchBrowser
// (xdg-open); headless runs and tests leave it empty, so an address is only recorded and logged.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Application {
void Quit();
bool IsQuitRequested();
void ClearQuitRequest();

// Hands an address to the system. Only an http or https address with a host and no space or
// control character is passed on (recorded, then given to the hook); anything else is refused
// with a warning, not recorded, and false is returned.
bool OpenURL(const std::string& url);
bool IsOpenableURL(const std::string& url);
void SetOpenURLHook(std::function<void(const std::string&)> hook);
// Every address handed on so far, in order (tests and automation read it).
const std::vector<std::string>& OpenedURLs();
void ClearOpenedURLs();
// Desktop: starts `xdg-open URL` as a child process with the address as its only argument, never
// through a shell, and reaps it in the background; false (with a warning) when it cannot be
// started. Browser: opens the address in a new tab.
bool LaunchBrowser(const std::string& url);

// "Android" on the phone build, "Linux" here; tests may override it.
std::string Platform();
void SetPlatform(const std::string& name);
}  // namespace Application
