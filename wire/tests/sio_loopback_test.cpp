// Our client against our server on loopback.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <boost/asio/ip/tcp.hpp>

#include "wire/io_thread.hpp"
#include "wire/sio_client.hpp"
#include "wire/sio_server.hpp"
#include "wire/tests/support/recorders.hpp"
#include "wire/tests/support/test_certificate.hpp"
#include "wire/work_queue.hpp"

namespace wire {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using test::ClientRecord;
using test::ServerRecord;
using test::SocketUrl;

// Server and clients share the one I/O thread, while the test thread pumps queue_ to run the
// recorded callbacks. Because members are destroyed in reverse order, the server goes first, then
// io_, then the queue.
class Loopback : public testing::Test {
  protected:
    // May be called again within a test: the new server replaces the old one, which is destroyed
    // by the assignment. It returns void because ASSERT_TRUE needs that.
    void StartServer(SioServerOptions options = Fast()) {
        server_ = std::make_unique<SioServer>(io_.Executor(), std::move(options));
        serverRecord_.Attach(*server_, queue_);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
    }

    // Short deadlines keep the tests quick: a peer that stops answering is noticed after about 300
    // + 200 = 500 ms.
    static SioServerOptions Fast() {
        SioServerOptions options;
        options.pingInterval = milliseconds(300);
        options.pingTimeout = milliseconds(200);
        options.connectTimeout = milliseconds(300);
        return options;
    }

    // Fills in the URL of the running server if none is given, so StartServer must come first in
    // that case. It does not connect, which leaves the caller time to attach handlers.
    std::unique_ptr<SioClient> MakeClient(SioClientOptions options = {}) {
        auto client = std::make_unique<SioClient>(io_.Executor(), queue_.poster());
        if (options.url.empty()) options.url = SocketUrl(server_->Port());
        client->SetOptions(std::move(options));
        return client;
    }

    bool Until(const std::function<bool()>& done) { return queue_.RunUntil(done); }

    WorkQueue queue_;
    IoThread io_;
    std::unique_ptr<SioServer> server_;
    ServerRecord serverRecord_;
    ClientRecord clientRecord_;
};

TEST_F(Loopback, HandshakeAuthAndEventsBothWays) {
    StartServer();
    server_->OnEvent([post = queue_.poster(), this](const SioConnectionPtr& connection,
                                                    const std::string& name, const json& payload) {
        // Wraps the payload as {"echo": ...}, so that the client's record can be matched to the
        // request that caused it.
        connection->Emit("res", json{{"echo", payload}});
        post([this, name, payload] { serverRecord_.events.emplace_back(name, payload); });
    });
    SioClientOptions options;
    options.auth = {{"token", "t-1"}};
    options.url = SocketUrl(server_->Port());
    auto client = MakeClient(options);
    clientRecord_.Attach(*client, {"res"});
    client->Connect();
    // Sent before the namespace is accepted: held back, then delivered in order.
    ASSERT_TRUE(client->Emit("req", json{{"n", 1}}));
    ASSERT_TRUE(client->Emit("req", json{{"n", 2}, {"text", "Namasté"}}));
    // Replies and the connection record arrive by separate routes, so the wait names both; one
    // does not imply the other.
    ASSERT_TRUE(Until(
        [&] { return clientRecord_.events.size() == 2 && serverRecord_.connections.size() == 1; }));
    ASSERT_EQ(clientRecord_.opens.size(), 1u);
    EXPECT_TRUE(clientRecord_.opens[0]["sid"].is_string());
    EXPECT_TRUE(client->IsOpen());
    EXPECT_EQ(serverRecord_.connections[0]->Auth(), json({{"token", "t-1"}}));
    // The first reply must belong to n = 1 and the next to the request with text: requests made
    // before the open keep their order.
    EXPECT_EQ(clientRecord_.events[0].second, json({{"echo", {{"n", 1}}}}));
    EXPECT_EQ(clientRecord_.events[1].second["echo"]["text"], "Namasté");
    EXPECT_TRUE(clientRecord_.errors.empty());
}

TEST_F(Loopback, EndsOfTheLinkAreReportedOnBothSides) {
    struct Case {
        const char* name;
        bool serverCloses;
        const char* clientReason;
        const char* serverReason;
    };
    // Each row starts a fresh server but keeps using the fixture's records, which is why one
    // record is reset at the top of the loop and the other cleared at the bottom.
    for (const auto& c :
         {Case{"server closes", true, "io server disconnect", "server namespace disconnect"},
          Case{"client closes", false, "io client disconnect", "client namespace disconnect"}}) {
        SCOPED_TRACE(c.name);
        StartServer();
        clientRecord_ = {};
        auto client = MakeClient();
        clientRecord_.Attach(*client, {});
        client->Connect();
        ASSERT_TRUE(Until(
            [&] { return !serverRecord_.connections.empty() && !clientRecord_.opens.empty(); }));
        if (c.serverCloses) {
            serverRecord_.connections.back()->Close();
        } else {
            client->Close();
        }
        // Both ends must report before either is checked, as their callbacks are queued
        // independently.
        ASSERT_TRUE(Until(
            [&] { return !clientRecord_.closes.empty() && !serverRecord_.disconnects.empty(); }));
        EXPECT_EQ(clientRecord_.closes, std::vector<std::string>{c.clientReason});
        EXPECT_EQ(serverRecord_.disconnects.back(), c.serverReason);
        EXPECT_FALSE(client->IsOpen());
        EXPECT_FALSE(client->Emit("req", json::object()));  // nothing to send on
        // Left in place, these entries would satisfy the waits of the next row before its own link
        // was up or down.
        serverRecord_.disconnects.clear();
        serverRecord_.connections.clear();
    }
}

TEST_F(Loopback, OtherNamespacesAreRefused) {
    StartServer();
    SioClientOptions options;
    options.nsp = "/admin";
    options.url = SocketUrl(server_->Port());
    auto client = MakeClient(options);
    clientRecord_.Attach(*client, {});
    client->Connect();
    ASSERT_TRUE(Until([&] { return !clientRecord_.closes.empty(); }));
    // A refusal gives an error with the server's message and then a close with a general reason,
    // without an open in between.
    EXPECT_EQ(clientRecord_.errors, std::vector<std::string>{"Invalid namespace"});
    EXPECT_EQ(clientRecord_.closes, std::vector<std::string>{"connect error"});
    EXPECT_TRUE(clientRecord_.opens.empty());
    // The server must not announce a connection for a namespace that it refuses.
    EXPECT_TRUE(serverRecord_.connections.empty());
}

TEST_F(Loopback, StoppingTheServerClosesItsClients) {
    StartServer();
    auto client = MakeClient();
    clientRecord_.Attach(*client, {});
    client->Connect();
    // Waiting for both sides first makes sure that Stop() meets an established link and not a
    // half-finished handshake.
    ASSERT_TRUE(
        Until([&] { return !clientRecord_.opens.empty() && !serverRecord_.connections.empty(); }));
    server_->Stop();
    ASSERT_TRUE(
        Until([&] { return !clientRecord_.closes.empty() && !serverRecord_.disconnects.empty(); }));
    // The client can't tell a stopping server from a deliberate disconnect; only the server's own
    // record has the more exact reason.
    EXPECT_EQ(clientRecord_.closes[0], "io server disconnect");
    EXPECT_EQ(serverRecord_.disconnects[0], "server shutting down");
}

TEST_F(Loopback, AClientThatCannotKeepUpIsDisconnected) {
    SioServerOptions options = Fast();
    // The limit is 65,536 bytes, while the handler below sends 100 messages of 10,240 bytes each.
    // With nothing written out meanwhile, the seventh one, at 71,680 bytes, goes past it.
    options.maxQueuedBytes = 64 * 1024;
    StartServer(options);
    const std::string filler(10 * 1024, 'x');
    // filler is captured by reference, so it has to live until the callback has run. The
    // connection is recorded through the queue, as elsewhere.
    server_->OnConnect([&, post = queue_.poster()](const SioConnectionPtr& connection) {
        for (int i = 0; i < 100; ++i) connection->Emit("res", filler);
        post([this, connection] { serverRecord_.connections.push_back(connection); });
    });
    auto client = MakeClient();
    clientRecord_.Attach(*client, {});
    client->Connect();
    ASSERT_TRUE(
        Until([&] { return !serverRecord_.disconnects.empty() && !clientRecord_.closes.empty(); }));
    // Only the server knows why it gave up, so the exact reason is checked on its side; for the
    // client, any close will do.
    EXPECT_EQ(serverRecord_.disconnects[0], "write queue full");
}

TEST_F(Loopback, ATlsPeerThatVanishesIsAPlainClose) {
    const test::TestCertificate certificate;
    SioServerOptions options = Fast();
    options.certificateFile = certificate.CertificateFile();
    options.privateKeyFile = certificate.KeyFile();
    options.maxQueuedBytes = 64 * 1024;
    StartServer(options);
    // Overflowing the queue drops the TCP connection without closing TLS first.
    const std::string filler(10 * 1024, 'x');
    server_->OnConnect([&](const SioConnectionPtr& connection) {
        for (int i = 0; i < 100; ++i) connection->Emit("res", filler);
    });
    SioClientOptions clientOptions;
    clientOptions.url = SocketUrl(server_->Port(), "wss");
    // The test certificate serves as its own trust anchor, so the client accepts the server and
    // the case gets past the TLS handshake.
    clientOptions.tls.extraCaFile = certificate.CertificateFile();
    auto client = MakeClient(clientOptions);
    clientRecord_.Attach(*client, {});
    client->Connect();
    ASSERT_TRUE(Until([&] { return !clientRecord_.closes.empty(); }));
    // A TLS stream cut off without a close_notify normally shows up as a truncation error. The
    // client has to turn that into an ordinary close and record no error.
    EXPECT_EQ(clientRecord_.closes, std::vector<std::string>{"transport close"});
    // The streamed message is evaluated only if the check fails, so errors[0] is not touched when
    // the list is empty.
    EXPECT_TRUE(clientRecord_.errors.empty()) << clientRecord_.errors[0];
}

TEST_F(Loopback, FramesAboveTheAnnouncedLimitAreRefused) {
    SioServerOptions options = Fast();
    // The client learns this limit from the open packet and applies it to what it sends itself.
    options.maxPayload = 1000;
    StartServer(options);
    auto client = MakeClient();
    clientRecord_.Attach(*client, {});
    client->Connect();
    // Sending waits for the connection, so the announced limit is known by the time the large
    // payload is emitted.
    ASSERT_TRUE(Until([&] { return !serverRecord_.connections.empty(); }));
    // 2000 characters are over the limit of 1000, so this must fail on the client; the small one
    // after it has to go through on the same link.
    client->Emit("req", std::string(2000, 'x'));
    client->Emit("req", "small");
    ASSERT_TRUE(
        Until([&] { return !clientRecord_.errors.empty() && !serverRecord_.events.empty(); }));
    EXPECT_NE(clientRecord_.errors[0].find("payload too large"), std::string::npos);
    // The small payload being the first event shows that the large one never reached the server.
    EXPECT_EQ(serverRecord_.events[0].second, "small");
    EXPECT_TRUE(client->IsOpen());
}

TEST_F(Loopback, ConnectFailuresEndInErrorThenClose) {
    StartServer();
    boost::asio::io_context context;
    // Port 0 lets the system choose a free port, which is read back before the acceptor is closed.
    boost::asio::ip::tcp::acceptor unused(context, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const auto port = unused.local_endpoint().port();
    unused.close();  // a port nobody listens on
    const std::string server = "ws://127.0.0.1:" + std::to_string(server_->Port());
    struct Case {
        std::string url;
        const char* error;
    };
    // The rows fail at different stages: the TCP connect, the URL scheme, the HTTP path and the
    // protocol version in the query. All must end in the same way for the user of the client.
    for (const auto& c :
         {Case{SocketUrl(port), "cannot connect"}, Case{"http://127.0.0.1/", "not ws:// or wss://"},
          Case{server + "/elsewhere/?EIO=4&transport=websocket", "HTTP 404"},
          Case{server + "/socket.io/?EIO=3&transport=websocket", "HTTP 400"}}) {
        SCOPED_TRACE(c.url);
        clientRecord_ = {};
        SioClientOptions options;
        options.url = c.url;
        auto client = MakeClient(options);
        clientRecord_.Attach(*client, {});
        client->Connect();
        ASSERT_TRUE(Until([&] { return !clientRecord_.closes.empty(); }));
        // Exactly one error is allowed for each attempt. Its text is searched for a fragment only,
        // since it may hold further detail.
        ASSERT_EQ(clientRecord_.errors.size(), 1u);
        EXPECT_NE(clientRecord_.errors[0].find(c.error), std::string::npos)
            << clientRecord_.errors[0];
        EXPECT_EQ(clientRecord_.closes, std::vector<std::string>{"connect error"});
    }
}

TEST_F(Loopback, ClosingOrDestroyingMidConnectDeliversOneCloseAndNothingAfter) {
    StartServer();
    // Repeating the round gives the two threads the chance to meet at different points of the
    // handshake. Even rounds close, reconnect and close again; odd rounds destroy the client while
    // it is connecting.
    for (int round = 0; round < 20; ++round) {
        clientRecord_ = {};
        auto client = MakeClient();
        clientRecord_.Attach(*client, {"res"});
        client->Connect();
        client->Emit("req", json::object());
        if (round % 2 == 0) {
            client->Close();
            ASSERT_TRUE(Until([&] { return !clientRecord_.closes.empty(); }));
            client->Connect();  // a new connection after the old one
            client->Close();
        }
        client.reset();  // the I/O thread may still be working on it
        // Runs what was posted before the client went away; those tasks must cope with the client
        // being gone.
        queue_.Drain();
        // Two is the ceiling because an even round connects twice. The second close may be
        // missing, as the client is destroyed right after asking for it.
        EXPECT_LE(clientRecord_.closes.size(), 2u);
        EXPECT_TRUE(clientRecord_.events.empty());
    }
}

TEST_F(Loopback, ServesThousandsOfConcurrentConnections) {
    // The number of connections follows the limit on open files: 200 are kept for everything else
    // and each connection takes two. A limit of 1024 gives (1024 - 200) / 2 = 412, and the full
    // 1500 needs at least 3200.
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    // Both ends of every connection live in this process.
    const std::size_t count = std::min<std::size_t>(1500, (files.rlim_cur - 200) / 2);
    // One I/O thread carries both ends here; the short deadlines of the other cases would bite.
    SioServerOptions options;
    // Starts from the default options instead of Fast(), so the ping times are the defaults too.
    options.connectTimeout = std::chrono::seconds(20);
    StartServer(options);
    // This handler only sends back what it got and touches no test state, so it needs no post to
    // the queue.
    server_->OnEvent([](const SioConnectionPtr& connection, const std::string&,
                        const json& payload) { connection->Emit("res", payload); });
    std::vector<std::unique_ptr<SioClient>> clients;
    // Plain counters are enough, because the client callbacks come through queue_, which this
    // thread pumps.
    std::size_t answered = 0;
    std::size_t closed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto client = MakeClient();
        // A reply counts only if it equals the index this client sent. One delivered to the wrong
        // client would leave answered short, and the wait below would fail.
        client->On("res",
                   [&answered, i](const json& payload) { answered += payload == json(i) ? 1 : 0; });
        client->OnClose([&closed](const std::string&) { ++closed; });
        client->Connect();
        client->Emit("req", i);
        // The vector keeps each client alive; letting it go at the end of the iteration would end
        // its connection.
        clients.push_back(std::move(client));
    }
    // A hang guard, not a timing claim: under sanitizers on a loaded machine 1,500 handshakes on
    // one I/O thread have taken more than 30 s.
    ASSERT_TRUE(queue_.RunUntil([&] { return answered == count; }, std::chrono::seconds(120)))
        << answered;
    EXPECT_EQ(serverRecord_.connections.size(), count);
    // Stopping has to reach each link: the wait after it needs a close from every client, not just
    // from some.
    server_->Stop();
    ASSERT_TRUE(queue_.RunUntil([&] { return closed == count; }, std::chrono::seconds(30)))
        << closed;
}

TEST_F(Loopback, TlsVerifiesTheServerAndItsName) {
    const test::TestCertificate certificate;
    const test::TestCertificate otherName("DNS:elsewhere.test");
    SioServerOptions options = Fast();
    options.certificateFile = certificate.CertificateFile();
    options.privateKeyFile = certificate.KeyFile();
    StartServer(options);
    struct Case {
        const char* name;
        std::string caFile;
        std::string host;
        bool opens;
    };
    for (const auto& c :
         {Case{"trusted, by address", certificate.CertificateFile(), "127.0.0.1", true},
          Case{"trusted, by name", certificate.CertificateFile(), "localhost", true},
          Case{"untrusted", "", "127.0.0.1", false},
          Case{"trusted issuer, wrong name", otherName.CertificateFile(), "127.0.0.1", false}}) {
        SCOPED_TRACE(c.name);
        clientRecord_ = {};
        SioClientOptions clientOptions;
        // The host in the URL is both where the client connects and the name it checks against the
        // certificate.
        clientOptions.url = SocketUrl(server_->Port(), "wss", c.host);
        clientOptions.tls.extraCaFile = c.caFile;
        auto client = MakeClient(clientOptions);
        clientRecord_.Attach(*client, {});
        client->Connect();
        // Some rows open and others only close, so the wait accepts either and the check below
        // decides which was right.
        ASSERT_TRUE(
            Until([&] { return !clientRecord_.opens.empty() || !clientRecord_.closes.empty(); }));
        EXPECT_EQ(clientRecord_.opens.size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            ASSERT_EQ(clientRecord_.errors.size(), 1u);
            // The phrase is OpenSSL's, and it ties the failure to verification and not to some
            // other connect error.
            EXPECT_NE(clientRecord_.errors[0].find("certificate verify failed"), std::string::npos)
                << clientRecord_.errors[0];
        }
        // Ends the rows that opened. A row that failed has its close already, so the wait returns
        // at once, and either way the close is in before the record is reset.
        client->Close();
        ASSERT_TRUE(Until([&] { return !clientRecord_.closes.empty(); }));
    }
}

}  // namespace
}  // namespace wire
