#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wire/http_types.hpp"
#include "wire/poster.hpp"

namespace wire {
namespace detail {
struct HttpClientState;
struct HttpTransfer;
}  // namespace detail

struct FormField {
    std::string name;
    std::string value;
};

struct FormFile {
    std::string field;     // form field name, e.g. "file"
    std::string fileName;  // file name sent to the server
    std::string contentType = "application/octet-stream";
    std::string bytes;
};

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;  // POST body; ignored for a multipart form
    // A multipart/form-data POST when any field or the file is present.
    std::vector<FormField> formFields;
    std::optional<FormFile> formFile;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
    // 0: no limit. A response body longer than this aborts the transfer with an error.
    std::size_t maxBodyBytes = 0;
    // Refuses to connect to a loopback, private or link-local address, whatever the name resolved
    // to and wherever a redirect leads: for addresses another party chose.
    bool publicAddressesOnly = false;

    static HttpRequest Get(std::string url);
    // POST with Content-Type application/json and the given extra headers.
    static HttpRequest PostJson(std::string url, std::string jsonBody, HttpHeaders headers = {});
    static HttpRequest Multipart(std::string url, std::vector<FormField> fields,
                                 std::optional<FormFile> file);
};

struct HttpResponse {
    long status = 0;  // HTTP status; 0 when no response arrived
    HttpHeaders headers;
    std::string body;  // raw bytes (a picture download is binary)
    std::string
        error;  // transport failure (resolve, connect, TLS, timeout); empty when a response arrived

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// Owns one request in flight. Cancelling or destroying it aborts the transfer and guarantees
// the completion is never called, even when its result was already queued to the caller's thread.
// Use it on the thread the poster delivers to.
class HttpRequestHandle {
  public:
    HttpRequestHandle() = default;
    ~HttpRequestHandle();
    HttpRequestHandle(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle& operator=(HttpRequestHandle&& other) noexcept;
    HttpRequestHandle(const HttpRequestHandle&) = delete;
    HttpRequestHandle& operator=(const HttpRequestHandle&) = delete;

    void Cancel();
    bool Pending() const;  // started, not cancelled, and the completion not yet delivered

    explicit HttpRequestHandle(std::shared_ptr<detail::HttpTransfer> transfer);

  private:
    std::shared_ptr<detail::HttpTransfer> transfer_;
};

struct HttpClientOptions {
    std::string extraCaFile;  // PEM bundle trusted besides the system store
    std::string userAgent = "corvanta";
};

// HTTP/HTTPS on libcurl's multi interface, on one background thread. Peers are verified against
// the system store, host names checked. Completions reach the caller through the poster, in the
// order the transfers finish.
class HttpClient {
  public:
    using Completion = std::function<void(HttpResponse)>;

    explicit HttpClient(Poster poster, HttpClientOptions options = {});
    // Aborts every transfer and joins the background thread; completions not yet run are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    [[nodiscard]] HttpRequestHandle Send(HttpRequest request, Completion done);

  private:
    std::shared_ptr<detail::HttpClientState> state_;
};

}  // namespace wire
