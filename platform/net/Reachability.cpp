#include "platform/net/Reachability.h"

namespace {
std::optional<NetworkReachability>& Override() {
  static std::optional<NetworkReachability> state;
  return state;
}
}  // namespace

NetworkReachability Net::ReachabilityOf(const std::vector<NetInterface>& interfaces) {
  for (const NetInterface& i : interfaces)
    if (i.up && i.running && !i.loopback && i.hasInetAddress) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return NetworkReachability::NotReachable;
}

NetworkReachability Net::Reachability() {
  if (Override()) return *Override();
  return MachineReachability();
}

void Net::OverrideReachability(std::optional<NetworkReachability> state) { Override() = state; }
