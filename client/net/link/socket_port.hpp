#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvanta {

// The socket.io client as the link uses it; every handler runs on the main thread.
class SocketPort {
  public:
    using TextHandler = std::function<void(const std::string& text)>;
    using EventHandler = std::function<void(const nlohmann::json& payload)>;

    virtual ~SocketPort() = default;
    virtual void SetAddress(std::string url) = 0;
    virtual void OnOpen(TextHandler handler) = 0;
    virtual void OnError(TextHandler handler) = 0;
    virtual void OnClose(TextHandler handler) = 0;
    virtual void On(std::string event, EventHandler handler) = 0;
    virtual void Connect() = 0;
    virtual void Close() = 0;
    virtual void Emit(std::string_view event, const nlohmann::json& payload) = 0;
};

}  // namespace corvanta
