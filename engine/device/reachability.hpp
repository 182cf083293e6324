#pragma once

#include <ifaddrs.h>

#include "engine/device/device.hpp"

namespace engine {

// Some network is there when an interface other than loopback is up, running and has an
// IPv4 or IPv6 address.
Reachability ClassifyInterfaces(const ifaddrs* interfaces);

// The same for this machine's interfaces right now; cheap enough for the main thread.
Reachability LocalReachability();

}  // namespace engine
