/*
 * Draws whole numbers and hex text from the kernel's random source. RandomBelow and RandomHex both
 * get their bytes from FillRandom, which throws rather than return a partly filled buffer.
 */
#include "server/rules/shuffle.hpp"

#include <sys/random.h>

#include <cerrno>
#include <limits>
#include <stdexcept>

namespace corvanta::server {

namespace {

void FillRandom(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the OS random source failed");
        }
        // getrandom may deliver fewer bytes than asked, so the loop moves on and requests the
        // rest.
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

}  // namespace

std::uint64_t RandomBelow(std::uint64_t bound) {
    if (bound <= 1) return 0;
    // Values at or above the largest multiple of bound would favour the low remainders.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t value = 0;
    do {
        FillRandom(&value, sizeof value);
    } while (value >= limit);
    return value % bound;
}

std::int64_t RandomBetween(std::int64_t low, std::int64_t high) {
    if (high <= low) return low;
    // The added 1 makes high reachable: 3 to 7 asks for a number below 5, giving 3 + 0 to 3 + 4.
    return low + static_cast<std::int64_t>(RandomBelow(static_cast<std::uint64_t>(high - low) + 1));
}

std::string RandomHex(std::size_t bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string raw(bytes, '\0');
    FillRandom(raw.data(), raw.size());
    std::string hex;
    for (const unsigned char byte : raw) {
        // The high half comes first, so byte 0xA3 becomes "a3" and the text is twice as long as
        // `bytes`.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

}  // namespace corvanta::server
