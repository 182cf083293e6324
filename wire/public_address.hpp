#pragma once

#include <sys/socket.h>

#include <optional>
#include <string_view>

namespace wire {

// Whether an IP address is on the public internet: not loopback, private, link-local, shared
// (100.64/10), multicast, reserved or unspecified, for IPv4 and IPv6 (and IPv4 inside IPv6).
bool IsPublicAddress(const sockaddr& address);
// The same for an address literal ("10.0.0.1", "::1", "[fd00::1]"); nothing when `host` is a name.
std::optional<bool> IsPublicLiteral(std::string_view host);

}  // namespace wire
