// The reachability address of this build (build setting "net.reachabilityUrl"), shared by the
// category screen's and the game screen's internet checks. An empty address means there is no
// check: the desktop build ships that way so the game plays offline.
#pragma once

#include <string>

namespace ReachabilityAddress {
inline constexpr const char* kSetting = "net.reachabilityUrl";
// The address to fetch, or "" when the check is off. An address that is not http or https is
// refused with a warning and the check is off.
std::string Get();
// The info line a check writes when it is off.
inline constexpr const char* kCheckOffMessage = "Internet check is off: no reachability address is set";
}  // namespace ReachabilityAddress
