/*
 * Checks ParseWsAddress against a table of URLs, running the test body once per row. Accepted rows
 * compare every part of the address, refused rows only the refusal. The rows pin the defaults: a
 * missing port becomes 80 or 443 by scheme, a missing path becomes "/", and the brackets around an
 * IPv6 host are dropped.
 */
#include "wire/ws_address.hpp"

#include <gtest/gtest.h>

namespace wire {
namespace {

// When ok is false the fields after it are not compared, so such rows leave them blank.
struct Case {
    const char* url;
    bool ok;
    bool secure;
    const char* host;
    const char* port;
    const char* target;
};

class WsAddressTable : public testing::TestWithParam<Case> {};

TEST_P(WsAddressTable, Parses) {
    const auto& c = GetParam();
    std::string error;
    const auto address = ParseWsAddress(c.url, error);
    ASSERT_EQ(address.has_value(), c.ok) << c.url << " " << error;
    // A correctly refused URL passes the assertion with an empty optional, which must not be
    // dereferenced.
    if (!address) return;
    EXPECT_EQ(address->secure, c.secure);
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
    EXPECT_EQ(address->target, c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, WsAddressTable,
    testing::Values(Case{"ws://127.0.0.1:3000/socket.io/?EIO=4&transport=websocket", true, false,
                         "127.0.0.1", "3000", "/socket.io/?EIO=4&transport=websocket"},
                    Case{"wss://game.example.com/socket.io/?EIO=4", true, true, "game.example.com",
                         "443", "/socket.io/?EIO=4"},
                    Case{"WS://host", true, false, "host", "80", "/"},
                    Case{"ws://host?x=1", true, false, "host", "80", "/?x=1"},
                    Case{"ws://[::1]:9000/a", true, false, "::1", "9000", "/a"},
                    Case{"http://host/", false, false, "", "", ""},
                    Case{"host:80", false, false, "", "", ""},
                    Case{"ws://:80/", false, false, "", "", ""},
                    Case{"ws://host:80x/", false, false, "", "", ""},
                    Case{"ws://user:pw@host/", false, false, "", "", ""},
                    Case{"ws://[::1/", false, false, "", "", ""}));

}  // namespace
}  // namespace wire
