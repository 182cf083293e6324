#pragma once

#include <functional>
#include <memory>

#include "wire/http_client.hpp"

namespace corvanta {

// One request in flight; destroying it abandons the request (its completion never runs).
class HttpCall {
  public:
    virtual ~HttpCall() = default;
};

// The HTTP client as the client uses it; completions run on the main thread.
class HttpPort {
  public:
    using Completion = std::function<void(const wire::HttpResponse& response)>;

    virtual ~HttpPort() = default;
    [[nodiscard]] virtual std::unique_ptr<HttpCall> Send(wire::HttpRequest request,
                                                         Completion done) = 0;
};

wire::HttpRequest HttpGet(std::string url);
wire::HttpRequest HttpPostJson(std::string url, std::string body);

}  // namespace corvanta
