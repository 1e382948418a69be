#include "game/connectivity/ReachabilityAddress.h"

#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Settings.h"

std::string ReachabilityAddress::Get() {
  std::string address = BuildSettings::Get(kSetting, "");
  if (address.empty()) return "";
  if (Net::WebScheme(address).empty()) {
    Log::Warning(std::string("The reachability address is not an http or https address and is not used: ") + kSetting +
                 " = \"" + address + "\"");
    return "";
  }
  return address;
}
