#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace wire::detail {

// A WebSocket that carries text frames, driven on one strand. Every member is called on that
// strand. The owner learns of a close it did not ask for through `closed`; after Close() or
// Abort() no handler is called again.
class FrameLink {
 public:
  struct Handlers {
    std::function<void(std::string&& frame)> frame;
    // `reason` in socket.io's words; `error` marks a fault worth reporting (not a plain hang-up).
    std::function<void(const std::string& reason, bool error)> closed;
  };

  virtual ~FrameLink() = default;

  virtual boost::asio::any_io_executor Executor() = 0;
  virtual void Start(Handlers handlers) = 0;  // begins reading
  virtual void SetReadLimit(std::size_t bytes) = 0;
  // Queues one text frame, written after those before it; false when the queue would overflow.
  virtual bool Send(std::string frame) = 0;
  // Writes what is queued, then the closing handshake, then drops the connection.
  virtual void Close() = 0;
  // Drops the connection at once, unless a Close() is already under way.
  virtual void Abort() = 0;
};

// Socket.io's name for why a transport ended.
inline std::string CloseReason(const boost::beast::error_code& ec, bool& error) {
  namespace websocket = boost::beast::websocket;
  error = false;
  if (ec == websocket::error::closed || ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset ||
      ec == boost::asio::ssl::error::stream_truncated || ec == boost::asio::error::broken_pipe) {
    return "transport close";  // the peer hung up or vanished
  }
  if (ec == websocket::error::message_too_big || ec == boost::beast::http::error::body_limit) {
    error = true;
    return "payload too large";
  }
  error = true;
  return "transport error: " + ec.message();
}

template <class Stream>
class WsLink final : public FrameLink, public std::enable_shared_from_this<WsLink<Stream>> {
 public:
  template <class... Args>
  explicit WsLink(std::size_t maxQueuedBytes, Args&&... args)
      : ws_(std::forward<Args>(args)...), maxQueuedBytes_(maxQueuedBytes) {}

  boost::beast::websocket::stream<Stream>& Socket() { return ws_; }

  boost::asio::any_io_executor Executor() override { return ws_.get_executor(); }

  void Start(Handlers handlers) override {
    handlers_ = std::make_shared<const Handlers>(std::move(handlers));
    ws_.text(true);
    Read();
  }

  void SetReadLimit(std::size_t bytes) override { ws_.read_message_max(bytes); }

  bool Send(std::string frame) override {
    if (finished_ || closing_) return true;  // nothing more goes out; not an overflow
    if (queuedBytes_ + frame.size() > maxQueuedBytes_) return false;
    queuedBytes_ += frame.size();
    queue_.push_back(std::move(frame));
    Write();
    return true;
  }

  void Close() override {
    if (finished_ || closing_) return;
    closing_ = true;
    handlers_.reset();
    Write();
  }

  void Abort() override {
    handlers_.reset();
    if (!closing_) Finish("", false);
  }

 private:
  using Self = WsLink<Stream>;

  void Read() {
    ws_.async_read(buffer_, boost::beast::bind_front_handler(&Self::OnRead, this->shared_from_this()));
  }

  void OnRead(boost::beast::error_code ec, std::size_t) {
    if (finished_) return;
    if (ec) {
      bool error = false;
      const std::string reason = CloseReason(ec, error);
      return Finish(reason, error);
    }
    std::string frame = boost::beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    // Binary frames only carry attachments, which this protocol never uses. The local copy keeps
    // the handler alive when it closes the link from inside.
    const auto handlers = handlers_;
    if (ws_.got_text() && handlers && handlers->frame) handlers->frame(std::move(frame));
    if (!finished_) Read();
  }

  void Write() {
    if (writing_ || finished_) return;
    if (queue_.empty()) {
      if (closing_) SendClose();
      return;
    }
    writing_ = true;
    ws_.async_write(boost::asio::buffer(queue_.front()),
                    boost::beast::bind_front_handler(&Self::OnWrite, this->shared_from_this()));
  }

  void OnWrite(boost::beast::error_code ec, std::size_t) {
    writing_ = false;
    if (finished_) return;
    queuedBytes_ -= queue_.front().size();
    queue_.pop_front();
    if (ec) {
      bool error = false;
      const std::string reason = CloseReason(ec, error);
      return Finish(reason, error);
    }
    Write();
  }

  void SendClose() {
    writing_ = true;
    ws_.async_close(boost::beast::websocket::close_code::normal,
                    [self = this->shared_from_this()](boost::beast::error_code) { self->Finish("", false); });
  }

  void Finish(const std::string& reason, bool error) {
    if (finished_) return;
    finished_ = true;
    queue_.clear();
    queuedBytes_ = 0;
    boost::beast::error_code ignored;
    boost::beast::get_lowest_layer(ws_).socket().shutdown(boost::asio::socket_base::shutdown_both, ignored);
    boost::beast::get_lowest_layer(ws_).close();
    const auto handlers = std::move(handlers_);
    handlers_.reset();
    if (handlers && handlers->closed) handlers->closed(reason, error);
  }

  boost::beast::websocket::stream<Stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  std::size_t queuedBytes_ = 0;
  std::size_t maxQueuedBytes_;
  std::shared_ptr<const Handlers> handlers_;
  bool writing_ = false;
  bool closing_ = false;
  bool finished_ = false;
};

}  // namespace wire::detail
