/*
 * Declares the link between the client and the game server, with the settings and scene services
 * it is built from. The engine drives it through Start and Update, and other code uses SendData
 * and the read-only getters; received messages leave through LinkContext::onReceiveData. Its
 * routines and socket callbacks share the private flags without a lock, which relies on their all
 * running on the main thread.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/model/state/session_state.hpp"
#include "client/net/link/http_port.hpp"
#include "client/net/link/link_ui.hpp"
#include "client/net/link/socket_port.hpp"
#include "client/net/protocol/envelope.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"
#include "wire/backoff.hpp"

namespace corvanta {

// A link goes from None or Closed to Open, and to Connected once the login has been started; an
// error or close leads to Closed from any state.
enum class SocketConnectionState : std::int32_t { None = 0, Open = 1, Connected = 2, Closed = 3 };
// The values are indexes into LinkSettings::serverUrls, so the list must keep this order.
enum class ChooseSERVER : std::int32_t { Local = 0, Live = 1 };

struct LinkSettings {
    std::vector<std::string> serverUrls;  // "_server_urls", each ending with "/"
    ChooseSERVER server = ChooseSERVER::Local;
    bool isEncrypt = true;
    bool isDebugLog = false;
    std::int32_t androidVersion = 0;
    std::int32_t iosVersion = 0;
    std::string encKeyString;
    std::string encIvString;
};

// Everything the link needs from the scene around it.
struct LinkContext {
    // Held by reference, so these four objects must outlive the SocketHandler.
    SessionState& state;
    SocketPort& socket;
    HttpPort& http;
    LinkUi& ui;
    std::function<void(const nlohmann::json& message)> onReceiveData;
    std::function<DateTime()> calendarNow;
};

// The one component that talks to the game server: configuration fetch and its gates, the
// socket, the heartbeat and its reconnect, the automatic login on every open.
class SocketHandler : public engine::SingleInstance<SocketHandler> {
  public:
    static constexpr double waitAfterOpen = 0.5;
    static constexpr double kHeartbeatSeconds = 2.5;
    static constexpr double kFetchRetrySeconds = 1.0;
    static constexpr double kBadConfigRetrySeconds = 5.0;
    static constexpr const char* kBadConfigNotice =
        "Could not read the server settings. Trying again...";
    static constexpr const char* kUnreachableNotice =
        "Cannot reach the server. Trying again in 1 s...";

    SocketHandler(LinkSettings settings, LinkContext context);

    void SendData(const nlohmann::json& message);

    // Still false in the wait between the open and the login.
    bool isSocketConnected() const { return socketStatus_ == SocketConnectionState::Connected; }
    std::string getBaseUrl() const;
    SocketConnectionState socketStatus() const { return socketStatus_; }
    const std::string& socketUrl() const { return socket_URL_; }
    const std::string& networkString() const { return network_string_; }
    bool isDebugLog() const { return isDebugLog_; }
    const LinkSettings& settings() const { return settings_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine StartUp();
    engine::Routine ChooseServer();
    engine::Routine NetworkString();
    engine::Routine Heartbeat();
    engine::Routine Reconnect();

    // False when the reply cannot be applied; nothing is changed then.
    bool DataSplit(const std::string& body);
    void Init();
    void ConnectSocket();
    void TestOpen(const std::string& text);
    void TestDown(const char* what, const std::string& text);
    void TestResponse(const nlohmann::json& payload);
    void DebugLog(const std::string& line);

    // Must stay before codec_ and isDebugLog_, which are initialised from it.
    LinkSettings settings_;
    LinkContext context_;
    PayloadCodec codec_;
    bool isDebugLog_;
    std::string socket_URL_;
    // Unanswered heartbeats in a row; the second one restarts the link.
    std::int32_t pingMissCounter_ = 0;
    bool isPongReceived_ = false;
    SocketConnectionState socketStatus_ = SocketConnectionState::None;
    std::string network_string_;
    double time_ = 0;
    // Set by the first login and never cleared; until then Update shows no overlay.
    bool socket_initialized_ = false;
    // True from ConnectSocket until the socket reports an open, an error or a close.
    bool connecting_ = false;
    bool restarting_ = false;
    bool unreachableShown_ = false;  // the connection state notice is up
    bool initialized_ = false;
    wire::Backoff backoff_;
};

}  // namespace corvanta
