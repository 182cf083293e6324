/*
 * Feeds hand-built interface lists to ClassifyInterfaces, so the outcome does not depend on the
 * network of the machine running the tests. Each table row gives flags and address families, and a
 * small helper turns them into the linked list that getifaddrs would deliver.
 */
#include "engine/device/reachability.hpp"

#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <vector>

namespace engine {
namespace {

struct FakeInterface {
    unsigned flags;
    sa_family_t family;  // AF_UNSPEC: no address at all
};

// Links the given interfaces into a getifaddrs-style list that lives as long as the object.
class InterfaceList {
  public:
    // Both vectors get their full size before a pointer into them is taken and never grow, so the
    // links stay valid. Their elements start zeroed, which leaves the unset fields null. A copy
    // would still point into the source object's vectors, so a list is used where it was built.
    explicit InterfaceList(const std::vector<FakeInterface>& interfaces)
        : nodes_(interfaces.size()), addresses_(interfaces.size()) {
        for (std::size_t i = 0; i < interfaces.size(); ++i) {
            addresses_[i].ss_family = interfaces[i].family;
            nodes_[i].ifa_flags = interfaces[i].flags;
            nodes_[i].ifa_addr = interfaces[i].family == AF_UNSPEC
                                     ? nullptr
                                     : reinterpret_cast<sockaddr*>(&addresses_[i]);
            // With two interfaces, node 0 points to node 1 and node 1 ends the list with null.
            nodes_[i].ifa_next = i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr;
        }
    }
    // data() of an empty vector need not be null, and null is what stands for an empty list.
    const ifaddrs* head() const { return nodes_.empty() ? nullptr : nodes_.data(); }

  private:
    std::vector<ifaddrs> nodes_;
    std::vector<sockaddr_storage> addresses_;
};

TEST(Reachability, NeedsALiveNonLoopbackInterfaceWithAnIpAddress) {
    constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* what;
        std::vector<FakeInterface> interfaces;
        Reachability expected;
    };
    // Up and running are each left out once, as both flags are required. In the last row the first
    // interface has no address and is passed over, so the second one decides.
    const Case cases[] = {
        {"no interfaces", {}, Reachability::NotReachable},
        {"loopback only",
         {{kLive | IFF_LOOPBACK, AF_INET}, {kLive | IFF_LOOPBACK, AF_INET6}},
         Reachability::NotReachable},
        {"wired IPv4",
         {{kLive | IFF_LOOPBACK, AF_INET}, {kLive, AF_INET}},
         Reachability::ViaLocalNetwork},
        {"IPv6 only", {{kLive, AF_INET6}}, Reachability::ViaLocalNetwork},
        {"cable out (up, not running)", {{IFF_UP, AF_INET}}, Reachability::NotReachable},
        {"switched off", {{IFF_RUNNING, AF_INET}}, Reachability::NotReachable},
        {"link layer only", {{kLive, AF_PACKET}}, Reachability::NotReachable},
        {"no address", {{kLive, AF_UNSPEC}, {kLive, AF_INET}}, Reachability::ViaLocalNetwork},
    };
    for (const Case& c : cases) {
        const InterfaceList list(c.interfaces);
        EXPECT_EQ(ClassifyInterfaces(list.head()), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace engine
