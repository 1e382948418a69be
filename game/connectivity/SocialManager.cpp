#include "game/connectivity/SocialManager.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

WH_REGISTER_COMPONENT(SocialManager) {
  type.Operation("Button_Facebook", &SocialManager::Button_Facebook)
      .Operation("Button_Twitter", &SocialManager::Button_Twitter)
      .Operation("Button_Instagram", &SocialManager::Button_Instagram)
      .Operation("Button_LinkedIn", &SocialManager::Button_LinkedIn);
}

namespace {
void OpenSetting(const char* key) {
  std::string url = BuildSettings::Get(key, "");
  if (url.empty()) {
    // The key is part of the message so that a silent button can be traced to its setting.
    Log::Warning(std::string("SocialManager: the build setting ") + key + " holds no address");
    return;
  }
  Application::OpenURL(url);
}
}  // namespace

void SocialManager::Button_Facebook() { OpenSetting("social.facebook"); }
void SocialManager::Button_Twitter() { OpenSetting("social.twitter"); }
void SocialManager::Button_Instagram() { OpenSetting("social.instagram"); }
void SocialManager::Button_LinkedIn() { OpenSetting("social.linkedin"); }
