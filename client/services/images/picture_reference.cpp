#include "client/services/images/picture_reference.hpp"

#include <cctype>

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
        source.kind = PictureSource::Kind::Download;
        source.url = std::string(reference);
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
