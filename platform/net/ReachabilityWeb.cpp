// The network state in the browser build: the page cannot see the interfaces, so it asks the
// browser (navigator.onLine), which counts any network as a local one.
#include "platform/net/Reachability.h"

#include <emscripten.h>

NetworkReachability Net::MachineReachability() {
  const bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
