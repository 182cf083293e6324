#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "server/core/connection_registry.hpp"

namespace corvanta::server {

struct Request {
    ConnectionId connection = 0;
    std::string account;         // empty before sign-in
    std::string code;            // "en"
    std::string deviceId;        // "did"
    const nlohmann::json& data;  // always an object
};

// Thrown by a handler to refuse a request: the router answers with a "status":"error" message
// carrying the text under the request's own code.
struct RequestRefused {
    std::string message;
};

// Routes each decrypted "req" envelope by its "en" code to the handler a module registered.
class Router {
  public:
    enum class Access { Anyone, SignedIn };
    using Handler = std::function<void(const Request&)>;

    // An unknown code is echoed back in the error cut to this many bytes.
    static constexpr std::size_t kMaxEchoedCode = 64;

    explicit Router(ConnectionRegistry& registry) : registry_(registry) {}

    // One handler per code; registering a code twice is a programming error (throws).
    void Register(const std::string& code, Access access, Handler handler);
    bool Has(const std::string& code) const { return routes_.count(code) != 0; }

    // Never throws: malformed envelopes, unknown codes, refusals and handler faults are answered
    // with an error message to the sender.
    void Dispatch(ConnectionId connection, const nlohmann::json& envelope);

  private:
    struct Route {
        Access access;
        Handler handler;
    };
    ConnectionRegistry& registry_;
    std::unordered_map<std::string, Route> routes_;
};

}  // namespace corvanta::server
