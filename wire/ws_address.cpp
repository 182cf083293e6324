/*
 * Cuts a ws or wss address apart from left to right: scheme, then authority and target, then host
 * and port. The cuts are views into the caller's text, and the parts kept are copied into strings.
 * The first failed check fills `error` and returns nothing; success leaves `error` untouched.
 */
#include "wire/ws_address.hpp"

#include <algorithm>

#include "wire/http_types.hpp"

namespace wire {

std::optional<WsAddress> ParseWsAddress(std::string_view url, std::string& error) {
    WsAddress address;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        error = "address has no scheme: " + std::string(url);
        return std::nullopt;
    }
    const auto scheme = url.substr(0, schemeEnd);
    if (IEquals(scheme, "wss")) {
        address.secure = true;
    } else if (!IEquals(scheme, "ws")) {
        error = "address is not ws:// or wss://: " + std::string(url);
        return std::nullopt;
    }
    auto rest = url.substr(schemeEnd + 3);
    // npos is the largest value, so min picks whichever delimiter comes first, or npos when
    // neither occurs.
    const auto pathStart = std::min(rest.find('/'), rest.find('?'));
    auto authority = rest.substr(0, pathStart);
    address.target =
        pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
    if (!address.target.empty() && address.target.front() == '?') address.target.insert(0, "/");
    if (authority.find('@') != std::string_view::npos) {
        error = "address must not carry credentials";
        return std::nullopt;
    }
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "unterminated IPv6 address";
            return std::nullopt;
        }
        // For "[::1]:8080", close is 4, so the host is "::1" and the port "8080".
        address.host = std::string(authority.substr(1, close - 1));
        auto after = authority.substr(close + 1);
        if (!after.empty() && after.front() == ':') port = after.substr(1);
    } else {
        const auto colon = authority.rfind(':');
        // Without a colon, npos makes this take the whole authority.
        address.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (address.host.empty()) {
        error = "address has no host: " + std::string(url);
        return std::nullopt;
    }
    // An empty port, as in "host:", skips this check and gets the scheme's default below.
    if (!port.empty() && (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                              return c >= '0' && c <= '9';
                          }))) {
        error = "address has a bad port: " + std::string(url);
        return std::nullopt;
    }
    address.port = port.empty() ? (address.secure ? "443" : "80") : std::string(port);
    return address;
}

}  // namespace wire
