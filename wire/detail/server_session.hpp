#pragma once

#include <atomic>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <string>

#include "wire/detail/server_state.hpp"
#include "wire/detail/ws_link.hpp"
#include "wire/packet.hpp"

namespace wire::detail {

// The Engine.IO/Socket.IO server side of one WebSocket, run on the link's strand.
class ServerSession final : public SioConnection,
                            public ServerPeer,
                            public std::enable_shared_from_this<ServerSession> {
  public:
    ServerSession(std::shared_ptr<SioServerState> server, std::shared_ptr<FrameLink> link,
                  std::uint64_t id, std::string remoteAddress);

    void Start();  // sends the open packet and starts the timers

    std::uint64_t Id() const override { return id_; }
    const std::string& Sid() const override { return sid_; }
    const std::string& RemoteAddress() const override { return remoteAddress_; }
    const nlohmann::json& Auth() const override { return auth_; }
    void Emit(std::string_view event, const nlohmann::json& payload) override;
    void Close() override;
    bool IsOpen() const override { return connected_.load() && !finished_.load(); }
    void Shutdown() override;

  private:
    void OnFrame(const std::string& frame);
    void OnMessage(std::string_view message);
    void SchedulePing();
    void Disconnect(const std::string& reason);  // says "41" first, then closes
    void End(const std::string& reason);         // drops the link at once

    std::shared_ptr<SioServerState> server_;
    std::shared_ptr<FrameLink> link_;
    std::uint64_t id_;
    std::string sid_;
    std::string remoteAddress_;
    nlohmann::json auth_;
    boost::asio::steady_timer connectTimer_;
    boost::asio::steady_timer pingTimer_;
    boost::asio::steady_timer pongTimer_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> finished_{false};
};

// A random session id: 20 URL-safe characters from the system's random source.
std::string NewSessionId();

}  // namespace wire::detail
