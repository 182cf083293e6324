// The HTTP client against the HTTP side of our own server, on loopback.
#include "wire/http_client.hpp"

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <mutex>

#include "wire/cipher.hpp"
#include "wire/io_thread.hpp"
#include "wire/sio_server.hpp"
#include "wire/tests/support/test_certificate.hpp"
#include "wire/work_queue.hpp"

namespace wire {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

// Runs a real server on the I/O thread of io_ and the client from the test thread, where queue_
// delivers its results. mutex_ guards held_, which the server's handler fills on one thread and a
// test reads on the other. server_ is declared after io_, so it is destroyed while io_ still
// exists.
class HttpClientTest : public testing::Test {
  protected:
    // Answers every request with a JSON description of what arrived, except the paths below.
    void StartServer(SioServerOptions options = {}) {
        server_ = std::make_unique<SioServer>(io_.Executor(), std::move(options));
        server_->OnHttp([this](const HttpServerRequest& request, SioServer::Responder respond) {
            if (request.path == "/never") {
                std::lock_guard lock(mutex_);
                // The responder is stored unanswered, which keeps the request waiting until a test
                // calls it.
                held_.push_back(std::move(respond));
                return;
            }
            if (request.path == "/bytes") {
                std::string bytes;
                for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
                return respond({200, "image/png", {}, bytes});
            }
            // The body goes back as Base64 because a JSON string must be valid UTF-8 and request
            // bodies here may be binary.
            json headers = json::object();
            for (const auto& [name, value] : request.headers) headers[name] = value;
            respond({request.path == "/missing" ? 404u : 200u,
                     "application/json",
                     {{"X-Reply", "yes"}},
                     json{{"method", request.method},
                          {"target", request.target},
                          {"headers", headers},
                          {"body64", Base64Encode(request.body)}}
                         .dump()});
        });
        std::string error;
        // ASSERT_TRUE returns from this helper only; the calling test goes on.
        ASSERT_TRUE(server_->Start(error)) << error;
    }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(server_->Port()) + path;
    }

    static std::string Body(const json& echo) {
        std::string bytes;
        EXPECT_TRUE(Base64Decode(echo.value("body64", ""), bytes));
        return bytes;
    }

    // Sends one request and runs the queue on this thread until the callback has stored its
    // result. The callback refers to the local `response`, so it must not run after this method
    // returns. If the wait fails, an empty response is returned and the caller's checks can still
    // run.
    HttpResponse Fetch(HttpClient& client, HttpRequest request) {
        std::optional<HttpResponse> response;
        auto handle =
            client.Send(std::move(request), [&](HttpResponse r) { response = std::move(r); });
        EXPECT_TRUE(queue_.RunUntil([&] { return response.has_value(); }));
        EXPECT_FALSE(handle.Pending());
        return response.value_or(HttpResponse{});
    }

    WorkQueue queue_;
    IoThread io_;
    std::unique_ptr<SioServer> server_;
    std::mutex mutex_;
    std::vector<SioServer::Responder> held_;
};

TEST_F(HttpClientTest, GetAndPostJsonWithHeaders) {
    StartServer();
    HttpClient client(queue_.poster());
    const auto got = Fetch(client, HttpRequest::Get(Url("/chooseServer?v=1")));
    ASSERT_TRUE(got.ok()) << got.error;
    EXPECT_EQ(got.status, 200);
    // The server sends "X-Reply"; the lower-case name shows that lookup ignores case.
    EXPECT_EQ(FindHeader(got.headers, "x-reply"), "yes");
    const auto echo = json::parse(got.body);
    EXPECT_EQ(echo["method"], "GET");
    EXPECT_EQ(echo["target"], "/chooseServer?v=1");

    const auto posted = Fetch(client, HttpRequest::PostJson(Url("/support"), R"({"q":"hi"})",
                                                            {{"Authorization", "Bearer t"}}));
    ASSERT_TRUE(posted.ok()) << posted.error;
    const auto post = json::parse(posted.body);
    EXPECT_EQ(post["method"], "POST");
    EXPECT_EQ(Body(post), R"({"q":"hi"})");
    EXPECT_EQ(post["headers"]["Content-Type"], "application/json");
    EXPECT_EQ(post["headers"]["Authorization"], "Bearer t");
}

TEST_F(HttpClientTest, MultipartFormCarriesFieldsAndOneFile) {
    StartServer();
    HttpClient client(queue_.poster());
    // The length is given because the literal holds a zero byte; without it the string would end
    // after 8 of its 11 bytes.
    const std::string picture("\x89PNG\r\n\x1a\n\0\1\2", 11);
    const auto response = Fetch(
        client, HttpRequest::Multipart(Url("/uploadImage"), {{"userId", "u-7"}, {"kind", "avatar"}},
                                       FormFile{"file", "me.png", "image/png", picture}));
    ASSERT_TRUE(response.ok()) << response.error;
    const auto echo = json::parse(response.body);
    const std::string contentType = echo["headers"]["Content-Type"];
    EXPECT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
    const std::string body = Body(echo);
    EXPECT_NE(body.find("name=\"userId\"\r\n\r\nu-7\r\n"), std::string::npos);
    // Finding the picture directly behind the blank line shows that its zero and line-break bytes
    // were sent unchanged.
    EXPECT_NE(body.find("name=\"file\"; filename=\"me.png\"\r\nContent-Type: image/png\r\n\r\n" +
                        picture),
              std::string::npos);
}

TEST_F(HttpClientTest, BinaryDownloadsAndErrorStatusesArriveWhole) {
    StartServer();
    HttpClient client(queue_.poster());
    const auto bytes = Fetch(client, HttpRequest::Get(Url("/bytes")));
    ASSERT_TRUE(bytes.ok());
    ASSERT_EQ(bytes.body.size(), 256u);
    EXPECT_EQ(static_cast<unsigned char>(bytes.body[255]), 255);
    auto capped = HttpRequest::Get(Url("/bytes"));
    // One byte below the 256 the server sends. The limit is inclusive, as the same request passes
    // below with 256, and a refused response carries no partial body.
    capped.maxBodyBytes = 255;
    const auto refused = Fetch(client, capped);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error, "the response is larger than 255 bytes");
    EXPECT_TRUE(refused.body.empty());
    capped.maxBodyBytes = 256;
    EXPECT_EQ(Fetch(client, capped).body.size(), 256u);
    // Loopback is no public address, whether named or written out.
    for (const std::string& url :
         {Url("/bytes"), "http://localhost:" + std::to_string(server_->Port()) + "/bytes"}) {
        auto request = HttpRequest::Get(url);
        request.publicAddressesOnly = true;
        const auto blocked = Fetch(client, request);
        EXPECT_FALSE(blocked.ok()) << url;
        EXPECT_FALSE(blocked.error.empty()) << url;
    }
    const auto missing = Fetch(client, HttpRequest::Get(Url("/missing")));
    // A 404 is a completed exchange: error stays empty, and only ok() reports the status as a
    // failure.
    EXPECT_TRUE(missing.error.empty());
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.ok());
}

TEST_F(HttpClientTest, SocketPathRefusesOtherProtocolVersionsAndPolling) {
    StartServer();
    HttpClient client(queue_.poster());
    struct Case {
        const char* target;
        long status;
        const char* body;
    };
    // The first target fails on the version, before its transport matters. The second passes that
    // check and fails on polling. Both are plain GET requests, not upgrades.
    for (const auto& c : {Case{"/socket.io/?EIO=3&transport=websocket", 400,
                               R"({"code":5,"message":"Unsupported protocol version"})"},
                          Case{"/socket.io/?EIO=4&transport=polling", 400,
                               R"({"code":0,"message":"Transport unknown"})"}}) {
        const auto response = Fetch(client, HttpRequest::Get(Url(c.target)));
        EXPECT_EQ(response.status, c.status) << c.target;
        EXPECT_EQ(response.body, c.body);
    }
    // Without an HTTP handler every other path is 404.
    SioServer bare(io_.Executor(), {});
    std::string error;
    ASSERT_TRUE(bare.Start(error));
    const auto response = Fetch(
        client,
        HttpRequest::Get("http://127.0.0.1:" + std::to_string(bare.Port()) + "/chooseServer"));
    EXPECT_EQ(response.status, 404);
}

TEST_F(HttpClientTest, ServerAnswersRequestsSentBackToBackOnOneConnection) {
    StartServer();
    // A raw socket lets both requests go out in one write. The server may then read the second
    // along with the first, and must keep those bytes for its next read.
    boost::asio::io_context context;
    boost::asio::ip::tcp::socket socket(context);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), server_->Port()});
    // The first request keeps the connection open by HTTP/1.1 default. The second asks for close,
    // so the server ends the connection and the loop below stops at end of stream.
    const std::string two =
        "GET /first HTTP/1.1\r\nHost: x\r\n\r\nGET /second HTTP/1.1\r\nHost: x\r\nConnection: "
        "close\r\n\r\n";
    boost::asio::write(socket, boost::asio::buffer(two));
    std::string received;
    boost::system::error_code ec;
    char chunk[4096];
    while (!ec) {
        const auto got = socket.read_some(boost::asio::buffer(chunk), ec);
        received.append(chunk, got);
    }
    const auto first = received.find("/first");
    const auto second = received.find("/second");
    ASSERT_NE(first, std::string::npos) << received;
    ASSERT_NE(second, std::string::npos) << received;
    EXPECT_LT(first, second);
}

TEST_F(HttpClientTest, BodiesAboveTheServerLimitAreRefused) {
    SioServerOptions options;
    options.maxHttpBody = 1000;
    StartServer(options);
    HttpClient client(queue_.poster());
    // 902 bytes stay under the limit of 1000; the 2002 bytes further down exceed it. Spaces before
    // the braces pad the body without breaking the JSON.
    const auto small =
        Fetch(client, HttpRequest::PostJson(Url("/support"), std::string(900, ' ') + "{}"));
    EXPECT_EQ(small.status, 200);
    const auto large =
        Fetch(client, HttpRequest::PostJson(Url("/support"), std::string(2000, ' ') + "{}"));
    EXPECT_EQ(large.status, 413);
}

TEST_F(HttpClientTest, TotalTimeoutEndsAStalledRequest) {
    StartServer();
    HttpClient client(queue_.poster());
    auto request = HttpRequest::Get(Url("/never"));
    // The server holds this request unanswered, so the client's own limit has to end it. Status 0
    // means that no response arrived.
    request.totalTimeout = milliseconds(200);
    const auto response = Fetch(client, request);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, CancelledRequestsNeverComplete) {
    StartServer();
    HttpClient client(queue_.poster());
    bool cancelledRan = false;
    // Cancelled while in flight.
    auto inFlight =
        client.Send(HttpRequest::Get(Url("/never")), [&](HttpResponse) { cancelledRan = true; });
    EXPECT_TRUE(inFlight.Pending());
    inFlight.Cancel();
    EXPECT_FALSE(inFlight.Pending());
    // Dropped after its result was already queued to this thread.
    {
        auto queued = client.Send(HttpRequest::Get(Url("/bytes")),
                                  [&](HttpResponse) { cancelledRan = true; });
        // Waits until a result sits in the queue but does not run it. Leaving the scope destroys
        // the handle, and the queued callback must then be skipped.
        ASSERT_TRUE(queue_.WaitForTask());
    }
    {
        std::lock_guard lock(mutex_);
        // Answers the held request late, when its client has given up. held_ may be empty if the
        // cancel came before the request reached the server.
        for (auto& respond : held_) respond({200, "text/plain", {}, "late"});
    }
    // A later request still works, and by then the cancelled ones had every chance to run.
    const auto after = Fetch(client, HttpRequest::Get(Url("/bytes")));
    EXPECT_TRUE(after.ok());
    // Runs what is still queued, so a stray callback would show before the check.
    queue_.Drain();
    EXPECT_FALSE(cancelledRan);
}

TEST_F(HttpClientTest, HttpsVerifiesTheServer) {
    const test::TestCertificate certificate;
    SioServerOptions options;
    options.certificateFile = certificate.CertificateFile();
    options.privateKeyFile = certificate.KeyFile();
    StartServer(options);
    // The server's own certificate is handed to this client to trust. The second client below
    // relies on default trust, which does not include the test certificate, so its connection
    // fails before a response and status stays 0.
    HttpClient trusting(queue_.poster(), {certificate.CertificateFile(), "corvanta"});
    const auto good = Fetch(trusting, HttpRequest::Get(Url("/chooseServer", "https")));
    EXPECT_TRUE(good.ok()) << good.error;
    HttpClient systemOnly(queue_.poster());
    const auto refused = Fetch(systemOnly, HttpRequest::Get(Url("/chooseServer", "https")));
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
}

}  // namespace
}  // namespace wire
