/*
 * Builds the GET and JSON POST requests that HttpPort::Send takes; nothing is sent here, and
 * HttpGet keeps the request's default method.
 */
#include "client/net/link/http_port.hpp"

namespace corvanta {

wire::HttpRequest HttpGet(std::string url) {
    wire::HttpRequest request;
    request.url = std::move(url);
    return request;
}

wire::HttpRequest HttpPostJson(std::string url, std::string body) {
    wire::HttpRequest request;
    request.method = wire::HttpRequest::Method::Post;
    request.url = std::move(url);
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(body);
    return request;
}

}  // namespace corvanta
