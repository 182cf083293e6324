#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "server/app/settings.hpp"

namespace corvanta::server {

// The "chooseServer" answer: where the socket is ("host", "port", "proto") and every key of the
// client's configuration record, with the settings' extra "config" keys laid over them.
nlohmann::json ChooseServerReply(const ServerSettings& settings, std::uint16_t port);

}  // namespace corvanta::server
