#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "wire/poster.hpp"
#include "wire/tls_options.hpp"

namespace wire {
namespace detail {
struct SioClientState;
}

struct SioClientOptions {
    // "ws://host:port/socket.io/?EIO=4&transport=websocket" or the same with "wss://".
    std::string url;
    std::string nsp = "/";
    nlohmann::json auth;  // sent with the namespace connect when not null
    TlsOptions tls;
    // Bounds everything from resolving the host to the namespace being accepted.
    std::chrono::milliseconds connectTimeout{20000};
    // Frames waiting to be written beyond this many bytes close the link with an error.
    std::size_t maxQueuedBytes = 16 * 1024 * 1024;
};

// A Socket.IO v5 client over a WebSocket (Engine.IO v4, no polling). Its I/O runs on the given
// executor, on a strand of its own; every handler is called through the poster, in arrival order,
// on the caller's thread. Call every member from that one thread.
//
// Each Connect() ends in exactly one "close" handler call: on a server disconnect, a dead link
// (no ping within pingInterval + pingTimeout), a lost peer, a failed connect (after its "error"),
// or a Close(). Nothing of a connection is delivered after its "close".
// The client never reconnects by itself; see Backoff.
class SioClient {
  public:
    using OpenHandler =
        std::function<void(const nlohmann::json& connectData)>;  // the {"sid":...} of 40
    using TextHandler = std::function<void(const std::string& text)>;
    using EventHandler = std::function<void(const nlohmann::json& payload)>;
    using AnyHandler = std::function<void(const std::string& event, const nlohmann::json& payload)>;

    SioClient(boost::asio::any_io_executor io, Poster poster);
    ~SioClient();  // closes; never blocks and never waits for the I/O thread
    SioClient(const SioClient&) = delete;
    SioClient& operator=(const SioClient&) = delete;

    void SetOptions(SioClientOptions options);
    void SetAddress(std::string url);

    void OnOpen(OpenHandler handler);
    void OnError(
        TextHandler handler);  // connect failures, TLS failures, 44 refusals, oversize frames
    // The reason: "io server disconnect", "io client disconnect", "ping timeout", "transport
    // close", "transport error: ...", "connect error", "connect timeout", "payload too large",
    // "parse error".
    void OnClose(TextHandler handler);
    void On(std::string event, EventHandler handler);  // replaces an earlier handler of that name
    void OnAny(AnyHandler handler);                    // every event, after its named handler

    // Starts a new connection, closing the current one first.
    void Connect();
    // Sends the namespace disconnect and closes; the "close" handler gets "io client disconnect".
    void Close();
    // Queued until the namespace is connected. False (and nothing sent) when no connection is
    // open or being made.
    bool Emit(std::string_view event, const nlohmann::json& payload);

    bool IsOpen() const;  // the namespace is connected and no "close" was delivered since

  private:
    std::shared_ptr<detail::SioClientState> state_;
};

}  // namespace wire
