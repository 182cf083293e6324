#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wire {

// The parts of a "ws://" or "wss://" address a connection needs.
struct WsAddress {
    bool secure = false;
    std::string host;    // without brackets for an IPv6 literal
    std::string port;    // "80" / "443" when the address names none
    std::string target;  // path and query, "/" when the address has no path
};

// Nothing, with `error` filled, when `url` is not a ws/wss address with a host.
std::optional<WsAddress> ParseWsAddress(std::string_view url, std::string& error);

}  // namespace wire
