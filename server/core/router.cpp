/*
 * Takes each envelope through a fixed series of checks: shape, text encoding, known code, type of
 * "data", and sign-in. The first check that fails sends an error and stops, so a handler sees only
 * requests that passed them all. Handlers send their own replies and refuse by throwing
 * RequestRefused.
 */
#include "server/core/router.hpp"

#include <exception>
#include <stdexcept>

#include "server/core/message.hpp"
#include "server/core/text.hpp"

namespace corvanta::server {

void Router::Register(const std::string& code, Access access, Handler handler) {
    // When the code is already taken, emplace keeps the first route and returns false in `second`.
    if (!routes_.emplace(code, Route{access, std::move(handler)}).second) {
        throw std::logic_error("request code registered twice: " + code);
    }
}

void Router::Dispatch(ConnectionId connection, const nlohmann::json& envelope) {
    if (!envelope.is_object() || !envelope.contains("en") || !envelope["en"].is_string()) {
        registry_.SendToConnection(connection, ErrorMessage("", "Malformed request."));
        return;
    }
    const std::string code = envelope["en"].get<std::string>();
    // Done before any text is echoed or handed on, since nlohmann's dump throws on invalid UTF-8
    // by default. The bad text may be in another field, so a valid code is still echoed.
    if (!AllTextIsUtf8(envelope)) {
        registry_.SendToConnection(connection,
                                   ErrorMessage(IsUtf8(code) ? CutUtf8(code, kMaxEchoedCode) : "",
                                                "Text in a request must be UTF-8."));
        return;
    }
    const auto route = routes_.find(code);
    if (route == routes_.end()) {
        registry_.SendToConnection(connection,
                                   ErrorMessage(CutUtf8(code, kMaxEchoedCode), "Unknown request."));
        return;
    }
    static const nlohmann::json kEmpty = nlohmann::json::object();
    const auto data = envelope.find("data");
    if (data != envelope.end() && !data->is_object() && !data->is_null()) {
        registry_.SendToConnection(connection, ErrorMessage(code, "Malformed request data."));
        return;
    }
    const nlohmann::json& fields = (data == envelope.end() || data->is_null()) ? kEmpty : *data;
    std::string deviceId;
    if (const auto did = envelope.find("did"); did != envelope.end() && did->is_string())
        deviceId = *did;
    // The account is read once here: a handler that signs the connection in still sees the old
    // value in its request.
    const Request request{connection, registry_.AccountOf(connection), code, deviceId, fields};
    if (route->second.access == Access::SignedIn && request.account.empty()) {
        registry_.SendToConnection(connection, ErrorMessage(code, "Please sign in first."));
        return;
    }
    // RequestRefused is not a std::exception and needs its own catch; the JSON exception is one,
    // so it must come before the general case.
    try {
        route->second.handler(request);
    } catch (const RequestRefused& refused) {
        registry_.SendToConnection(connection, ErrorMessage(code, refused.message));
    } catch (const nlohmann::json::exception&) {
        registry_.SendToConnection(connection, ErrorMessage(code, "Malformed request data."));
    } catch (const std::exception&) {
        registry_.SendToConnection(connection,
                                   ErrorMessage(code, "The server could not handle this request."));
    }
}

}  // namespace corvanta::server
