/*
 * Puts the link's two ports on the transport clients. WireSocket and WireHttp mostly forward
 * calls; the exceptions are SetAddress, which rebuilds the client options, OnOpen, which turns
 * JSON into text, and Send, which wraps the request handle.
 */
#pragma once

#include <memory>

#include "client/net/link/http_port.hpp"
#include "client/net/link/socket_port.hpp"
#include "wire/http_client.hpp"
#include "wire/io_thread.hpp"
#include "wire/sio_client.hpp"

namespace corvanta {

// The link's socket on the transport layer's socket.io client.
class WireSocket : public SocketPort {
  public:
    WireSocket(boost::asio::any_io_executor io, wire::Poster poster, wire::TlsOptions tls);

    void SetAddress(std::string url) override;
    void OnOpen(TextHandler handler) override;
    void OnError(TextHandler handler) override { client_.OnError(std::move(handler)); }
    void OnClose(TextHandler handler) override { client_.OnClose(std::move(handler)); }
    void On(std::string event, EventHandler handler) override {
        client_.On(std::move(event), std::move(handler));
    }
    void Connect() override { client_.Connect(); }
    void Close() override { client_.Close(); }
    void Emit(std::string_view event, const nlohmann::json& payload) override {
        client_.Emit(event, payload);
    }

  private:
    wire::SioClient client_;
    // Kept for SetAddress, which needs it each time it builds new options.
    wire::TlsOptions tls_;
};

// HTTP on the transport layer's client.
class WireHttp : public HttpPort {
  public:
    WireHttp(wire::Poster poster, wire::HttpClientOptions options);
    // The caller has to keep the result: letting it go cancels the request.
    std::unique_ptr<HttpCall> Send(wire::HttpRequest request, Completion done) override;

  private:
    wire::HttpClient client_;
};

}  // namespace corvanta
