/*
 * Sends request envelopes through a Router and reads the answers from a peer that only records
 * them, so no socket is involved. The fixture connects that peer as connection 1 and registers
 * four small routes, two of which note the code and account they were called with. The router and
 * the tests use the same ConnectionRegistry, so a Bind in a test decides whether a signed-in route
 * opens. The last test checks the registry alone, where an account belongs to one connection at a
 * time.
 */
#include "server/core/router.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvanta::server {
namespace {

struct RecordingPeer : Peer {
    std::vector<nlohmann::json> sent;
    void Send(const nlohmann::json& message) override { sent.push_back(message); }
};

class RouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry.Add(1, peer);
        router.Register("open", Router::Access::Anyone,
                        [this](const Request& r) { seen.push_back(r.code + ":" + r.account); });
        router.Register("closed", Router::Access::SignedIn,
                        [this](const Request& r) { seen.push_back(r.code + ":" + r.account); });
        // The next two routes fail on purpose: one by refusing with its own text, the other
        // because get<int>() throws when "n" is not a number. Neither writes to seen.
        router.Register("refuse", Router::Access::Anyone,
                        [](const Request&) { throw RequestRefused{"No."}; });
        router.Register("typed", Router::Access::Anyone,
                        [](const Request& r) { (void)r.data.at("n").get<int>(); });
    }
    std::shared_ptr<RecordingPeer> peer = std::make_shared<RecordingPeer>();
    ConnectionRegistry registry;
    // The router is built from the registry, so it has to be declared after it.
    Router router{registry};
    std::vector<std::string> seen;
};

TEST_F(RouterTest, BadEnvelopesAreAnsweredWithErrors) {
    struct Case {
        nlohmann::json envelope;
        std::string code;
        std::string message;
    };
    // The answer repeats the request's code once that can be read as text; for an array or a
    // numeric "en" it is empty. Connection 1 is not bound to an account here, which is what closes
    // the "closed" route.
    const std::vector<Case> cases = {
        {nlohmann::json::array(), "", "Malformed request."},
        {{{"en", 5}}, "", "Malformed request."},
        {{{"en", "nope"}, {"data", nlohmann::json::object()}}, "nope", "Unknown request."},
        {{{"en", "open"}, {"data", "text"}}, "open", "Malformed request data."},
        {{{"en", "closed"}, {"data", nlohmann::json::object()}}, "closed", "Please sign in first."},
        {{{"en", "refuse"}}, "refuse", "No."},
        {{{"en", "typed"}, {"data", {{"n", "x"}}}}, "typed", "Malformed request data."},
    };
    for (const auto& c : cases) {
        peer->sent.clear();
        router.Dispatch(1, c.envelope);
        ASSERT_EQ(peer->sent.size(), 1u) << c.envelope.dump();
        EXPECT_EQ(peer->sent[0]["status"], "error");
        EXPECT_EQ(peer->sent[0]["en"], c.code);
        EXPECT_EQ(peer->sent[0]["message"], c.message);
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(RouterTest, TextThatIsNotUtf8IsRefusedAtTheDoor) {
    // The first three bytes of a four-byte character form an incomplete UTF-8 sequence. It is
    // tried as a value, inside a nested list and as a key.
    const std::string cut = std::string("\xF0\x9F\x98\x80").substr(0, 3);
    for (const nlohmann::json& data :
         {nlohmann::json{{"un", "ok" + cut}}, nlohmann::json{{"list", {"a", cut}}},
          nlohmann::json{{cut, 1}}}) {
        peer->sent.clear();
        router.Dispatch(1, {{"en", "open"}, {"data", data}});
        ASSERT_EQ(peer->sent.size(), 1u);
        EXPECT_EQ(peer->sent[0]["en"], "open");
        EXPECT_EQ(peer->sent[0]["message"], "Text in a request must be UTF-8.");
    }
    peer->sent.clear();
    router.Dispatch(1, {{"en", "open" + cut}});
    // A broken code is answered with an empty one. Echoing it would put the bad bytes into the
    // reply, and nlohmann's dump() throws on such text by default.
    EXPECT_EQ(peer->sent.at(0)["en"], "");
    EXPECT_EQ(peer->sent.at(0)["message"], "Text in a request must be UTF-8.");
    EXPECT_TRUE(seen.empty());
}

TEST_F(RouterTest, AnUnknownCodeIsEchoedCut) {
    const std::string code = std::string(40000, 'x');
    router.Dispatch(1, {{"en", code}});
    ASSERT_EQ(peer->sent.size(), 1u);
    EXPECT_EQ(peer->sent[0]["en"], std::string(Router::kMaxEchoedCode, 'x'));
    EXPECT_EQ(peer->sent[0]["message"], "Unknown request.");
}

TEST_F(RouterTest, SignedInRoutesSeeTheAccountAndMissingDataIsEmpty) {
    // This runs before Bind, so the open route sees an empty account, and leaving out "data" does
    // not stop the request. Registering a code a second time throws instead of replacing the first
    // handler.
    router.Dispatch(1, {{"en", "open"}});
    registry.Bind(1, "acc");
    router.Dispatch(1, {{"en", "closed"}, {"data", nlohmann::json::object()}});
    EXPECT_EQ(seen, (std::vector<std::string>{"open:", "closed:acc"}));
    EXPECT_THROW(router.Register("open", Router::Access::Anyone, [](const Request&) {}),
                 std::logic_error);
}

TEST(ConnectionRegistryTest, SecondSignInTakesTheAccountAndOfflineFiresOnce) {
    ConnectionRegistry registry;
    auto first = std::make_shared<RecordingPeer>();
    auto second = std::make_shared<RecordingPeer>();
    registry.Add(1, first);
    registry.Add(2, second);
    std::vector<std::string> offline;
    registry.OnAccountOffline([&](const std::string& account) { offline.push_back(account); });
    EXPECT_EQ(registry.Bind(1, "acc"), 0u);
    // Bind returns the connection that lost the account, or 0 when nobody held it. Connection 2
    // takes "acc" from connection 1, which stays registered without an account.
    EXPECT_EQ(registry.Bind(2, "acc"), 1u);
    EXPECT_EQ(registry.AccountOf(1), "");
    registry.SendToAccount("acc", {{"x", 1}});
    EXPECT_TRUE(first->sent.empty());
    EXPECT_EQ(second->sent.size(), 1u);
    // Connection 1 no longer holds the account, so removing it reports nothing; only the loss of
    // connection 2 takes "acc" offline.
    registry.Remove(1);
    EXPECT_TRUE(offline.empty());
    registry.Remove(2);
    EXPECT_EQ(offline, std::vector<std::string>{"acc"});
    EXPECT_FALSE(registry.IsOnline("acc"));
}

}  // namespace
}  // namespace corvanta::server
