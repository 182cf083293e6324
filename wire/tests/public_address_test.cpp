/*
 * Runs IsPublicLiteral over a table of address literals, many of them close to the edges of
 * reserved ranges.
 */
#include "wire/public_address.hpp"

#include <gtest/gtest.h>

namespace wire {
namespace {

TEST(PublicAddressTest, PrivateRangesAreNotPublic) {
    struct Case {
        const char* host;
        // Empty means the text is not taken as an address at all, as for a host name or the bare
        // integer 2130706433.
        std::optional<bool> isPublic;
    };
    const Case cases[] = {
        {"8.8.8.8", true},
        {"172.32.0.1", true},
        {"100.128.0.1", true},
        {"127.0.0.1", false},
        {"10.1.2.3", false},
        {"172.16.0.1", false},
        {"172.31.255.255", false},
        {"192.168.1.1", false},
        {"169.254.169.254", false},
        {"100.64.0.1", false},
        {"0.0.0.0", false},
        {"224.0.0.1", false},
        {"255.255.255.255", false},
        {"2001:4860::8888", true},
        {"[2001:4860::8888]", true},
        {"::1", false},
        {"[::1]", false},
        {"::", false},
        {"fd00::1", false},
        {"fe80::1", false},
        {"ff02::1", false},
        {"::ffff:127.0.0.1", false},
        {"::ffff:8.8.8.8", true},
        {"cdn.example", std::nullopt},
        {"2130706433", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPublicLiteral(c.host), c.isPublic) << c.host;
}

}  // namespace
}  // namespace wire
