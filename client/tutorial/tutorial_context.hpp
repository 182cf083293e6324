#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "client/net/protocol/requests.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

// What the tutorial needs from the rest of the client, handed in at assembly: the pictures, the
// one event it sends, and the signed-in player it is shown to.
struct TutorialContext {
    const engine::gfx::Pictures& pictures;
    std::function<void(const request::Request&)> send;
    std::function<std::string()> playerId;        // "_id" of the local player
    std::function<std::string()> profilePicture;  // picture path of the player's own picture
    std::uint64_t seed = 0;                       // the guests' names and pictures
};

}  // namespace corvanta
