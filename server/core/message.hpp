#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvanta::server {

// The server message envelope the client dispatches on: "en", "status", "message", "data".
nlohmann::json Message(std::string_view code, nlohmann::json data = nlohmann::json::object());
nlohmann::json ErrorMessage(std::string_view code, std::string_view text);

}  // namespace corvanta::server
