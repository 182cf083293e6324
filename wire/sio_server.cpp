/*
 * Accepts TCP connections, wraps them in TLS when certificate files are set, and answers HTTP
 * requests on them until one is a valid WebSocket upgrade on the Socket.IO path. The stream then
 * moves into a WsLink, and a ServerSession replaces the HttpExchange under the same connection id.
 * Asynchronous handlers hold the shared SioServerState, so it can outlive the SioServer object.
 * The state's peer table keeps weak pointers, so an exchange lives only as long as a pending
 * operation or a responder holds it.
 */
#include "wire/sio_server.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <optional>
#include <vector>

#include "wire/detail/server_session.hpp"
#include "wire/detail/server_state.hpp"
#include "wire/detail/ws_frames.hpp"
#include "wire/detail/ws_link.hpp"

namespace wire {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using detail::SioServerState;

// Set afresh before the TLS handshake and before each read and write, so it also limits how long a
// kept-alive connection may sit idle. Time a handler takes to respond does not count, because no
// stream operation is pending then.
constexpr std::chrono::seconds kHttpTimeout{30};

// The value of `key` in a query string, empty when absent.
std::string QueryValue(std::string_view query, std::string_view key) {
    // For "EIO=4&transport=websocket" and the key "transport", the first pair does not match, six
    // characters are removed and the second pass returns "websocket". The first match wins, and
    // percent escapes are returned undecoded.
    while (!query.empty()) {
        const auto amp = query.find('&');
        const auto pair = query.substr(0, amp);
        const auto eq = pair.find('=');
        // Without '=' the whole pair is the key, so a bare "EIO" gives the same empty result as an
        // absent one.
        if (pair.substr(0, eq) == key)
            return eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1));
        // Must stop here: npos + 1 wraps to 0, so nothing would be removed and the loop would not
        // end.
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

// One TCP connection until it becomes a WebSocket or ends: reads HTTP requests and answers them.
template <class Stream>
class HttpExchange final : public detail::ServerPeer,
                           public std::enable_shared_from_this<HttpExchange<Stream>> {
  public:
    using Self = HttpExchange<Stream>;

    template <class... Args>
    HttpExchange(std::shared_ptr<SioServerState> server, std::uint64_t id, std::string remote,
                 Args&&... args)
        : server_(std::move(server)),
          id_(id),
          remote_(std::move(remote)),
          stream_(std::forward<Args>(args)...),
          executor_(stream_.get_executor()) {}

    void Start() {
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            Read();
        } else {
            beast::get_lowest_layer(stream_).expires_after(kHttpTimeout);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (ec) return self->Drop();
                                        self->Read();
                                    });
        }
    }

    // Stop may call this from another thread, so the work is posted to the connection's strand. If
    // an upgrade has finished by then, Drop sees moved_ and does nothing.
    void Shutdown() override {
        asio::post(executor_, [self = this->shared_from_this()] { self->Drop(); });
    }

  private:
    void Read() {
        // A parser handles one message, so each request gets a new one. buffer_ is kept, because
        // it may already hold the start of the next request.
        parser_.emplace();
        parser_->body_limit(server_->options.maxHttpBody);
        beast::get_lowest_layer(stream_).expires_after(kHttpTimeout);
        http::async_read(stream_, buffer_, *parser_,
                         beast::bind_front_handler(&Self::OnRead, this->shared_from_this()));
    }

    void OnRead(beast::error_code ec, std::size_t) {
        // The unread rest of the body would be taken for the next request, so the connection
        // closes after the 413.
        if (ec == http::error::body_limit)
            return Answer(
                Plain(http::status::payload_too_large, "{\"message\":\"body too large\"}"), false);
        if (ec) return Drop();
        auto& request = parser_->get();
        const std::string target(request.target());
        const auto question = target.find('?');
        const std::string path = target.substr(0, question);
        const std::string query =
            question == std::string::npos ? std::string() : target.substr(question + 1);
        const auto& options = server_->options;
        // With the default path, both "/socket.io/" and "/socket.io" count as the socket path.
        const bool socketPath = path == options.path || path + "/" == options.path;

        if (socketPath) {
            // The version is checked before the transport, so EIO=3 with polling gets code 5, not
            // code 0. A missing EIO reads as empty and is refused too.
            if (QueryValue(query, "EIO") != "4") {
                return Answer(Plain(http::status::bad_request,
                                    R"({"code":5,"message":"Unsupported protocol version"})"),
                              false);
            }
            if (QueryValue(query, "transport") != "websocket" || !websocket::is_upgrade(request)) {
                return Answer(
                    Plain(http::status::bad_request, R"({"code":0,"message":"Transport unknown"})"),
                    false);
            }
            return Upgrade(parser_->release());
        }
        HttpServerRequest exchange;
        exchange.method = std::string(request.method_string());
        exchange.target = target;
        exchange.path = path;
        exchange.query = query;
        for (const auto& field : request)
            exchange.headers.emplace_back(std::string(field.name_string()),
                                          std::string(field.value()));
        exchange.body = std::move(request.body());
        exchange.remoteAddress = remote_;
        // Kept in members because the answer may be sent long after this method returns. They stay
        // valid, since the next request is not read until the answer has been written.
        keepAlive_ = request.keep_alive();
        version_ = request.version();

        bool handled = false;
        // The responder holds self, so the exchange stays alive while a handler keeps it for
        // later. Its copies share `answered`, and only the first call gets past the check; a
        // second would start another write on the same stream.
        auto respond =
            [self = this->shared_from_this(),
             answered = std::make_shared<std::atomic<bool>>(false)](HttpServerResponse response) {
                if (answered->exchange(true)) return;
                // The responder may run on any thread; posting brings the write back to the
                // connection's strand.
                asio::post(self->executor_, [self, response = std::move(response)]() mutable {
                    http::response<http::string_body> reply{
                        static_cast<http::status>(response.status), self->version_};
                    reply.set(http::field::content_type, response.contentType);
                    // set() replaces, so an extra Content-Type overrides contentType and a
                    // repeated name keeps its last value.
                    for (const auto& [name, value] : response.headers) reply.set(name, value);
                    reply.body() = std::move(response.body);
                    self->Answer(std::move(reply), self->keepAlive_);
                });
            };
        // `handled` stays false when no handler is set or the callback is not run, and the 404
        // below then answers the request so the client is not left waiting.
        server_->Notify([&] {
            if (!server_->onHttp) return;
            handled = true;
            server_->onHttp(exchange, respond);
        });
        if (!handled)
            respond(HttpServerResponse{404, "application/json", {}, R"({"message":"Not Found"})"});
    }

    http::response<http::string_body> Plain(http::status status, std::string body) {
        http::response<http::string_body> reply{status, version_};
        reply.set(http::field::content_type, "application/json");
        reply.body() = std::move(body);
        return reply;
    }

    void Answer(http::response<http::string_body> reply, bool keepAlive) {
        reply.keep_alive(keepAlive);
        reply.set(http::field::server, "corvanta");
        reply.prepare_payload();
        // async_write keeps only a reference, so the handler's copy of this pointer keeps the
        // message alive until the write ends.
        auto message = std::make_shared<http::response<http::string_body>>(std::move(reply));
        beast::get_lowest_layer(stream_).expires_after(kHttpTimeout);
        http::async_write(stream_, *message,
                          [self = this->shared_from_this(), message, keepAlive](
                              beast::error_code ec, std::size_t) {
                              if (ec || !keepAlive) return self->Drop();
                              self->Read();
                          });
    }

    void Upgrade(http::request<http::string_body> request) {
        const std::string key(request[http::field::sec_websocket_key]);
        if (request[http::field::sec_websocket_version] != "13" || key.empty()) {
            auto refusal = Plain(http::status::upgrade_required,
                                 R"({"message":"WebSocket version 13 required"})");
            refusal.set(http::field::sec_websocket_version, "13");
            return Answer(std::move(refusal), false);
        }
        auto reply = std::make_shared<http::response<http::empty_body>>(
            http::status::switching_protocols, request.version());
        reply->set(http::field::upgrade, "websocket");
        reply->set(http::field::connection, "Upgrade");
        reply->set(http::field::sec_websocket_accept, detail::HandshakeAccept(key));
        beast::get_lowest_layer(stream_).expires_after(kHttpTimeout);
        http::async_write(
            stream_, *reply,
            [self = this->shared_from_this(), reply](beast::error_code ec, std::size_t) {
                // Stop may have run while the 101 was being written; no session is started then.
                if (ec || self->server_->stopped) return self->Drop();
                // Set before the stream is moved out: a Drop already posted must not touch the
                // moved-from stream or remove the id, which now belongs to the session.
                self->moved_ = true;
                const auto& options = self->server_->options;
                // The client may send frames right behind its request, and those bytes are already
                // in buffer_. Passing them on keeps the first frames from being lost.
                std::string leftover = beast::buffers_to_string(self->buffer_.data());
                auto link = std::make_shared<detail::WsLink<Stream>>(
                    std::move(self->stream_), false, options.maxQueuedBytes, std::move(leftover));
                link->Anchor(self->server_);  // the TLS context lives in the server's state
                auto session = std::make_shared<detail::ServerSession>(self->server_, link,
                                                                       self->id_, self->remote_);
                self->server_->AddPeer(self->id_,
                                       session);  // replaces this exchange under the same id
                session->Start();
            });
    }

    void Drop() {
        if (moved_) return;
        beast::error_code ignored;
        beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(stream_).close();
        server_->RemovePeer(id_);
    }

    std::shared_ptr<SioServerState> server_;
    std::uint64_t id_;
    std::string remote_;
    Stream stream_;
    asio::any_io_executor executor_;  // kept apart: the stream is moved out on upgrade
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    unsigned version_ = 11;
    bool keepAlive_ = false;
    bool moved_ = false;
};

// Each call accepts one connection and its handler calls it again, so this loop has just one
// accept pending at a time.
void Accept(const std::shared_ptr<SioServerState>& server) {
    if (server->stopped) return;
    server->acceptor->async_accept(
        asio::make_strand(server->io), [server](beast::error_code ec, tcp::socket socket) {
            // Closing the acceptor completes the pending accept with an error. `stopped` is set
            // before that, so the loop ends here, while other accept errors just lead to the next
            // accept.
            if (server->stopped) return;
            if (!ec) {
                const auto id = server->nextId++;
                beast::error_code endpointEc;
                const auto endpoint = socket.remote_endpoint(endpointEc);
                std::string remote = endpointEc ? std::string() : endpoint.address().to_string();
                socket.set_option(tcp::no_delay(true), endpointEc);
                std::shared_ptr<detail::ServerPeer> peer;
                if (server->tls) {
                    auto exchange =
                        std::make_shared<HttpExchange<beast::ssl_stream<beast::tcp_stream>>>(
                            server, id, std::move(remote), beast::tcp_stream(std::move(socket)),
                            *server->tls);
                    server->AddPeer(id, exchange);
                    exchange->Start();
                } else {
                    auto exchange = std::make_shared<HttpExchange<beast::tcp_stream>>(
                        server, id, std::move(remote), std::move(socket));
                    server->AddPeer(id, exchange);
                    exchange->Start();
                }
            }
            Accept(server);
        });
}

}  // namespace

SioServer::SioServer(asio::any_io_executor io, SioServerOptions options)
    : state_(std::make_shared<SioServerState>()) {
    state_->io = std::move(io);
    state_->options = std::move(options);
}

SioServer::~SioServer() {
    Stop();
    std::lock_guard lock(state_->handlerMutex);
    state_->handlersLive = false;
}

void SioServer::OnConnect(ConnectHandler handler) {
    state_->onConnect = std::move(handler);
}
void SioServer::OnEvent(EventHandler handler) {
    state_->onEvent = std::move(handler);
}
void SioServer::OnDisconnect(DisconnectHandler handler) {
    state_->onDisconnect = std::move(handler);
}
void SioServer::OnHttp(HttpHandler handler) {
    state_->onHttp = std::move(handler);
}

bool SioServer::Start(std::string& error) {
    auto& state = *state_;
    const auto& options = state.options;
    beast::error_code ec;
    // Naming just one of the two files still takes this branch, so the load fails instead of the
    // server falling back to plain HTTP.
    if (!options.certificateFile.empty() || !options.privateKeyFile.empty()) {
        state.tls.emplace(asio::ssl::context::tls_server);
        state.tls->set_options(asio::ssl::context::default_workarounds |
                               asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                               asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
        state.tls->use_certificate_chain_file(options.certificateFile, ec);
        if (!ec)
            state.tls->use_private_key_file(options.privateKeyFile, asio::ssl::context::pem, ec);
        if (ec) {
            error = "cannot load TLS certificate or key: " + ec.message();
            state.tls.reset();
            return false;
        }
    }
    const auto address = asio::ip::make_address(options.address, ec);
    if (ec) {
        error = "bad listen address " + options.address + ": " + ec.message();
        return false;
    }
    // The acceptor lives on a strand of its own; only Stop() touches it from elsewhere, via that
    // strand.
    state.acceptor.emplace(asio::any_io_executor(asio::make_strand(state.io)));
    const tcp::endpoint endpoint(address, options.port);
    state.acceptor->open(endpoint.protocol(), ec);
    // Each step runs only if the ones before succeeded, so ec keeps the first failure.
    // reuse_address has to precede bind to have an effect.
    if (!ec) state.acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) state.acceptor->bind(endpoint, ec);
    if (!ec) state.acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + options.address + ":" + std::to_string(options.port) + ": " +
                ec.message();
        state.acceptor.reset();
        return false;
    }
    // Read back after bind, because a requested port of 0 is replaced by the one the system chose.
    state.port = state.acceptor->local_endpoint().port();
    asio::post(state.acceptor->get_executor(), [server = state_] { Accept(server); });
    return true;
}

std::uint16_t SioServer::Port() const {
    return state_->port;
}

void SioServer::Stop() {
    // The exchange lets one call do the work; later ones, such as the destructor's after an
    // explicit Stop, return at once. Closing is posted, so Stop does not wait for it.
    if (state_->stopped.exchange(true)) return;
    if (state_->acceptor) {
        asio::post(state_->acceptor->get_executor(), [server = state_] {
            beast::error_code ignored;
            server->acceptor->close(ignored);
        });
    }
    // Strong references are gathered under the lock and Shutdown is called after it is released. A
    // peer that removes itself then neither meets a mutex held here nor changes the map during the
    // loop.
    std::vector<std::shared_ptr<detail::ServerPeer>> peers;
    {
        std::lock_guard lock(state_->peersMutex);
        for (const auto& [id, weak] : state_->peers) {
            if (auto peer = weak.lock()) peers.push_back(std::move(peer));
        }
    }
    for (const auto& peer : peers) peer->Shutdown();
}

}  // namespace wire
