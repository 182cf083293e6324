#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/app/settings.hpp"
#include "server/core/connection_registry.hpp"
#include "server/core/router.hpp"
#include "server/transport/logic_thread.hpp"
#include "wire/cipher.hpp"
#include "wire/sio_server.hpp"

namespace corvanta::server {

struct EndpointOptions {
    std::optional<CipherKeys>
        cipher;  // set: every payload and the configuration reply are encrypted
    RateLimit rateLimit;
    std::size_t maxFrameBytes = 64 * 1024;
    std::string configReply;  // the "chooseServer" JSON text
    // Both run on the logic loop. `liveConfig` is laid over the reply's "config" on every request
    // (planned maintenance changes it); `httpModules` answers every other path, or nothing for 404.
    std::function<nlohmann::json()> liveConfig;
    std::function<std::optional<wire::HttpServerResponse>(const wire::HttpServerRequest&)>
        httpModules;
};

// Connects the socket.io server to the game: "req" envelopes are decrypted, rate-limited and
// routed on the logic loop, answers go back as "res", "hb" is echoed, and the HTTP side serves
// "chooseServer" and the reachability probe "ping", handing every other request to the modules.
class GameEndpoint {
  public:
    GameEndpoint(wire::SioServer& server, LogicLoop& logic, ConnectionRegistry& registry,
                 Router& router, EndpointOptions options);
    ~GameEndpoint();
    GameEndpoint(const GameEndpoint&) = delete;
    GameEndpoint& operator=(const GameEndpoint&) = delete;

  private:
    struct Link;
    void OnHttp(const wire::HttpServerRequest& request, const wire::SioServer::Responder& respond);
    wire::HttpServerResponse ChooseServer(const nlohmann::json& liveConfig) const;
    void OnRequest(const wire::SioConnectionPtr& connection, const nlohmann::json& payload);
    std::optional<nlohmann::json> Open(const nlohmann::json& payload) const;

    LogicLoop& logic_;
    ConnectionRegistry& registry_;
    Router& router_;
    EndpointOptions options_;
    std::optional<wire::PayloadCipher> cipher_;
    SystemClock clock_;
    std::map<std::uint64_t, std::unique_ptr<Link>> links_;  // I/O thread only
};

}  // namespace corvanta::server
