// Application::LaunchBrowser on the desktop: the address goes to xdg-open, started without a shell.
#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace Application {
bool LaunchBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Warning("Cannot start xdg-open for '" + url + "': " + std::strerror(error));
    return false;
  }
  // xdg-open may live as long as the browser it starts; reap it without holding up the game.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
}  // namespace Application
