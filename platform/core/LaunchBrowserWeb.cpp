// Application::LaunchBrowser in the browser build: the address opens in a new tab of the browser
// the game runs in, without giving that page a handle on the game's. OpenURL has already refused
// anything but http and https. A press counts as the user's gesture for a few seconds, so a
// button's address, opened on the frame after the press, is not taken for a pop-up.
#include "platform/core/Application.h"

#include <emscripten.h>

namespace Application {
bool LaunchBrowser(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
  return true;
}
}  // namespace Application
