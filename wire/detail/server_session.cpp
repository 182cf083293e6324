/*
 * Runs one client connection from the open packet through the namespace connect, heartbeats and
 * events to its end. Frames from the link enter at OnFrame, which deals with transport packets and
 * hands messages to OnMessage, and that reaches the server's handlers through Notify. Emit, Close
 * and Shutdown move their work onto the link's executor, where frames and timers are also handled.
 * A session counts as live between connected_ being set in OnMessage and finished_ being set in
 * End, the single exit for every cause. It must be owned by a shared_ptr before Start, which hands
 * out weak and shared references to itself.
 */
#include "wire/detail/server_session.hpp"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include "wire/cipher.hpp"

namespace wire::detail {

namespace asio = boost::asio;
using nlohmann::json;

std::string NewSessionId() {
    // The count of 15 divides by 3, so Base64 gives exactly 20 characters and no '=' that would
    // need removing.
    std::array<unsigned char, 15> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("system random source failed");
    }
    std::string id =
        Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::replace(id.begin(), id.end(), '+', '-');
    std::replace(id.begin(), id.end(), '/', '_');
    return id;
}

ServerSession::ServerSession(std::shared_ptr<SioServerState> server,
                             std::shared_ptr<FrameLink> link, std::uint64_t id,
                             std::string remoteAddress)
    : server_(std::move(server)),
      link_(std::move(link)),
      id_(id),
      sid_(NewSessionId()),
      remoteAddress_(std::move(remoteAddress)),
      connectTimer_(link_->Executor()),
      pingTimer_(link_->Executor()),
      pongTimer_(link_->Executor()) {}

void ServerSession::Start() {
    const auto& options = server_->options;
    // Set before the link starts, because starting may at once parse bytes left over from the
    // handshake, and the limit must cover those too.
    link_->SetReadLimit(options.maxPayload);
    FrameLink::Handlers handlers;
    // The session owns the link and the link keeps these handlers, so a strong reference here
    // would form a cycle and neither would be freed.
    handlers.frame = [weak = weak_from_this()](std::string&& frame) {
        if (const auto self = weak.lock()) self->OnFrame(frame);
    };
    handlers.closed = [weak = weak_from_this()](const std::string& reason, bool) {
        if (const auto self = weak.lock()) self->End(reason);
    };
    link_->Start(std::move(handlers));
    OpenInfo info;
    info.sid = sid_;
    info.pingInterval = options.pingInterval;
    info.pingTimeout = options.pingTimeout;
    info.maxPayload = options.maxPayload;
    link_->Send(WriteOpen(info));
    connectTimer_.expires_after(options.connectTimeout);
    // The wait holds the session alive until it fires or End cancels it. The test of connected_
    // covers a timer that had already expired, with its handler queued, when the connect cancelled
    // it.
    connectTimer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
        if (!ec && !self->connected_) self->End("connect timeout");
    });
    SchedulePing();
}

// Keeps one ping in flight at a time: wait pingInterval, send "2", then allow pingTimeout for the
// pong. The next round starts from OnFrame when the pong arrives, so a silent client is dropped
// about pingInterval plus pingTimeout after its last one. An unasked pong merely restarts the
// interval, since setting a new expiry cancels the pending wait.
void ServerSession::SchedulePing() {
    pingTimer_.expires_after(server_->options.pingInterval);
    pingTimer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
        if (ec || self->finished_) return;
        if (!self->link_->Send("2")) return self->End("write queue full");
        self->pongTimer_.expires_after(self->server_->options.pingTimeout);
        self->pongTimer_.async_wait([self](boost::system::error_code pongEc) {
            if (!pongEc) self->End("ping timeout");
        });
    });
}

void ServerSession::OnFrame(const std::string& frame) {
    if (finished_) return;
    std::string error;
    const auto packet = ParseEio(frame, error);
    if (!packet) return End("parse error");
    switch (packet->type) {
        case EioType::Pong:
            pongTimer_.cancel();
            return SchedulePing();
        case EioType::Close:
            return End("transport close");
        case EioType::Message:
            return OnMessage(packet->payload);
        default:
            return;
    }
}

void ServerSession::OnMessage(std::string_view message) {
    std::string error;
    auto packet = ParseSio(message, error);
    if (!packet) return End("parse error");
    if (packet->type == SioType::Connect) {
        // Only the root namespace exists here. A refusal leaves the connection open and the
        // connect timer running, so the client can still join "/" in time.
        if (packet->nsp != "/") {
            SioPacket refusal;
            refusal.type = SioType::ConnectError;
            refusal.nsp = packet->nsp;
            refusal.data = {{"message", "Invalid namespace"}};
            if (!link_->Send(WriteSio(refusal))) End("write queue full");
            return;
        }
        // A repeated connect gets no second reply and leaves auth_ as it was.
        if (connected_) return;
        auth_ = std::move(packet->data);
        connectTimer_.cancel();
        SioPacket accepted;
        accepted.type = SioType::Connect;
        // This id is newly drawn and differs from sid_, which went out in the open packet.
        accepted.data = {{"sid", NewSessionId()}};
        if (!link_->Send(WriteSio(accepted))) return End("write queue full");
        // Set after the acceptance is queued, so no event can precede it, and before the handler
        // runs, because an Emit from inside onConnect would otherwise be dropped.
        connected_ = true;
        server_->Notify([&] {
            if (server_->onConnect) server_->onConnect(shared_from_this());
        });
        return;
    }
    if (!connected_ || packet->nsp != "/") return;  // nothing but a connect counts before one
    if (packet->type == SioType::Disconnect) return End("client namespace disconnect");
    if (packet->type != SioType::Event) return;
    auto event = ReadEvent(*packet);
    if (!event) return;
    server_->Notify([&] {
        if (server_->onEvent) server_->onEvent(shared_from_this(), event->name, event->payload);
    });
}

// The frame is built on the calling thread, so `payload` need not outlive the call. The state is
// tested again on the executor because the session may have ended in between; events emitted
// before the connect are silently dropped.
void ServerSession::Emit(std::string_view event, const json& payload) {
    if (finished_) return;
    // Inline when already on this connection's strand (an answer from inside OnEvent).
    asio::dispatch(link_->Executor(),
                   [self = shared_from_this(), frame = WriteEvent(event, payload)]() mutable {
                       if (self->finished_ || !self->connected_) return;
                       if (!self->link_->Send(std::move(frame))) self->End("write queue full");
                   });
}

void ServerSession::Close() {
    // Posting, unlike dispatching, never runs inline, so a handler that closes its own session
    // returns before the teardown starts.
    asio::post(link_->Executor(),
               [self = shared_from_this()] { self->Disconnect("server namespace disconnect"); });
}

void ServerSession::Shutdown() {
    asio::post(link_->Executor(),
               [self = shared_from_this()] { self->Disconnect("server shutting down"); });
}

// The order matters: "41" must be queued before Close, after which the link accepts no more
// frames. Close also drops the link's handlers, so no `closed` call will follow and End has to be
// called here.
void ServerSession::Disconnect(const std::string& reason) {
    if (finished_) return;
    if (connected_) link_->Send("41");
    link_->Close();
    End(reason);
}

void ServerSession::End(const std::string& reason) {
    // Timers, link errors and full queues can each lead here; the exchange lets only the first
    // through, and its reason is the one reported.
    if (finished_.exchange(true)) return;
    connectTimer_.cancel();
    pingTimer_.cancel();
    pongTimer_.cancel();
    link_->Abort();  // does nothing after a graceful Close, which is already under way
    server_->RemovePeer(id_);
    // A client that never completed the connect was never announced, so its end is not reported
    // either. connected_ stays true afterwards, which is why IsOpen tests both flags.
    if (connected_) {
        server_->Notify([&] {
            if (server_->onDisconnect) server_->onDisconnect(shared_from_this(), reason);
        });
    }
}

}  // namespace wire::detail
