/*
 * Adapts the transport layer's socket.io and HTTP clients to SocketPort and HttpPort, mainly by
 * converting callbacks and wrapping the request handle.
 */
#include "client/net/link/wire_adapters.hpp"

namespace corvanta {
namespace {

// Ties the handle to the port's ownership rule: destroying the HttpCall destroys the handle with
// it.
class WireCall : public HttpCall {
  public:
    explicit WireCall(wire::HttpRequestHandle handle) : handle_(std::move(handle)) {}

  private:
    wire::HttpRequestHandle handle_;  // cancels on destruction
};

}  // namespace

WireSocket::WireSocket(boost::asio::any_io_executor io, wire::Poster poster, wire::TlsOptions tls)
    : client_(std::move(io), std::move(poster)), tls_(std::move(tls)) {}

void WireSocket::SetAddress(std::string url) {
    wire::SioClientOptions options;
    options.url = std::move(url);
    // The options are built anew for each address, so the TLS settings have to be put in again.
    options.tls = tls_;
    client_.SetOptions(std::move(options));
}

void WireSocket::OnOpen(TextHandler handler) {
    // The port's handler takes text, while the client gives the connect data as JSON.
    client_.OnOpen([handler = std::move(handler)](const nlohmann::json& connectData) {
        handler(connectData.dump());
    });
}

WireHttp::WireHttp(wire::Poster poster, wire::HttpClientOptions options)
    : client_(std::move(poster), std::move(options)) {}

std::unique_ptr<HttpCall> WireHttp::Send(wire::HttpRequest request, Completion done) {
    return std::make_unique<WireCall>(client_.Send(
        std::move(request), [done = std::move(done)](wire::HttpResponse r) { done(r); }));
}

}  // namespace corvanta
