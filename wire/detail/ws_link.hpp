#pragma once

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wire/detail/ws_frames.hpp"

namespace wire::detail {

// A WebSocket that carries text frames, driven on one strand, after its opening handshake.
// Every member is called on that strand. The owner learns of a close it did not ask for through
// `closed`; after Close() or Abort() no handler is called again.
class FrameLink {
  public:
    struct Handlers {
        std::function<void(std::string&& frame)> frame;
        // `reason` in socket.io's words; `error` marks a fault worth reporting (not a plain
        // hang-up).
        std::function<void(const std::string& reason, bool error)> closed;
    };

    virtual ~FrameLink() = default;

    virtual boost::asio::any_io_executor Executor() = 0;
    virtual void Start(Handlers handlers) = 0;  // begins reading
    virtual void SetReadLimit(std::size_t bytes) = 0;
    // Queues one text frame, written after those before it; false when the queue would overflow.
    virtual bool Send(std::string_view frame) = 0;
    // Writes what is queued, then the closing handshake, then drops the connection.
    virtual void Close() = 0;
    // Drops the connection at once, unless a Close() is already under way.
    virtual void Abort() = 0;
};

// Socket.io's name for why a transport ended.
inline std::string CloseReason(const boost::beast::error_code& ec, bool& error) {
    error = false;
    // OpenSSL 3 names a peer that left without closing TLS "unexpected eof while reading".
    const bool tlsTruncated = ec == boost::asio::ssl::error::stream_truncated ||
                              (ec.category() == boost::asio::error::get_ssl_category() &&
                               ERR_GET_REASON(static_cast<unsigned long>(ec.value())) ==
                                   SSL_R_UNEXPECTED_EOF_WHILE_READING);
    if (ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset ||
        tlsTruncated || ec == boost::asio::error::broken_pipe) {
        return "transport close";  // the peer hung up or vanished
    }
    error = true;
    return "transport error: " + ec.message();
}

// `Stream` is beast::tcp_stream or beast::ssl_stream<beast::tcp_stream>. Frames queued while a
// write is under way go out together in the next one.
template <class Stream>
class WsLink final : public FrameLink, public std::enable_shared_from_this<WsLink<Stream>> {
  public:
    // `leftover`: bytes read past the end of the handshake, the start of the first frames.
    WsLink(Stream stream, bool client, std::size_t maxQueuedBytes, std::string leftover)
        : stream_(std::move(stream)),
          client_(client),
          parser_(!client, 1000000),
          maxQueuedBytes_(maxQueuedBytes),
          leftover_(std::move(leftover)),
          closeTimer_(stream_.get_executor()) {}

    boost::asio::any_io_executor Executor() override { return stream_.get_executor(); }

    // Keeps something the stream depends on (its TLS context) alive as long as the link.
    void Anchor(std::shared_ptr<const void> anchor) { anchor_ = std::move(anchor); }

    void Start(Handlers handlers) override {
        handlers_ = std::make_shared<const Handlers>(std::move(handlers));
        boost::beast::get_lowest_layer(stream_).expires_never();
        if (!leftover_.empty()) {
            const std::string bytes = std::move(leftover_);
            leftover_.clear();
            if (!Consume(bytes)) return;
        }
        Read();
    }

    void SetReadLimit(std::size_t bytes) override { parser_.SetLimit(bytes); }

    bool Send(std::string_view frame) override {
        if (finished_ || closing_) return true;  // nothing more goes out; not an overflow
        if (pending_.size() + inflight_.size() + frame.size() > maxQueuedBytes_) return false;
        AppendFrame(pending_, Opcode::Text, frame, Mask());
        Write();
        return true;
    }

    void Close() override {
        if (finished_ || closing_) return;
        handlers_.reset();
        BeginClose(1000);
    }

    void Abort() override {
        handlers_.reset();
        if (!closing_) Finish("", false);
    }

  private:
    using Self = WsLink<Stream>;
    static constexpr std::size_t kReadChunk = 64 * 1024;
    static constexpr std::chrono::seconds kCloseWait{5};

    MaskKeys* Mask() { return client_ ? &maskKeys_ : nullptr; }

    void Read() {
        stream_.async_read_some(
            readBuffer_.prepare(kReadChunk),
            boost::beast::bind_front_handler(&Self::OnRead, this->shared_from_this()));
    }

    void OnRead(boost::beast::error_code ec, std::size_t bytes) {
        if (finished_) return;
        if (ec) {
            bool error = false;
            const std::string reason = CloseReason(ec, error);
            return Finish(closing_ ? "" : reason, error && !closing_);
        }
        readBuffer_.commit(bytes);
        const std::string_view data(static_cast<const char*>(readBuffer_.data().data()),
                                    readBuffer_.size());
        const bool more = Consume(data);
        readBuffer_.consume(readBuffer_.size());
        if (more && !finished_) Read();
    }

    // False once the link is over.
    bool Consume(std::string_view data) {
        messages_.clear();
        const auto result = parser_.Feed(data, messages_);
        for (auto& message : messages_) {
            if (finished_) return false;
            switch (message.opcode) {
                case Opcode::Text: {
                    // The local copy keeps the handler alive when it closes the link from inside.
                    const auto handlers = handlers_;
                    if (handlers && handlers->frame && !closing_)
                        handlers->frame(std::move(message.payload));
                    break;
                }
                case Opcode::Ping:
                    if (!closing_) {
                        AppendFrame(pending_, Opcode::Pong, message.payload, Mask());
                        Write();
                    }
                    break;
                case Opcode::Close: {
                    if (closing_) {
                        Finish("", false);  // the answer to our close
                        return false;
                    }
                    // The peer is leaving: tell the owner now, then answer and hang up.
                    const auto handlers = std::move(handlers_);
                    handlers_.reset();
                    peerClosed_ = true;
                    const int code = message.payload.size() >= 2
                                         ? (static_cast<unsigned char>(message.payload[0]) << 8) |
                                               static_cast<unsigned char>(message.payload[1])
                                         : 1000;
                    BeginClose(code == 1005 || code == 1006 ? 1000 : code);
                    if (handlers && handlers->closed) handlers->closed("transport close", false);
                    return true;
                }
                default:
                    break;  // pongs; binary frames only carry attachments, which this protocol
                            // never uses
            }
        }
        if (finished_) return false;
        if (result == FrameParser::Result::TooBig) {
            Finish("payload too large", true);
            return false;
        }
        if (result == FrameParser::Result::ProtocolError) {
            Finish("transport error: bad WebSocket frame", true);
            return false;
        }
        return true;
    }

    void BeginClose(int code) {
        closing_ = true;
        const char status[2] = {static_cast<char>((code >> 8) & 0xFF),
                                static_cast<char>(code & 0xFF)};
        AppendFrame(pending_, Opcode::Close, std::string_view(status, 2), Mask());
        Write();
        closeTimer_.expires_after(kCloseWait);
        closeTimer_.async_wait([self = this->shared_from_this()](boost::beast::error_code ec) {
            if (!ec) self->Finish("", false);
        });
    }

    void Write() {
        if (!inflight_.empty() || pending_.empty() || finished_) return;
        inflight_.swap(pending_);
        boost::asio::async_write(
            stream_, boost::asio::buffer(inflight_),
            boost::beast::bind_front_handler(&Self::OnWrite, this->shared_from_this()));
    }

    void OnWrite(boost::beast::error_code ec, std::size_t) {
        inflight_.clear();
        if (finished_) return;
        if (ec) {
            bool error = false;
            const std::string reason = CloseReason(ec, error);
            return Finish(closing_ ? "" : reason, error && !closing_);
        }
        if (closing_ && pending_.empty() && peerClosed_)
            return Finish("", false);  // our answer to its close is out
        Write();
    }

    void Finish(const std::string& reason, bool error) {
        if (finished_) return;
        finished_ = true;
        closeTimer_.cancel();
        pending_.clear();
        boost::beast::error_code ignored;
        boost::beast::get_lowest_layer(stream_).socket().shutdown(
            boost::asio::socket_base::shutdown_both, ignored);
        boost::beast::get_lowest_layer(stream_).close();
        const auto handlers = std::move(handlers_);
        handlers_.reset();
        if (handlers && handlers->closed && !reason.empty()) handlers->closed(reason, error);
    }

    std::shared_ptr<const void> anchor_;
    Stream stream_;
    bool client_;
    FrameParser parser_;
    MaskKeys maskKeys_;
    std::size_t maxQueuedBytes_;
    std::string leftover_;
    boost::asio::steady_timer closeTimer_;
    boost::beast::flat_buffer readBuffer_;
    std::vector<WsMessage> messages_;
    std::string pending_;   // frames waiting for the current write to finish
    std::string inflight_;  // the bytes of the write under way
    std::shared_ptr<const Handlers> handlers_;
    bool closing_ = false;
    bool peerClosed_ = false;
    bool finished_ = false;
};

}  // namespace wire::detail
