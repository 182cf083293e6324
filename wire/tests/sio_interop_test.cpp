// Our socket.io client and server against the official Node implementation.
#include <gtest/gtest.h>

#include <filesystem>

#include "wire/io_thread.hpp"
#include "wire/sio_client.hpp"
#include "wire/sio_server.hpp"
#include "wire/tests/support/node_peer.hpp"
#include "wire/tests/support/recorders.hpp"
#include "wire/work_queue.hpp"

namespace wire {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using test::ClientRecord;
using test::NodePeer;
using test::ServerRecord;
using test::SocketUrl;

// Shared base for both directions. Our endpoints work on io_, while the test thread runs the tasks
// posted to queue_; the records change only as that queue is pumped, so a test must call Until or
// Drain before it reads them.
class Interop : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here leaves only this function. GoogleTest then skips the test body, but
        // a derived SetUp has to check HasFatalFailure itself before it goes on.
        ASSERT_TRUE(std::filesystem::exists(NodePeer::InteropDir() + "/node_modules/socket.io"))
            << "run `npm ci` in " << NodePeer::InteropDir();
    }

    // Runs queued tasks until done() holds. A false result means it gave up waiting, so callers
    // wrap it in ASSERT_TRUE.
    bool Until(const std::function<bool()>& done) { return queue_.RunUntil(done); }

    // Order matters: members are destroyed in reverse, so io_ goes before the queue that its work
    // posts to. Members of derived fixtures, such as the server, go before both.
    WorkQueue queue_;
    IoThread io_;
    ClientRecord clientRecord_;
};

// Our client, the Node server (pingInterval 300 ms, pingTimeout 200 ms).
class OurClient : public Interop {
  protected:
    void SetUp() override {
        Interop::SetUp();
        if (HasFatalFailure()) return;
        node_ = std::make_unique<NodePeer>("server.js", std::vector<std::string>{"300", "200"});
        // The Node process reports its port in this message, so port_ means nothing until it has
        // arrived.
        const auto listening = node_->WaitForType("listening");
        ASSERT_TRUE(listening);
        port_ = listening->at("port").get<std::uint16_t>();
    }

    // Returns as soon as the attempt has started; callers wait for clientRecord_.opens or closes
    // to learn how it ended. The client must not outlive the fixture, because its callbacks fill
    // clientRecord_.
    std::unique_ptr<SioClient> Connect(const std::string& nsp = "/") {
        auto client = std::make_unique<SioClient>(io_.Executor(), queue_.poster());
        SioClientOptions options;
        options.url = SocketUrl(port_);
        options.nsp = nsp;
        options.auth = {{"token", "ours"}};
        client->SetOptions(options);
        // Handlers go on before Connect(), so that no early open, error or event is missed.
        clientRecord_.Attach(*client, {"echo", "burst"});
        client->Connect();
        return client;
    }

    std::unique_ptr<NodePeer> node_;
    std::uint16_t port_ = 0;
};

TEST_F(OurClient, HandshakeAndEventsBothWays) {
    auto client = Connect();
    ASSERT_TRUE(Until([&] { return !clientRecord_.opens.empty(); }));
    const auto connected = node_->WaitForType("connect");
    ASSERT_TRUE(connected);
    EXPECT_EQ(connected->at("auth"), json({{"token", "ours"}}));
    // Mixes non-ASCII text, a fraction, null, a boolean and nesting, since each could be changed
    // by one of the two JSON implementations. The inner braces of "list" make an array because its
    // elements are not pairs with a string key.
    const json payload = {
        {"en", "GT"}, {"data", {{"bv", 100}, {"un", "Rāj"}}}, {"list", {1, 2.5, nullptr, true}}};
    client->Emit("echo", payload);
    ASSERT_TRUE(Until([&] { return !clientRecord_.events.empty(); }));
    EXPECT_EQ(clientRecord_.events[0].second, payload);
    const auto seen = node_->WaitForType("event");
    ASSERT_TRUE(seen);
    // The echo above covers the round trip; this checks what Node itself decoded, so two errors
    // that cancel out can't pass.
    EXPECT_EQ(seen->at("payload"), payload);
}

TEST_F(OurClient, ManyServerEventsArriveInOrder) {
    auto client = Connect();
    ASSERT_TRUE(Until([&] { return !clientRecord_.opens.empty(); }));
    client->Emit("burst", json{{"count", 500}});
    ASSERT_TRUE(Until([&] { return clientRecord_.events.size() == 500; }));
    // Each event carries its index, so the check covers order and not just the number: event 0
    // must hold i = 0, and event 499 must hold i = 499.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(clientRecord_.events[static_cast<std::size_t>(i)].second["i"], i);
}

TEST_F(OurClient, AnswersPingsSoTheLinkStaysUp) {
    auto client = Connect();
    ASSERT_TRUE(Until([&] { return !clientRecord_.opens.empty(); }));
    // Three pongs take longer than pingInterval + pingTimeout: the link outlived its deadline
    // twice.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(node_->WaitForType("pong")) << i;
    // A close may be posted but not yet run. Draining first gives it the chance to be recorded,
    // without which the empty check below would prove little.
    queue_.Drain();
    EXPECT_TRUE(client->IsOpen());
    EXPECT_TRUE(clientRecord_.closes.empty());
}

TEST_F(OurClient, ServerDisconnectNamespaceRefusalAndDeath) {
    // A null act means that the ending comes from connecting alone. The errors and the single
    // close reason are compared in full.
    struct Case {
        const char* name;
        const char* nsp;
        std::function<void(SioClient&, NodePeer&)> act;
        std::vector<std::string> errors;
        const char* reason;
    };
    // All rows share one Node server, so the row that kills it has to stay last; no client could
    // connect afterwards.
    const std::vector<Case> cases{
        {"server disconnect",
         "/",
         [](SioClient& c, NodePeer&) { c.Emit("kick", json::object()); },
         {},
         "io server disconnect"},
        {"namespace refused", "/nope", nullptr, {"Invalid namespace"}, "connect error"},
        {"server dies", "/", [](SioClient&, NodePeer& n) { n.Kill(); }, {}, "transport close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the close of the previous row would satisfy the wait for this one.
        clientRecord_ = {};
        auto client = Connect(c.nsp);
        // Only rows with an action wait for an open. A refused namespace never opens, so waiting
        // for it there would fail the test.
        if (c.act) {
            ASSERT_TRUE(Until([&] { return !clientRecord_.opens.empty(); }));
            c.act(*client, *node_);
        }
        ASSERT_TRUE(Until([&] { return !clientRecord_.closes.empty(); }));
        EXPECT_EQ(clientRecord_.errors, c.errors);
        // Comparing the whole vector also rules out a second close for the same link.
        EXPECT_EQ(clientRecord_.closes, std::vector<std::string>{c.reason});
    }
}

// The peer lets the client open and then sends nothing more, so the end must come from the
// client's own deadline and not from a closed socket.
TEST_F(Interop, OurClientDetectsASilentServer) {
    NodePeer peer("raw_peer.js", {"server-silent"});
    const auto listening = peer.WaitForType("listening");
    ASSERT_TRUE(listening);
    SioClient client(io_.Executor(), queue_.poster());
    client.SetAddress(SocketUrl(listening->at("port").get<std::uint16_t>()));
    clientRecord_.Attach(client, {});
    client.Connect();
    ASSERT_TRUE(Until([&] { return !clientRecord_.closes.empty(); }));
    // One open shows that the handshake succeeded, so the timeout belongs to an established link.
    EXPECT_EQ(clientRecord_.opens.size(), 1u);
    EXPECT_EQ(clientRecord_.closes, std::vector<std::string>{"ping timeout"});
}

TEST_F(Interop, OurClientRefusesFramesAboveMaxPayload) {
    NodePeer peer("raw_peer.js", {"server-oversize"});
    const auto listening = peer.WaitForType("listening");
    ASSERT_TRUE(listening);
    SioClient client(io_.Executor(), queue_.poster());
    client.SetAddress(SocketUrl(listening->at("port").get<std::uint16_t>()));
    // Listening for "big" gives the empty events check its meaning: had the oversized frame been
    // accepted, it would have been recorded.
    clientRecord_.Attach(client, {"big"});
    client.Connect();
    ASSERT_TRUE(Until([&] { return !clientRecord_.closes.empty(); }));
    EXPECT_TRUE(clientRecord_.events.empty());
    EXPECT_EQ(clientRecord_.errors, std::vector<std::string>{"payload too large"});
    // An oversized incoming frame ends the link, and the same text is reported as the error and as
    // the close reason.
    EXPECT_EQ(clientRecord_.closes, std::vector<std::string>{"payload too large"});
}

// The Node client against our server.
class OurServer : public Interop {
  public:  // the case table below acts on the fixture
    void SetUp() override {
        Interop::SetUp();
        if (HasFatalFailure()) return;
        SioServerOptions options;
        options.pingInterval = milliseconds(300);
        options.pingTimeout = milliseconds(200);
        // Limits how long a peer may stay without joining a namespace; the client-silent case
        // below depends on it.
        options.connectTimeout = milliseconds(300);
        server_ = std::make_unique<SioServer>(io_.Executor(), options);
        serverRecord_.Attach(*server_, queue_);
        // The reply is sent straight from the server's callback, but the recording is posted, so
        // that serverRecord_ is changed by the test thread. The task owns copies of name and
        // payload because it can run after the callback has returned.
        server_->OnEvent([this, post = queue_.poster()](const SioConnectionPtr& connection,
                                                        const std::string& name,
                                                        const json& payload) {
            if (name == "echo") connection->Emit("echo", payload);
            post([this, name, payload] { serverRecord_.events.emplace_back(name, payload); });
        });
        std::string error;
        // Must succeed before NodeClient is used, which asks the server for the port it listens
        // on.
        ASSERT_TRUE(server_->Start(error)) << error;
    }

    std::unique_ptr<NodePeer> NodeClient(const std::string& nsp = "/") {
        return std::make_unique<NodePeer>(
            "client.js",
            std::vector<std::string>{"http://127.0.0.1:" + std::to_string(server_->Port()), nsp});
    }

    std::unique_ptr<SioServer> server_;
    ServerRecord serverRecord_;
};

TEST_F(OurServer, HandshakeAndEventsBothWays) {
    auto node = NodeClient();
    ASSERT_TRUE(node->WaitForType("connect"));
    ASSERT_TRUE(Until([&] { return !serverRecord_.connections.empty(); }));
    EXPECT_EQ(serverRecord_.connections[0]->Auth(), json({{"token", "interop"}}));
    const json payload = {{"en", "SDC"}, {"cards", {"1-k-1", "2-l-13", "j"}}, {"ok", true}};
    // The Node script takes JSON commands: this one tells it to emit "echo" with the payload,
    // which our handler sends back.
    node->Send({{"emit", "echo"}, {"payload", payload}});
    const auto echoed = node->WaitForType("event");
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->at("name"), "echo");
    EXPECT_EQ(echoed->at("payload"), payload);
    serverRecord_.connections[0]->Emit("res", json{{"status", "success"}});
    // This second wait has to yield a later event than the first; the name check below tells "res"
    // from "echo".
    const auto pushed = node->WaitForType("event");
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->at("name"), "res");
    // The echo can reach Node before the posted recording has run here, so the queue still has to
    // be pumped.
    ASSERT_TRUE(Until([&] { return !serverRecord_.events.empty(); }));
    EXPECT_EQ(serverRecord_.events[0].second, payload);
}

TEST_F(OurServer, PingsKeepTheNodeClientConnected) {
    auto node = NodeClient();
    ASSERT_TRUE(node->WaitForType("connect"));
    // Three pings at 300 ms intervals take about 900 ms, longer than the 500 ms of interval plus
    // timeout, so the server must have accepted pongs in between.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(node->WaitForType("ping")) << i;
    EXPECT_FALSE(
        node->Printed([](const json& line) { return line.value("type", "") == "disconnect"; }));
    queue_.Drain();
    EXPECT_TRUE(serverRecord_.disconnects.empty());
}

TEST_F(OurServer, DisconnectsSeenByTheNodeClient) {
    // Each side names the same ending from its own point of view, so a row holds two reasons.
    struct Case {
        const char* name;
        std::function<void(OurServer&, NodePeer&)> act;
        const char* nodeReason;
        const char* serverReason;
    };
    // The row that stops the server must be last, since the rows share server_ and it is not
    // started again.
    const std::vector<Case> cases{
        {"server closes",
         [](OurServer& t, NodePeer&) { t.serverRecord_.connections.back()->Close(); },
         "io server disconnect", "server namespace disconnect"},
        {"client closes",
         [](OurServer&, NodePeer& n) {
             n.Send({{"close", true}});
         },
         "io client disconnect", "client namespace disconnect"},
        {"server stops", [](OurServer& t, NodePeer&) { t.server_->Stop(); }, "io server disconnect",
         "server shutting down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serverRecord_ = {};
        auto node = NodeClient();
        ASSERT_TRUE(node->WaitForType("connect"));
        // Node seeing the connect does not mean that our record has it yet, and the actions use
        // connections.back().
        ASSERT_TRUE(Until([&] { return !serverRecord_.connections.empty(); }));
        c.act(*this, *node);
        const auto disconnect = node->WaitForType("disconnect");
        ASSERT_TRUE(disconnect);
        EXPECT_EQ(disconnect->at("reason"), c.nodeReason);
        ASSERT_TRUE(Until([&] { return !serverRecord_.disconnects.empty(); }));
        EXPECT_EQ(serverRecord_.disconnects[0], c.serverReason);
    }
}

TEST_F(OurServer, RefusesOtherNamespaces) {
    auto node = NodeClient("/nope");
    const auto refused = node->WaitForType("connect_error");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->at("message"), "Invalid namespace");
    // Runs anything still queued, so that a connection reported by mistake would be seen here.
    queue_.Drain();
    EXPECT_TRUE(serverRecord_.connections.empty());
}

TEST_F(OurServer, ClosesPeersThatBreakTheProtocol) {
    const std::string url = SocketUrl(server_->Port());
    struct Case {
        const char* mode;
        bool connects;  // whether the peer got as far as a namespace connect
    };
    // The first peer never joins a namespace and is dropped by connectTimeout; the second joins
    // but leaves pings unanswered, and is dropped by the ping deadline.
    for (const auto& c : {Case{"client-silent", false}, Case{"client-nopong", true}}) {
        SCOPED_TRACE(c.mode);
        serverRecord_ = {};
        NodePeer peer("raw_peer.js", {c.mode, url});
        ASSERT_TRUE(peer.WaitForType("closed"));
        if (c.connects) {
            ASSERT_TRUE(Until([&] { return !serverRecord_.disconnects.empty(); }));
            EXPECT_EQ(serverRecord_.disconnects[0], "ping timeout");
            // The text "2" is an Engine.IO ping. It proves that the server asked before it gave up
            // on the peer.
            EXPECT_TRUE(
                peer.Printed([](const json& line) { return line.value("text", "") == "2"; }));
        } else {
            queue_.Drain();
            EXPECT_TRUE(serverRecord_.connections.empty());
            // A text starting with "0{" is the open packet, so even the silent peer was greeted.
            // rfind with position 0 tests only the prefix, and value() supplies a default for
            // lines that have no text.
            EXPECT_TRUE(peer.Printed(
                [](const json& line) { return line.value("text", "").rfind("0{", 0) == 0; }));
        }
    }
}

}  // namespace
}  // namespace wire
