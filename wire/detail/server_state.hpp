#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "wire/sio_server.hpp"

namespace wire::detail {

// Something on the server's port that Stop() must end: a plain HTTP exchange or a socket.io
// session.
class ServerPeer {
  public:
    virtual ~ServerPeer() = default;
    virtual void Shutdown() = 0;  // from any thread
};

// Shared by the server object, its acceptor and every connection; connections may outlive the
// server object by the time their last handler runs.
struct SioServerState {
    boost::asio::any_io_executor io;
    SioServerOptions options;
    std::optional<boost::asio::ssl::context> tls;
    std::optional<boost::asio::ip::tcp::acceptor> acceptor;
    std::atomic<std::uint16_t> port{0};
    std::atomic<bool> stopped{false};
    std::atomic<std::uint64_t> nextId{1};

    // Held while a handler runs, and by the destructor while it drops them, so no handler runs
    // after the server object is gone. Recursive: a handler may stop the server.
    std::recursive_mutex handlerMutex;
    bool handlersLive = true;
    SioServer::ConnectHandler onConnect;
    SioServer::EventHandler onEvent;
    SioServer::DisconnectHandler onDisconnect;
    SioServer::HttpHandler onHttp;

    std::mutex peersMutex;
    std::unordered_map<std::uint64_t, std::weak_ptr<ServerPeer>> peers;

    void AddPeer(std::uint64_t id, std::weak_ptr<ServerPeer> peer) {
        std::lock_guard lock(peersMutex);
        peers.insert_or_assign(id, std::move(peer));
    }
    void RemovePeer(std::uint64_t id) {
        std::lock_guard lock(peersMutex);
        peers.erase(id);
    }

    template <class Fn>
    void Notify(Fn&& fn) {
        std::lock_guard lock(handlerMutex);
        if (handlersLive) fn();
    }
};

}  // namespace wire::detail
