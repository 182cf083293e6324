/*
 * Sorts IP addresses into public and not public by testing their leading bytes against fixed
 * ranges. One entry point takes a socket address and the other takes text, but both end in the
 * same IPv4 or IPv6 test, so a range changed there changes both. An IPv4 address mapped into IPv6
 * is judged by the IPv4 rules.
 */
#include "wire/public_address.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace wire {

namespace {

// Expects host byte order, with the first octet on top: 172.20.x.x gives a = 172 and b = 20, which
// lies within 16 to 31, so the result is false.
bool IsPublicIpv4(std::uint32_t address) {
    const unsigned a = address >> 24;
    const unsigned b = (address >> 16) & 0xff;
    return !(a == 0 || a == 10 || a == 127 || (a == 169 && b == 254) ||
             (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168) ||
             (a == 100 && b >= 64 && b <= 127) || a >= 224);
}

bool IsPublicIpv6(const in6_addr& address) {
    const unsigned char* bytes = address.s6_addr;
    static constexpr unsigned char kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(bytes, kMappedPrefix, sizeof kMappedPrefix) == 0) {
        return IsPublicIpv4(static_cast<std::uint32_t>(bytes[12]) << 24 |
                            static_cast<std::uint32_t>(bytes[13]) << 16 |
                            static_cast<std::uint32_t>(bytes[14]) << 8 | bytes[15]);
    }
    bool allZeroButLast = true;
    for (int i = 0; i < 15; ++i) allZeroButLast = allZeroButLast && bytes[i] == 0;
    if (allZeroButLast && bytes[15] <= 1) return false;               // :: and ::1
    if ((bytes[0] & 0xfe) == 0xfc) return false;                      // unique local fc00::/7
    if (bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80) return false;  // link-local fe80::/10
    if (bytes[0] == 0xff) return false;                               // multicast
    return true;
}

}  // namespace

bool IsPublicAddress(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        sockaddr_in v4{};
        std::memcpy(&v4, &address, sizeof v4);
        return IsPublicIpv4(ntohl(v4.sin_addr.s_addr));
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        // Reads a whole sockaddr_in6, so the caller's reference must point into storage of that
        // size and not at a bare sockaddr.
        std::memcpy(&v6, &address, sizeof v6);
        return IsPublicIpv6(v6.sin6_addr);
    }
    return false;
}

std::optional<bool> IsPublicLiteral(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // inet_pton needs a terminated string, which a string_view does not promise.
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return IsPublicIpv4(ntohl(v4.s_addr));
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IsPublicIpv6(v6);
    return std::nullopt;
}

}  // namespace wire
