/*
 * Runs a Socket.IO client connection across two threads. The caller's thread holds the handlers
 * and the State; each Connect() makes a ClientSession that works on its own strand, going through
 * resolve, connect, optional TLS, HTTP upgrade, Engine.IO open and namespace connect before events
 * flow. Frames reach the strand through a locked list, and results come back in batches through
 * Delivery and the poster. A generation number and the closeDelivered flag let the caller's thread
 * discard results of a connection it has already left. A session serves one attempt and is not
 * reused.
 */
#include "wire/sio_client.hpp"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "wire/detail/ws_frames.hpp"
#include "wire/detail/ws_link.hpp"
#include "wire/http_types.hpp"
#include "wire/packet.hpp"
#include "wire/ws_address.hpp"

namespace wire {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

}  // namespace

class ClientSession;

namespace detail {

// What the game thread holds. Touched only on that thread.
struct SioClientState {
    asio::any_io_executor io;
    Poster poster;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    SioClientOptions options;
    SioClient::OpenHandler onOpen;
    SioClient::TextHandler onError;
    SioClient::TextHandler onClose;
    std::unordered_map<std::string, SioClient::EventHandler> events;
    SioClient::AnyHandler onAny;
    // Number of the current connection. Connect() raises it, and so does a Close() that ends a
    // connection, so results stamped with an older number are dropped.
    std::uint64_t generation = 0;
    bool open = false;
    // True while no connection owes the caller a close, hence true before the first Connect().
    bool closeDelivered = true;
    std::shared_ptr<ClientSession> session;
};

}  // namespace detail

using State = detail::SioClientState;

namespace {

// Hands results of one connection to the game thread; drops them once that connection is over.
// Results that arrive while an earlier batch still waits in the queue join that batch, so a burst
// of events costs the game thread one wake-up.
class Delivery {
  public:
    using Item = std::function<void(State&)>;

    Delivery(Poster poster, std::shared_ptr<std::atomic<bool>> alive, std::weak_ptr<State> state,
             std::uint64_t generation)
        : poster_(std::move(poster)),
          alive_(std::move(alive)),
          state_(std::move(state)),
          generation_(generation),
          batch_(std::make_shared<Batch>()) {}

    // Called on the session's strand. Only the item that finds the batch empty wakes the game
    // thread; later ones ride along, since the queued task takes whatever is there when it runs.
    // Three items posted before that make one poster call.
    void Post(Item item) {
        if (!alive_->load()) return;
        bool first = false;
        {
            std::lock_guard lock(batch_->mutex);
            first = batch_->items.empty();
            batch_->items.push_back(std::move(item));
        }
        if (!first) return;
        poster_([state = state_, generation = generation_, batch = batch_] {
            std::vector<Item> items;
            {
                std::lock_guard lock(batch->mutex);
                // The swap leaves the batch empty, so an item posted while these run schedules a
                // task of its own, and no handler runs with the mutex held.
                items.swap(batch->items);
            }
            for (auto& run : items) {
                // Looked up again for each item: a handler may close or destroy the client.
                const auto locked = state.lock();
                // Gives up the whole batch, since all its items belong to the same connection. The
                // locked pointer also keeps the State alive until the item ends, even if its
                // handler destroys the client.
                if (!locked || locked->generation != generation || locked->closeDelivered) return;
                run(*locked);
            }
        });
    }

    void Error(std::string message) {
        Post([message = std::move(message)](State& state) {
            if (state.onError) state.onError(message);
        });
    }

    void Closed(std::string reason) {
        Post([reason = std::move(reason)](State& state) {
            // State is settled before the handler runs, so an onClose that calls Connect() finds
            // nothing to close, and the new session is not reset afterwards. Setting
            // closeDelivered also stops items left in the batch.
            state.closeDelivered = true;
            state.open = false;
            state.session.reset();
            if (state.onClose) state.onClose(reason);
        });
    }

  private:
    struct Batch {
        std::mutex mutex;
        std::vector<Item> items;
    };

    Poster poster_;
    std::shared_ptr<std::atomic<bool>> alive_;
    // Weak, because the State owns the session and the session owns this object; a strong pointer
    // would close the ring.
    std::weak_ptr<State> state_;
    std::uint64_t generation_;
    std::shared_ptr<Batch> batch_;
};

}  // namespace

// One connection attempt and the link it makes, run on its own strand.
class ClientSession : public std::enable_shared_from_this<ClientSession> {
  public:
    // The resolver and timers get the strand as their executor, so their completions never overlap
    // with the session's other work and its fields need no lock, apart from the outgoing list.
    ClientSession(asio::any_io_executor io, SioClientOptions options, Delivery delivery)
        : strand_(asio::make_strand(io)),
          options_(std::move(options)),
          delivery_(std::move(delivery)),
          resolver_(strand_),
          connectTimer_(strand_),
          pingTimer_(strand_) {}

    void Start() {
        asio::post(strand_, [self = shared_from_this()] { self->Begin(); });
    }

    // From the game thread. Frames emitted in one burst reach the strand in one hand-over.
    void Emit(std::string frame) {
        bool first = false;
        {
            std::lock_guard lock(outgoingMutex_);
            first = outgoing_.empty();
            outgoing_.push_back(std::move(frame));
        }
        // A non-empty list means a task is already on its way and will take this frame too. The
        // strand runs tasks in the order posted, so frames keep their order.
        if (!first) return;
        asio::post(strand_, [self = shared_from_this()] {
            std::vector<std::string> frames;
            {
                std::lock_guard lock(self->outgoingMutex_);
                frames.swap(self->outgoing_);
            }
            for (auto& each : frames) self->SendEvent(std::move(each));
        });
    }

    // From the game thread: the close was already delivered there.
    void Shutdown() {
        asio::post(strand_, [self = shared_from_this()] {
            if (self->finished_) return;
            // Set here without End(), so no second close is posted. The goodbye is "41", or
            // "41/game," for the namespace "/game", and goes out only if the server had accepted
            // the namespace.
            self->finished_ = true;
            self->StopTimers();
            if (self->link_) {
                if (self->namespaceOpen_) self->link_->Send("41" + NspPrefix(self->options_.nsp));
                self->link_->Close();
            }
        });
    }

  private:
    static std::string NspPrefix(const std::string& nsp) {
        return nsp == "/" ? std::string() : nsp + ",";
    }

    void Begin() {
        std::string error;
        const auto address = ParseWsAddress(options_.url, error);
        if (!address) return Fail(error, "connect error");
        address_ = *address;
        connectTimer_.expires_after(options_.connectTimeout);
        // A cancelled wait completes with an error, so only a real expiry fails the session. The
        // timer keeps running through the upgrade and the open packet; the namespace Connect
        // packet stops it.
        connectTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->Fail("connection timed out", "connect timeout");
        });
        if (address_.secure) {
            tls_ = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            beast::error_code ec;
            tls_->set_default_verify_paths(ec);
            if (!ec && !options_.tls.extraCaFile.empty())
                tls_->load_verify_file(options_.tls.extraCaFile, ec);
            if (ec) return Fail("TLS setup failed: " + ec.message(), "connect error");
            // This covers the certificate chain only; Secure() adds the check that the certificate
            // is for this host.
            tls_->set_verify_mode(asio::ssl::verify_peer);
            Dial(std::make_shared<Dialing<beast::ssl_stream<beast::tcp_stream>>>(
                asio::any_io_executor(strand_), *tls_));
        } else {
            Dial(std::make_shared<Dialing<beast::tcp_stream>>(asio::any_io_executor(strand_)));
        }
    }

    // A connection on its way to becoming a WebSocket.
    template <class Stream>
    struct Dialing {
        template <class... Args>
        explicit Dialing(Args&&... args) : stream(std::forward<Args>(args)...) {}
        // Pending operations hold the Dialing by shared_ptr, because they refer to its stream,
        // buffer, request and response until they complete.
        Stream stream;
        beast::flat_buffer buffer;
        http::request<http::empty_body> request;
        http::response_parser<http::string_body> response;  // a refusal comes with a body
        std::string key;
    };

    template <class Stream>
    void Dial(std::shared_ptr<Dialing<Stream>> dialing) {
        resolver_.async_resolve(
            address_.host, address_.port,
            [self = shared_from_this(), dialing](beast::error_code ec,
                                                 tcp::resolver::results_type hosts) {
                // The later completions repeat this test: a timeout or Shutdown() may have ended
                // the attempt meanwhile, and returning lets go of the Dialing and its socket.
                if (self->finished_) return;
                if (ec)
                    return self->Fail("cannot resolve " + self->address_.host + ": " + ec.message(),
                                      "connect error");
                auto& tcpStream = beast::get_lowest_layer(dialing->stream);
                // StopTimers() does not reach the stream, so this deadline is what ends a connect,
                // handshake or HTTP exchange still running after the session has finished.
                tcpStream.expires_after(self->options_.connectTimeout);
                tcpStream.async_connect(
                    hosts, [self, dialing](beast::error_code connectEc, const tcp::endpoint&) {
                        if (self->finished_) return;
                        if (connectEc)
                            return self->Fail("cannot connect: " + connectEc.message(),
                                              "connect error");
                        beast::error_code ignored;
                        beast::get_lowest_layer(dialing->stream)
                            .socket()
                            .set_option(tcp::no_delay(true), ignored);
                        self->Secure(dialing);
                    });
            });
    }

    void Secure(const std::shared_ptr<Dialing<beast::tcp_stream>>& dialing) { Upgrade(dialing); }

    void Secure(const std::shared_ptr<Dialing<beast::ssl_stream<beast::tcp_stream>>>& dialing) {
        SSL* ssl = dialing->stream.native_handle();
        beast::error_code ec;
        const auto ip = asio::ip::make_address(address_.host, ec);
        const bool hostChecked =
            ec ? SSL_set_tlsext_host_name(ssl, address_.host.c_str()) == 1 &&
                     SSL_set1_host(ssl, address_.host.c_str()) == 1
               : X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), ip.to_string().c_str()) == 1;
        if (!hostChecked) return Fail("TLS setup failed for " + address_.host, "connect error");
        dialing->stream.async_handshake(
            asio::ssl::stream_base::client,
            [self = shared_from_this(), dialing](beast::error_code tlsEc) {
                if (self->finished_) return;
                if (tlsEc)
                    return self->Fail("TLS handshake failed: " + tlsEc.message(), "connect error");
                self->Upgrade(dialing);
            });
    }

    // The WebSocket opening handshake, by hand so the bytes read past its end stay ours.
    template <class Stream>
    void Upgrade(const std::shared_ptr<Dialing<Stream>>& dialing) {
        // The Host header omits a default port and puts brackets around IPv6: "::1" on port 8080
        // gives "[::1]:8080", and on port 443 with TLS just "[::1]".
        const bool defaultPort = address_.port == (address_.secure ? "443" : "80");
        const std::string host =
            (address_.host.find(':') != std::string::npos ? "[" + address_.host + "]"
                                                          : address_.host) +
            (defaultPort ? "" : ":" + address_.port);
        dialing->key = detail::NewHandshakeKey();
        // A refusal whose body exceeds 65536 bytes ends in the read error below and not in the
        // message that gives its HTTP status.
        dialing->response.body_limit(64 * 1024);
        auto& request = dialing->request;
        request = {http::verb::get, address_.target, 11};
        request.set(http::field::host, host);
        request.set(http::field::upgrade, "websocket");
        request.set(http::field::connection, "Upgrade");
        request.set(http::field::sec_websocket_key, dialing->key);
        request.set(http::field::sec_websocket_version, "13");
        request.set(http::field::user_agent, "corvanta");
        http::async_write(
            dialing->stream, request,
            [self = shared_from_this(), dialing](beast::error_code ec, std::size_t) {
                if (self->finished_) return;
                if (ec)
                    return self->Fail("WebSocket handshake failed: " + ec.message(),
                                      "connect error");
                http::async_read(
                    dialing->stream, dialing->buffer, dialing->response,
                    [self, dialing](beast::error_code readEc, std::size_t) {
                        if (self->finished_) return;
                        if (readEc)
                            return self->Fail("WebSocket handshake failed: " + readEc.message(),
                                              "connect error");
                        const auto& response = dialing->response.get();
                        if (response.result() != http::status::switching_protocols) {
                            return self->Fail("WebSocket handshake refused: HTTP " +
                                                  std::to_string(response.result_int()),
                                              "connect error");
                        }
                        const std::string upgrade(response[http::field::upgrade]);
                        const std::string accept(response[http::field::sec_websocket_accept]);
                        if (!IEquals(upgrade, "websocket") ||
                            accept != detail::HandshakeAccept(dialing->key)) {
                            return self->Fail("WebSocket handshake failed: bad upgrade answer",
                                              "connect error");
                        }
                        // The server may send its open packet right behind the 101 answer, and the
                        // read may have taken in those bytes already; without this copy the first
                        // frame would be lost or cut.
                        std::string leftover = beast::buffers_to_string(dialing->buffer.data());
                        auto link = std::make_shared<detail::WsLink<Stream>>(
                            std::move(dialing->stream), true, self->options_.maxQueuedBytes,
                            std::move(leftover));
                        link->Anchor(self->tls_);
                        self->Linked(std::move(link));
                    });
            });
    }

    void Linked(std::shared_ptr<detail::FrameLink> link) {
        link_ = std::move(link);
        detail::FrameLink::Handlers handlers;
        // Weak, since the session owns the link and the link is given these handlers; a strong
        // capture would make a cycle.
        handlers.frame = [weak = weak_from_this()](std::string&& frame) {
            if (const auto self = weak.lock()) self->OnFrame(frame);
        };
        handlers.closed = [weak = weak_from_this()](const std::string& reason, bool error) {
            const auto self = weak.lock();
            if (!self) return;
            if (error) return self->Fail(reason, reason);
            self->End(reason);
        };
        link_->Start(std::move(handlers));
    }

    void OnFrame(const std::string& frame) {
        if (finished_) return;
        std::string error;
        const auto packet = ParseEio(frame, error);
        if (!packet) return Fail("bad frame: " + error, "parse error");
        if (!open_) {
            if (packet->type != EioType::Open)
                return Fail("expected the open packet", "parse error");
            const auto info = ParseOpen(packet->payload, error);
            if (!info) return Fail("bad open packet: " + error, "parse error");
            open_ = true;
            // Stored before the next lines because the read limit and the watchdog take their
            // values from it.
            info_ = *info;
            link_->SetReadLimit(info_.maxPayload);
            ArmWatchdog();
            SioPacket connect;
            connect.type = SioType::Connect;
            connect.nsp = options_.nsp;
            if (!options_.auth.is_null()) connect.data = options_.auth;
            Write(WriteSio(connect));
            return;
        }
        switch (packet->type) {
            case EioType::Ping:
                ArmWatchdog();
                Write("3");
                return;
            case EioType::Close:
                return End("transport close");
            case EioType::Message:
                return OnMessage(packet->payload);
            default:
                return;  // pong, noop and upgrade mean nothing on a WebSocket-only client
        }
    }

    void OnMessage(std::string_view message) {
        std::string error;
        auto packet = ParseSio(message, error);
        if (!packet) return Fail("bad packet: " + error, "parse error");
        // Tested before the type, so a refusal or disconnect for another namespace leaves this
        // connection alone.
        if (packet->nsp != options_.nsp) return;
        switch (packet->type) {
            case SioType::Connect: {
                // This goes first: while it is false, SendEvent() would put the pending frames
                // straight back into pending_. onOpen is posted before the flush, so an error
                // about an oversize pending frame arrives after it.
                namespaceOpen_ = true;
                connectTimer_.cancel();
                delivery_.Post([data = std::move(packet->data)](State& state) {
                    state.open = true;
                    if (state.onOpen) state.onOpen(data);
                });
                auto pending = std::move(pending_);
                pending_.clear();
                for (auto& frame : pending) SendEvent(std::move(frame));
                return;
            }
            case SioType::ConnectError: {
                const auto& data = packet->data;
                std::string text = data.is_string() ? data.get<std::string>()
                                                    : data.value("message", std::string("refused"));
                return Fail(text, "connect error");
            }
            case SioType::Disconnect:
                return End("io server disconnect");
            case SioType::Event: {
                auto event = ReadEvent(*packet);
                if (!event) return;
                // The handler is looked up when the item runs, since the events map belongs to the
                // game thread; On() therefore also affects events already queued.
                delivery_.Post([event = std::move(*event)](State& state) {
                    const auto handler = state.events.find(event.name);
                    if (handler != state.events.end() && handler->second)
                        handler->second(event.payload);
                    if (state.onAny) state.onAny(event.name, event.payload);
                });
                return;
            }
            default:
                return;  // acknowledgements are never requested by this client
        }
    }

    void SendEvent(std::string frame) {
        if (finished_) return;
        if (!namespaceOpen_) {
            pending_.push_back(std::move(frame));
            return;
        }
        // The limit covers the whole frame, leading packet digits included. With maxPayload
        // 1000000, a frame of 1000000 bytes goes out, while one of 1000001 is dropped with an
        // error and the connection stays up.
        if (frame.size() > info_.maxPayload) {
            delivery_.Error("payload too large: " + std::to_string(frame.size()) +
                            " bytes, the server takes " + std::to_string(info_.maxPayload));
            return;
        }
        Write(std::move(frame));
    }

    void Write(std::string frame) {
        if (!link_->Send(std::move(frame)))
            Fail("write queue full", "transport error: write queue full");
    }

    void ArmWatchdog() {
        // Setting a new expiry aborts the earlier wait, whose handler then sees an error and does
        // nothing. With the default 25000 and 20000 ms, the connection ends 45 seconds after the
        // last ping.
        pingTimer_.expires_after(info_.pingInterval + info_.pingTimeout);
        pingTimer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->End("ping timeout");
        });
    }

    void StopTimers() {
        // A timer that has already expired can still run its handler after cancel(); the finished_
        // test in Fail() and End() absorbs that.
        connectTimer_.cancel();
        pingTimer_.cancel();
        resolver_.cancel();
    }

    void Fail(const std::string& message, const std::string& reason) {
        if (finished_) return;
        // The error has to be posted ahead of the close, since Delivery drops whatever follows a
        // close.
        delivery_.Error(message);
        End(reason);
    }

    void End(const std::string& reason) {
        if (finished_) return;
        // Set before the link is aborted, so a callback arriving from the link finds the session
        // finished and cannot post a second close.
        finished_ = true;
        StopTimers();
        if (link_) link_->Abort();
        delivery_.Closed(reason);
    }

    asio::strand<asio::any_io_executor> strand_;
    SioClientOptions options_;
    Delivery delivery_;
    tcp::resolver resolver_;
    asio::steady_timer connectTimer_;
    asio::steady_timer pingTimer_;
    WsAddress address_;
    std::shared_ptr<asio::ssl::context> tls_;
    std::shared_ptr<detail::FrameLink> link_;
    OpenInfo info_;
    std::vector<std::string> pending_;  // emitted before the namespace was accepted
    std::mutex outgoingMutex_;
    std::vector<std::string> outgoing_;  // emitted on the game thread, not yet on the strand
    // These flags are touched only on the strand and go only from false to true; a new connection
    // gets a new session.
    bool open_ = false;
    bool namespaceOpen_ = false;
    bool finished_ = false;
};

SioClient::SioClient(asio::any_io_executor io, Poster poster) : state_(std::make_shared<State>()) {
    state_->io = std::move(io);
    state_->poster = std::move(poster);
}

SioClient::~SioClient() {
    // Stops the strand from posting more; batches already queued find the State gone through their
    // weak pointer.
    state_->alive->store(false);
    if (state_->session) state_->session->Shutdown();
}

// Replaces the url as well, so SetAddress() has to come after it. The session takes its copy in
// Connect(), so a new url or timeout counts from the next connection.
void SioClient::SetOptions(SioClientOptions options) {
    state_->options = std::move(options);
}
void SioClient::SetAddress(std::string url) {
    state_->options.url = std::move(url);
}
void SioClient::OnOpen(OpenHandler handler) {
    state_->onOpen = std::move(handler);
}
void SioClient::OnError(TextHandler handler) {
    state_->onError = std::move(handler);
}
void SioClient::OnClose(TextHandler handler) {
    state_->onClose = std::move(handler);
}
void SioClient::On(std::string event, EventHandler handler) {
    state_->events[std::move(event)] = std::move(handler);
}
void SioClient::OnAny(AnyHandler handler) {
    state_->onAny = std::move(handler);
}

void SioClient::Connect() {
    Close();
    auto& state = *state_;
    // Close() raises the number itself when it ends a connection: reconnecting from generation 1
    // passes through 2 and arrives at 3, while the old session's results still carry 1.
    ++state.generation;
    state.closeDelivered = false;
    state.open = false;
    state.session = std::make_shared<ClientSession>(
        state.io, state.options, Delivery(state.poster, state.alive, state_, state.generation));
    state.session->Start();
}

void SioClient::Close() {
    auto& state = *state_;
    if (state.session) {
        state.session->Shutdown();
        state.session.reset();
    }
    // True when the close has gone out already or nothing was ever connected, so repeated calls
    // add no second onClose.
    if (state.closeDelivered) return;
    // Nothing more of this connection reaches the game; its close goes out through the queue.
    state.closeDelivered = true;
    state.open = false;
    // If the session had ended by itself and its own close still waits in the queue, that one is
    // now dropped and the caller gets "io client disconnect" in its place, still a single close.
    ++state.generation;
    // Posted directly and without a generation check, so it arrives even when Connect() starts a
    // new connection right after.
    state.poster([weak = std::weak_ptr<State>(state_)] {
        const auto locked = weak.lock();
        if (locked && locked->onClose) locked->onClose("io client disconnect");
    });
}

bool SioClient::Emit(std::string_view event, const nlohmann::json& payload) {
    if (!state_->session) return false;
    state_->session->Emit(WriteEvent(event, payload, state_->options.nsp));
    // True means handed over, not sent: the frame may still wait for the namespace or be turned
    // down for its size.
    return true;
}

bool SioClient::IsOpen() const {
    // Reflects what the game thread has been told; a link that has just died counts as open until
    // its close item runs.
    return state_->open && !state_->closeDelivered;
}

}  // namespace wire
