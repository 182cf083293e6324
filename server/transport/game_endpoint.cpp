/*
 * Turns socket events and HTTP requests into tasks for the logic loop and carries the answers
 * back. A connection gets a rate limiter, kept on the I/O side, and a peer registered under its
 * id, through which the game replies. A request passes the limiter, is opened, and is then posted
 * for dispatch. The registry and router are touched only from posted tasks, and since these run in
 * order, a peer is added before its first request is dispatched.
 */
#include "server/transport/game_endpoint.hpp"

#include "server/core/message.hpp"
#include "server/core/text.hpp"
#include "server/transport/rate_limiter.hpp"

namespace corvanta::server {

namespace {

class SocketPeer final : public Peer {
  public:
    SocketPeer(wire::SioConnectionPtr connection, std::optional<wire::PayloadCipher> cipher)
        : connection_(std::move(connection)), cipher_(cipher) {}

    // With a cipher the message travels as {"data": text}, the same shape Open expects from the
    // client. If encryption fails, nothing is sent.
    void Send(const nlohmann::json& message) override {
        if (!cipher_) {
            connection_->Emit("res", message);
            return;
        }
        const auto sealed = cipher_->Encrypt(DumpJson(message));
        if (sealed.ok()) connection_->Emit("res", nlohmann::json{{"data", sealed.text}});
    }

  private:
    wire::SioConnectionPtr connection_;
    std::optional<wire::PayloadCipher> cipher_;
};

}  // namespace

struct GameEndpoint::Link {
    RateLimiter limiter;
    // Set by the first dropped frame and cleared by the next accepted one, which starts a new
    // burst.
    bool warned = false;
};

GameEndpoint::GameEndpoint(wire::SioServer& server, LogicLoop& logic, ConnectionRegistry& registry,
                           Router& router, EndpointOptions options)
    : logic_(logic), registry_(registry), router_(router), options_(std::move(options)) {
    // Made before the handlers are registered, because a new peer takes its own copy of it.
    if (options_.cipher) cipher_.emplace(options_.cipher->key, options_.cipher->vector);
    server.OnConnect([this](const wire::SioConnectionPtr& connection) {
        links_[connection->Id()] = std::make_unique<Link>(Link{
            RateLimiter(clock_, options_.rateLimit.perSecond, options_.rateLimit.burst), false});
        auto peer = std::make_shared<SocketPeer>(connection, cipher_);
        logic_.Post([this, id = connection->Id(), peer] { registry_.Add(id, peer); });
    });
    server.OnDisconnect([this](const wire::SioConnectionPtr& connection, const std::string&) {
        // The limiter goes at once, so later frames from this id are ignored, while the removal
        // queues behind requests already posted.
        links_.erase(connection->Id());
        logic_.Post([this, id = connection->Id()] { registry_.Remove(id); });
    });
    server.OnEvent([this](const wire::SioConnectionPtr& connection, const std::string& event,
                          const nlohmann::json& payload) {
        // Heartbeats are answered right here: they use no rate-limit token and do not wait for the
        // logic loop.
        if (event == "hb") {
            connection->Emit("hb", nlohmann::json::object());
        } else if (event == "req") {
            OnRequest(connection, payload);
        }
    });
    server.OnHttp([this](const wire::HttpServerRequest& request,
                         const wire::SioServer::Responder& respond) { OnHttp(request, respond); });
}

void GameEndpoint::OnHttp(const wire::HttpServerRequest& request,
                          const wire::SioServer::Responder& respond) {
    const bool get = request.method == "GET";
    if (get && request.path == "/ping") {
        respond(wire::HttpServerResponse{200, "application/json", {}, R"({"ok":true})"});
        return;
    }
    if (get && request.path == "/chooseServer") {
        if (!options_.liveConfig) {
            respond(ChooseServer(nlohmann::json::object()));
            return;
        }
        // `respond` is captured by copy because the task may run after this function has returned.
        logic_.Post([this, respond] { respond(ChooseServer(options_.liveConfig())); });
        return;
    }
    if (!options_.httpModules) {
        respond(wire::HttpServerResponse{404, "application/json", {}, R"({"error":"not found"})"});
        return;
    }
    // Reached for unknown paths and also for known ones with another method, such as a POST to
    // "/ping".
    logic_.Post([this, request, respond] {
        auto answer = options_.httpModules(request);
        respond(answer ? std::move(*answer)
                       : wire::HttpServerResponse{
                             404, "application/json", {}, R"({"error":"not found"})"});
    });
}

// Encrypting here is safe from either thread: the cipher is only read.
wire::HttpServerResponse GameEndpoint::ChooseServer(const nlohmann::json& liveConfig) const {
    wire::HttpServerResponse response;
    std::string reply = options_.configReply;
    // With nothing to lay over it, the stored text goes out without being parsed.
    if (!liveConfig.empty()) {
        // The last argument turns parse exceptions off: bad text gives a discarded value, which is
        // not an object, and the stored reply is kept.
        auto merged = nlohmann::json::parse(options_.configReply, nullptr, false);
        if (merged.is_object()) {
            merged["config"].update(liveConfig);
            reply = DumpJson(merged);
        }
    }
    if (cipher_) {
        response.contentType = "text/plain";
        response.body = cipher_->Encrypt(reply).text;
    } else {
        response.body = std::move(reply);
    }
    return response;
}

// Defined here because destroying links_ needs the complete Link type, which the header only
// declares.
GameEndpoint::~GameEndpoint() = default;

// Gives the request envelope, or nothing if it cannot be read. Without a cipher the payload is the
// envelope itself.
std::optional<nlohmann::json> GameEndpoint::Open(const nlohmann::json& payload) const {
    if (!cipher_)
        return payload.is_object() ? std::optional<nlohmann::json>(payload) : std::nullopt;
    if (!payload.is_object() || !payload.contains("data") || !payload["data"].is_string())
        return std::nullopt;
    std::string text = payload["data"].get<std::string>();
    // Measured on the encrypted text, before any decryption. At the default limit 65536 bytes pass
    // and 65537 do not.
    if (text.size() > options_.maxFrameBytes) return std::nullopt;
    // Strips one pair of enclosing quotes. The size test matters for a lone quote, which is both
    // front and back and would make size - 2 wrap around.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    const auto plain = cipher_->Decrypt(text);
    if (!plain.ok()) return std::nullopt;
    auto parsed = nlohmann::json::parse(plain.text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

void GameEndpoint::OnRequest(const wire::SioConnectionPtr& connection,
                             const nlohmann::json& payload) {
    const auto link = links_.find(connection->Id());
    if (link == links_.end()) return;
    // Checked before Open so that a dropped frame costs no decryption or parsing.
    if (!link->second->limiter.Allow()) {
        // Over the limit the frame is dropped; the sender hears about it once per burst.
        if (!link->second->warned) {
            link->second->warned = true;
            logic_.Post([this, id = connection->Id()] {
                registry_.SendToConnection(
                    id, ErrorMessage("", "Too many requests; please slow down."));
            });
        }
        return;
    }
    link->second->warned = false;
    auto envelope = Open(payload);
    const auto id = connection->Id();
    if (!envelope) {
        logic_.Post([this, id] {
            registry_.SendToConnection(id, ErrorMessage("", "The request could not be read."));
        });
        return;
    }
    logic_.Post([this, id, envelope = std::move(*envelope)] { router_.Dispatch(id, envelope); });
}

}  // namespace corvanta::server
