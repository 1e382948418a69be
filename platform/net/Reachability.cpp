/*
 * Works out the network state from the machine's interface list, unless a state set through
 * OverrideReachability takes its place.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {
std::optional<NetworkReachability>& Override() {
  static std::optional<NetworkReachability> state;
  return state;
}

// getifaddrs gives one entry per address, so an interface can appear several times and each entry
// is judged by itself. On failure the list stays empty, which ReachabilityOf turns into
// NotReachable.
std::vector<NetInterface> MachineInterfaces() {
  std::vector<NetInterface> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    NetInterface i;
    i.name = a->ifa_name ? a->ifa_name : "";
    i.up = (a->ifa_flags & IFF_UP) != 0;
    i.running = (a->ifa_flags & IFF_RUNNING) != 0;
    i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    // An entry without an address has a null ifa_addr, so the pointer is tested before the family
    // is read.
    i.hasInetAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    out.push_back(i);
  }
  freeifaddrs(list);
  return out;
}
}  // namespace

NetworkReachability Net::ReachabilityOf(const std::vector<NetInterface>& interfaces) {
  for (const NetInterface& i : interfaces)
    if (i.up && i.running && !i.loopback && i.hasInetAddress) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return NetworkReachability::NotReachable;
}

NetworkReachability Net::Reachability() {
  if (Override()) return *Override();
  return ReachabilityOf(MachineInterfaces());
}

void Net::OverrideReachability(std::optional<NetworkReachability> state) { Override() = state; }
