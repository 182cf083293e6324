/*
 * Walks a getifaddrs list and stops at the first interface that qualifies; the live variant
 * fetches the list, hands it to that walk and frees it, and treats a failed listing as not
 * reachable.
 */
#include "engine/device/reachability.hpp"

#include <net/if.h>
#include <sys/socket.h>

#include <memory>

#include "engine/core/log.hpp"

namespace engine {

Reachability ClassifyInterfaces(const ifaddrs* interfaces) {
    constexpr unsigned kWanted = IFF_UP | IFF_RUNNING;
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        // ifa_addr is null for an interface without an address, so it is tested before the family
        // is read below.
        if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_LOOPBACK) != 0 ||
            (i->ifa_flags & kWanted) != kWanted) {
            continue;
        }
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            return Reachability::ViaLocalNetwork;
        }
    }
    return Reachability::NotReachable;
}

Reachability LocalReachability() {
    ifaddrs* raw = nullptr;
    if (getifaddrs(&raw) != 0) {
        LogWarn("network interfaces could not be listed");
        return Reachability::NotReachable;
    }
    // Made only after success, as a failed call leaves no list to free.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);
    return ClassifyInterfaces(list.get());
}

}  // namespace engine
