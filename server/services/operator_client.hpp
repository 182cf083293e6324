#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace corvanta::server {

// The command object for `corvanta-server operator ...` words, or nothing with `error` set:
//   maintenance schedule IN_MINUTES MINUTES [MESSAGE...] | maintenance cancel
//   credit ACCOUNT CHIPS | tables | connections
std::optional<nlohmann::json> OperatorCommandFromWords(const std::vector<std::string>& words,
                                                       std::string& error);

// Posts the command to the server on 127.0.0.1 and returns its answer ({"ok": false, ...} when
// the server cannot be reached).
nlohmann::json SendOperatorCommand(std::uint16_t port, const std::string& token,
                                   const nlohmann::json& command);

// The subcommand: [--port N] [--data-dir DIR] WORDS...; prints the answer, 0 when it succeeded.
int OperatorMain(const std::vector<std::string>& args, std::uint16_t defaultPort,
                 const std::string& defaultDataDir);

}  // namespace corvanta::server
