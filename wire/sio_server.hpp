#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "wire/http_types.hpp"

namespace wire {
namespace detail {
struct SioServerState;
}

struct SioServerOptions {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;  // 0: the system picks a free port, read it back with Port()
    std::string path = "/socket.io/";
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    // A socket that has not sent its namespace connect ("40") by then is closed.
    std::chrono::milliseconds connectTimeout{45000};
    std::size_t maxPayload =
        1000000;  // largest frame accepted from a client, announced in the open packet
    // A client whose unsent frames exceed this many bytes is disconnected instead of buffered.
    std::size_t maxQueuedBytes = 4 * 1024 * 1024;
    std::size_t maxHttpBody = 32 * 1024 * 1024;  // larger HTTP request bodies get 413
    // Serve TLS (wss:// and https://) when both are set: PEM files.
    std::string certificateFile;
    std::string privateKeyFile;
};

// An HTTP request on the server's port that is not a socket.io upgrade.
struct HttpServerRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // path and query as sent, e.g. "/chooseServer?x=1"
    std::string path;    // target up to '?'
    std::string query;   // target after '?', empty when none
    HttpHeaders headers;
    std::string body;
    std::string remoteAddress;
};

struct HttpServerResponse {
    unsigned status = 200;
    std::string contentType = "application/json";
    HttpHeaders headers;  // extra headers
    std::string body;
};

// One client's socket.io session on the server. Every member may be called from any thread;
// the work is handed to the connection's own strand. Calls on a closed connection do nothing.
class SioConnection {
  public:
    virtual ~SioConnection() = default;

    virtual std::uint64_t Id() const = 0;  // unique for the server's life
    virtual const std::string& Sid() const = 0;
    virtual const std::string& RemoteAddress() const = 0;
    // The "auth" object the client sent with its namespace connect; null when it sent none. Set
    // before OnConnect and never changed after.
    virtual const nlohmann::json& Auth() const = 0;

    // Queues `42["event",payload]`; a connection whose queue overflows is disconnected.
    virtual void Emit(std::string_view event, const nlohmann::json& payload) = 0;
    // Sends the namespace disconnect ("41") and closes the socket.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

using SioConnectionPtr = std::shared_ptr<SioConnection>;

// The server side of Socket.IO v5 over Engine.IO v4 WebSocket, plus plain HTTP on the same port.
//
// THREADS: every handler below runs on the server's I/O thread (the executor given to the
// constructor), never on the caller's thread. A handler must not block; hand the work to your own
// strand or queue. Handlers are set before Start() and not changed afterwards.
//
// For each connection: OnConnect once its namespace connect is accepted, then OnEvent for each
// event in arrival order, then OnDisconnect exactly once. Sockets that never complete the
// namespace connect produce none of these.
class SioServer {
  public:
    using ConnectHandler = std::function<void(const SioConnectionPtr&)>;
    using EventHandler = std::function<void(const SioConnectionPtr&, const std::string& event,
                                            const nlohmann::json& payload)>;
    // Reasons: "client namespace disconnect", "server namespace disconnect", "server shutting
    // down", "transport close", "transport error: ...", "ping timeout", "write queue full",
    // "payload too large", "parse error".
    using DisconnectHandler =
        std::function<void(const SioConnectionPtr&, const std::string& reason)>;
    // Answer by calling `respond` once, from any thread, now or later. Not set: every request gets
    // 404.
    using Responder = std::function<void(HttpServerResponse)>;
    using HttpHandler = std::function<void(const HttpServerRequest&, Responder respond)>;

    SioServer(boost::asio::any_io_executor io, SioServerOptions options);
    // Stops listening and closes every connection. Call it off the I/O thread, or after Stop().
    ~SioServer();
    SioServer(const SioServer&) = delete;
    SioServer& operator=(const SioServer&) = delete;

    void OnConnect(ConnectHandler handler);
    void OnEvent(EventHandler handler);
    void OnDisconnect(DisconnectHandler handler);
    void OnHttp(HttpHandler handler);

    // Binds and starts accepting. False with `error` filled when the address cannot be bound or
    // the TLS files cannot be loaded.
    bool Start(std::string& error);
    std::uint16_t Port() const;  // the bound port, 0 before Start()
    // Stops accepting and closes every connection ("server shutting down"). Safe from any thread.
    void Stop();

  private:
    std::shared_ptr<detail::SioServerState> state_;
};

}  // namespace wire
