// The device's network state, as the phone reports it: no network, mobile data, or a local
// network. On the desktop it is read from the interfaces (getifaddrs, ReachabilityDesktop.cpp):
// any interface other than loopback that is up and running with an IPv4 or IPv6 address counts
// as a local network; in the browser the browser says (ReachabilityWeb.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct NetInterface {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  bool hasInetAddress = false;  // an IPv4 or IPv6 address
};

namespace Net {
NetworkReachability Reachability();
// The rule on a list of interfaces, as Reachability applies it to the machine's.
NetworkReachability ReachabilityOf(const std::vector<NetInterface>& interfaces);
// The machine's own state, without the override.
NetworkReachability MachineReachability();
// Tests replace the machine's state; nullopt goes back to it.
void OverrideReachability(std::optional<NetworkReachability> state);
}  // namespace Net
