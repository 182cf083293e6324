/*
 * Decides whether an address may be handed to the system, by checking its characters, then its
 * scheme, then what follows the colon.
 */
#include "engine/device/address.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

bool IsOpenableAddress(std::string_view address) {
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes from 0x80 up pass instead of counting as negative control
        // values.
        return u <= 0x20 || u == 0x7f;
    });
    const std::size_t colon = address.find(':');
    if (!clean || colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kAllowed = {"http", "https", "market", "mailto"};
    if (std::find(kAllowed.begin(), kAllowed.end(), scheme) == kAllowed.end()) {
        return false;
    }
    const std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // A web address needs a host after "//".
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    return !rest.empty();
}

}  // namespace engine
