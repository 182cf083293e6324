#include "client/services/images/picture_reference.hpp"

#include <algorithm>
#include <cctype>

#include "wire/public_address.hpp"

namespace corvanta {
namespace {

std::string ServerPath(std::string_view reference) {
    std::string path;
    for (char c : reference) {
        if (c == '\\') continue;
        if (c == ' ') {
            path += "%20";
        } else {
            path += c;
        }
    }
    return path;
}

// Loopback, private, link-local and unspecified hosts are this machine's or its network's, never
// a picture another player may point this client at.
bool IsPublicHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (host.empty() || host == "localhost" || host.ends_with(".localhost")) return false;
    if (const auto literal = wire::IsPublicLiteral(host)) return *literal;
    // A whole number is an address in another notation; names are checked again when connecting.
    return !std::all_of(host.begin(), host.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// An http(s) address whose host is public; the host ends at the port, path, query or fragment.
bool IsPublicWebAddress(std::string_view address) {
    std::string_view rest;
    if (address.starts_with("https://")) {
        rest = address.substr(8);
    } else if (address.starts_with("http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return false;  // user info hides the real host
    std::string_view host = authority;
    if (host.starts_with("[")) {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return IsPublicHost(std::string(host));
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

PictureSource ResolvePicture(std::string_view reference, bool isRobo, std::size_t avatarCount,
                             const std::function<bool(const std::string&)>& robotExists,
                             std::string_view serverBase) {
    PictureSource source;
    if (reference.empty() || reference == "-1") return source;
    if (reference.find("http") != std::string_view::npos) {
        if (!IsPublicWebAddress(reference)) return source;
        source.kind = PictureSource::Kind::Download;
        source.url = std::string(reference);
        source.fromPeer = true;
        return source;
    }
    if (isRobo) {
        const std::string name(reference);
        if (robotExists && robotExists(name)) {
            source.kind = PictureSource::Kind::Robot;
            source.robot = name;
            return source;
        }
    } else if (reference.size() <= 2 && AllDigits(reference)) {
        const auto n = static_cast<std::size_t>(std::stoul(std::string(reference)));
        if (n < avatarCount) {
            source.kind = PictureSource::Kind::Avatar;
            source.avatar = n;
            return source;
        }
    }
    source.kind = PictureSource::Kind::Download;
    source.url = std::string(serverBase) + ServerPath(reference);
    return source;
}

}  // namespace corvanta
