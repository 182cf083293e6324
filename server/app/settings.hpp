#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/accounts/accounts.hpp"
#include "server/lobby/lobby.hpp"

namespace corvanta::server {

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RateLimit {
    double perSecond = 20;  // requests a connection may send per second, on average
    double burst = 40;
};

struct ServerSettings {
    std::string address = "127.0.0.1";
    std::uint16_t port = 8642;
    std::string publicHost = "127.0.0.1";  // the "host" clients are told to connect to
    bool encryption = true;
    std::string cipherFile;
    std::string certificateFile;  // both set: wss:// and https://
    std::string privateKeyFile;
    std::string dataDir;  // empty: DefaultDataDir()
    AccountSettings accounts;
    LobbySettings lobby;
    RateLimit rateLimit;
    std::size_t maxFrameBytes = 64 * 1024;
    nlohmann::json config =
        nlohmann::json::object();  // extra or changed keys of the client's Config
};

struct CipherKeys {
    std::string key;
    std::string vector;
};

// Reads a settings file over the built-in settings: a key it does not name keeps its default; the
// keys the server does not know are added to `unknownKeys` ("timings.turnSecond"). A value of
// the wrong type, or a file that leaves no table kind, is refused (SettingsError naming it).
ServerSettings LoadSettings(const std::string& path,
                            std::vector<std::string>* unknownKeys = nullptr);
ServerSettings SettingsFromJson(const nlohmann::json& json,
                                std::vector<std::string>* unknownKeys = nullptr);
// {"EncKeyString": ..., "EncIvString": ...}; the texts are never logged.
CipherKeys LoadCipherFile(const std::string& path);
// "server" in the user data folder (files::UserDataDir, the rule the entry script shares).
std::string DefaultDataDir();
// dev-cipher.json in the user data folder, the file the entry script makes.
std::string DefaultCipherFile();

}  // namespace corvanta::server
