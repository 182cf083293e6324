#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace corvanta {

// Where a picture reference ("pp" of a player) leads.
struct PictureSource {
    enum class Kind { None, Avatar, Robot, Download };
    Kind kind = Kind::None;
    std::size_t avatar = 0;  // for Avatar
    std::string robot;       // for Robot: the robot picture's name
    std::string url;         // for Download
    bool fromPeer = false;   // a full address a player chose: only public hosts may be reached
};

// Empty or "-1": none; containing "http": that address when it is an http(s) address of a public
// host (another player chose it), none otherwise; a robot's existing picture name; one
// or two decimal digits below `avatarCount`: that avatar; anything else a path on the game
// server, backslashes removed and spaces written "%20", after `serverBase`.
PictureSource ResolvePicture(std::string_view reference, bool isRobo, std::size_t avatarCount,
                             const std::function<bool(const std::string&)>& robotExists,
                             std::string_view serverBase);

}  // namespace corvanta
