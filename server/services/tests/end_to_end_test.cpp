// The social flows end to end: the whole server on a loopback socket, two scripted clients.
#include <gtest/gtest.h>

#include <future>

#include "server/services/game_adapters.hpp"
#include "server/services/operator_client.hpp"
#include "server/services/solid_png.hpp"
#include "server/services/tests/temp_folder.hpp"
#include "server/testing/live_server.hpp"
#include "wire/http_client.hpp"
#include "wire/sio_client.hpp"

namespace corvanta::server {
namespace {

// The data folder also receives the operator token, which the last test reads back through these
// settings.
ServerSettings SocialSettings() {
    ServerSettings settings;
    settings.dataDir = FreshTestFolder("social-e2e");
    settings.lobby.kinds = {TableKind{"classic-100", 100, 1, 0, "Quick", 4}};
    settings.lobby.robots = false;
    return settings;
}

// The whole server plus an HTTP client, with direct access to the modules for steps that no client
// request can trigger.
class Server : public LiveServer {
  public:
    Server() : LiveServer(SocialSettings(), std::nullopt) {}
    ServerModules& Modules() { return ModulesOf(app->modules); }
    // Over HTTP to the game's own port.
    wire::HttpResponse Fetch(wire::HttpRequest request) {
        // Callers pass a path such as "/chooseServer"; host and port are added here.
        request.url = "http://" + Address() + request.url;
        std::promise<wire::HttpResponse> done;
        auto handle = http.Send(std::move(request),
                                [&](wire::HttpResponse r) { done.set_value(std::move(r)); });
        // Blocks the test thread until the reply is in, which also keeps the promise alive for the
        // callback that refers to it.
        return done.get_future().get();
    }
    nlohmann::json Config() {
        const auto reply = Fetch(wire::HttpRequest::Get("/chooseServer"));
        EXPECT_EQ(reply.status, 200);
        // A malformed body parses to a discarded value, and indexing that throws, which fails the
        // test.
        return nlohmann::json::parse(reply.body, nullptr, false)["config"];
    }

    // Completions run at once where they are handed over. A queue served by the test thread would
    // not do, since Fetch blocks that thread while it waits.
    wire::HttpClient http{[](std::function<void()> task) { task(); }};
};

// Sends request envelopes and keeps every "res" message; waiting happens on the test thread.
class Player {
  public:
    // Handlers are set before Connect so that no early message is missed. The constructor returns
    // after the guest login is answered, so a Player can be used straight away and its id is
    // known.
    Player(Server& server, std::string device)
        : device_(std::move(device)), client_(server.io.Executor(), queue_.Poster()) {
        wire::SioClientOptions options;
        options.url = server.SocketUrl();
        client_.SetOptions(options);
        client_.OnOpen([this](const nlohmann::json&) { open_ = true; });
        client_.On("res", [this](const nlohmann::json& message) {
            messages_.push_back(message);
            taken_.push_back(false);
        });
        client_.Connect();
        Pump([this] { return open_; });
        Send("GAME_LOGIN", {{"ult", "guest"}, {"DeviceId", device_}});
        login = Data("GAME_LOGIN");
        id = login["_id"];
    }

    void Send(const std::string& code, nlohmann::json data = nlohmann::json::object()) {
        client_.Emit("req", {{"en", code}, {"did", device_}, {"data", std::move(data)}});
    }
    // The oldest message with this code not handed out yet; an error answer to the code counts too.
    nlohmann::json Expect(const std::string& code) {
        // Messages stay in place and are merely marked as taken, so the indexes of both vectors
        // keep matching. Messages with other codes are left for later calls, which lets a test
        // read codes in a different order from their arrival. If nothing arrives, the result is
        // null and the test is marked as failed.
        nlohmann::json found;
        const bool arrived = Pump([&] {
            for (std::size_t i = 0; i < messages_.size(); ++i) {
                if (!taken_[i] && messages_[i]["en"] == code) {
                    taken_[i] = true;
                    found = messages_[i];
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(arrived) << id << " got no " << code;
        return found;
    }
    // Also demands success, so an error answer to the same code fails here with the whole message
    // printed.
    nlohmann::json Data(const std::string& code) {
        auto message = Expect(code);
        EXPECT_EQ(message["status"], "success") << message;
        return message["data"];
    }
    std::string Error(const std::string& code) {
        auto message = Expect(code);
        // Besides checking, this lookup turns a null message into an object, without which value
        // below would throw.
        EXPECT_EQ(message["status"], "error") << message;
        return message.value("message", "");
    }

    std::string id;
    nlohmann::json login;

  private:
    // Serves the queue on the test thread until the condition holds or the limit is reached, and
    // reports which. Handlers run in here, so the fields they fill need no lock.
    bool Pump(const std::function<bool()>& done) {
        return queue_.RunUntil(done, 1000, std::chrono::milliseconds(10));
    }

    std::string device_;
    // Declared before client_, which takes the queue's poster when built, and so destroyed after
    // it.
    TestThreadQueue queue_;
    wire::SioClient client_;
    bool open_ = false;
    std::vector<nlohmann::json> messages_;
    std::vector<bool> taken_;  // handed to the test already
};

class EndToEndTest : public ::testing::Test {
  protected:
    // Found by name, asked, accepted: both sides hear the answer.
    void MakeFriends() {
        bob.Send("UMP", {{"un", "Bobby Blue"}});
        // Waits for the answer so that the new name is in place before Alice searches over her own
        // connection.
        bob.Data("UMP");
        alice.Send("findFriendsByName", {{"name", "bobby"}});
        const auto found = alice.Data("findFriendsByName");
        // The search for "bobby" must find "Bobby Blue", so letter case and the missing rest do
        // not matter. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(found.size(), 1u);
        alice.Send("AB", {{"BuId", found[0]["_id"]}});
        const auto banner = bob.Data("ABR");
        EXPECT_EQ(banner["s"], alice.id);
        // The acceptance repeats the sender and the request id from the banner. Afterwards both
        // sides get an "HBR", Alice's naming Bob and Bob's naming Alice.
        bob.Send("HBR", {{"accepted", 1}, {"s", banner["s"]}, {"_id", banner["_id"]}});
        EXPECT_EQ(alice.Data("HBR")["_id"], bob.id);
        EXPECT_EQ(bob.Data("HBR")["s"], alice.id);
    }

    // Must come before the players: they connect and log in while being constructed, and the
    // server has to outlast them.
    Server server;
    Player alice{server, "device-alice"};
    Player bob{server, "device-bob"};
};

TEST_F(EndToEndTest, FriendsChatAndTheNextLoginKnowsThem) {
    // Neither message was asked for; both follow the login by themselves.
    EXPECT_EQ(alice.Data("avatarStore")["avatars"].size(), 12u);
    EXPECT_EQ(alice.Data("RML")["MessageList"].size(), 6u);
    MakeFriends();
    alice.Send("BL");
    const auto friends = alice.Data("BL");
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]["un"], "Bobby Blue");
    EXPECT_EQ(friends[0]["io"], 1);

    for (int i = 0; i < 22; ++i)
        alice.Send("SMTB", {{"bid", bob.id}, {"message", "m" + std::to_string(i)}});
    // Reading all 22 first checks their order and makes sure the server has handled them before
    // the history is requested.
    for (int i = 0; i < 22; ++i) EXPECT_EQ(bob.Data("SMTB")["m"], "m" + std::to_string(i));
    bob.Send("SBCL", {{"bid", alice.id}});
    const auto newest = bob.Data("SBCL");
    ASSERT_EQ(newest.size(), 20u);
    // History comes newest first in pages of 20: the first page runs from m21 down to m2.
    EXPECT_EQ(newest[0]["m"], "m21");
    // The next page starts after the id of the last entry, m2, which leaves m1 and m0.
    bob.Send("SBCL", {{"bid", alice.id}, {"nextID", newest[19]["_id"]}});
    const auto older = bob.Data("SBCL");
    ASSERT_EQ(older.size(), 2u);
    EXPECT_EQ(older[1]["m"], "m0");

    // The same device id leads to the same account, so the new login already lists Bob.
    Player again(server, "device-alice");
    EXPECT_EQ(again.login["friends"], nlohmann::json::array({bob.id}));
}

TEST_F(EndToEndTest, AcceptedInvitationSeatsTheFriendAtThePrivateTable) {
    MakeFriends();
    alice.Send("MPR", {{"bv", 100.0}, {"_ip", 1}, {"ms", 2}, {"target", 0.0}});
    const auto table = alice.Data("GT");
    alice.Send("ITF");
    const auto invitable = alice.Data("ITF");
    ASSERT_EQ(invitable.size(), 1u);
    alice.Send("IPR", {{"gameType", "classic"},
                       {"tableId", table["_id"]},
                       {"bootAmount", 100.0},
                       {"inviteUser", {bob.id}}});
    const auto invitation = bob.Data("IPR");
    // The JSON library compares numbers by value, so the 100.0 that was sent equals 100 whichever
    // way it comes back.
    EXPECT_EQ(invitation["bootAmount"], 100);
    bob.Send("AIPR", {{"userName", invitation["senderUser"]}, {"tbid", invitation["tableId"]}});
    // Bob must be seated before the gift is sent. Alice opened the table and has seat 0, he has
    // seat 1, and the gift and emoji checks below rely on that.
    EXPECT_EQ(bob.Data("GT")["_id"], table["_id"]);

    // Seated together: a gift to Bob's seat is charged to Alice once and seen by both.
    alice.Send("buyGift",
               {{"type", "one"}, {"chips", 100}, {"gift_index", 1}, {"from", 0}, {"to", 1}});
    EXPECT_EQ(bob.Data("buyGift")["to"], 1);
    const auto relayed = alice.Data("buyGift");
    EXPECT_EQ(relayed["from"], 0);
    alice.Send("COR", {{"type", "emoji"}, {"index", 2}});
    EXPECT_EQ(bob.Data("COR")["si"], 0);
}

TEST_F(EndToEndTest, ShortAvatarPurchaseLeaderboardAndMaintenance) {
    alice.Send("buyAvatar", {{"index", 11}, {"chips", 10000}});
    // The refused purchase must leave nothing behind: after the next one the list of avatars holds
    // 4 alone.
    EXPECT_EQ(alice.Error("buyAvatar"), "You don't have enough chips to buy this avatar.");
    alice.Send("buyAvatar", {{"index", 4}, {"chips", 500}});
    EXPECT_EQ(alice.Data("buyAvatar")["avatars"], nlohmann::json::array({4}));
    alice.Send("MP", {{"uid", alice.id}});
    // The profile gives the avatar number as text, while "buyAvatar" lists it as a number.
    EXPECT_EQ(alice.Data("MP")["pp"], "4");

    // Module state belongs to the logic loop, so the win is posted there instead of being recorded
    // from the test thread. It is queued before Alice asks, and that one win puts Bob first and
    // her second.
    server.logic.Post([&] { server.Modules().social.leaderboard().RecordWin(bob.id); });
    alice.Send("AllleaderBoard");
    const auto board = alice.Data("AllleaderBoard");
    EXPECT_EQ(board["topUsers"][0]["_id"], bob.id);
    EXPECT_EQ(board["ownUser"]["_id"], alice.id);
    EXPECT_EQ(board["ownUser"]["rank"], 2);

    server.logic.Post([&] {
        const auto now = server.clock.NowMs();
        // Times are in milliseconds: this begins in 10 minutes and ends in 20.
        server.Modules().maintenance.Schedule(now + 600'000, now + 1'200'000);
    });
    for (Player* player : {&alice, &bob}) EXPECT_EQ(player->Data("MMOF")["MMSFLAG"], true);
}

TEST_F(EndToEndTest, AcceptedInvitationSeatsTheFriendAtAPublicTable) {
    MakeFriends();
    alice.Send("STAJ", {{"_ip", 0}, {"bv", 100}, {"target", 0}});
    const auto table = alice.Data("GT");
    alice.Send("IPR", {{"gameType", "classic"},
                       {"tableId", table["_id"]},
                       {"bootAmount", 100.0},
                       {"inviteUser", {bob.id}}});
    const auto invitation = bob.Data("IPR");
    bob.Send("AIPR", {{"userName", invitation["senderUser"]}, {"tbid", invitation["tableId"]}});
    EXPECT_EQ(bob.Data("GT")["_id"], table["_id"]);
    // The lobby knows where Bob sits: a second acceptance is refused.
    bob.Send("AIPR", {{"userName", invitation["senderUser"]}, {"tbid", invitation["tableId"]}});
    // The first acceptance was answered with "GT", so the "AIPR" read here belongs to the second.
    // The check asks for some error text without fixing its wording.
    EXPECT_FALSE(bob.Error("AIPR").empty());
}

TEST_F(EndToEndTest, GamePortServesTheModulesAndTheLiveConfiguration) {
    EXPECT_EQ(server.Config()["MMSFLAG"], false);
    // Goes through the real operator path: the command is sent to the game's own port with the
    // token the server wrote once it was listening.
    const auto scheduled = SendOperatorCommand(
        server.server->Port(), ReadOperatorToken(server.settings.dataDir),
        {{"command", "maintenance"}, {"action", "schedule"}, {"inMinutes", 10}, {"minutes", 30}});
    ASSERT_EQ(scheduled["ok"], true) << scheduled;
    EXPECT_EQ(alice.Data("MMOF")["MMSFLAG"], true);
    const auto config = server.Config();
    EXPECT_EQ(config["MMSFLAG"], true);
    // Ten minutes ahead, maintenance is announced but has not begun, so the two flags differ.
    EXPECT_EQ(config["MM"], false);
    // The comparison is exact, so server.clock must read the same here as when the command ran.
    EXPECT_EQ(config["MMSD"], Maintenance::IsoTime(server.clock.NowMs() + 10 * 60'000));

    const std::string png = SolidPng(4, 10, 20, 30);
    const auto uploaded = server.Fetch(
        wire::HttpRequest::Multipart("/uploadImage", {{"uid", alice.id}},
                                     wire::FormFile{"sampleFile", "me.png", "image/png", png}));
    ASSERT_EQ(uploaded.status, 200) << uploaded.body;
    const std::string reference = nlohmann::json::parse(uploaded.body)["image"];
    // The reference comes without a leading slash, and the picture must return byte for byte.
    EXPECT_EQ(server.Fetch(wire::HttpRequest::Get("/" + reference)).body, png);
    // File name and declared type are the same as before, so the refusal can only rest on the
    // content.
    const auto text = server.Fetch(wire::HttpRequest::Multipart(
        "/uploadImage", {{"uid", alice.id}},
        wire::FormFile{"sampleFile", "me.png", "image/png", "not a picture"}));
    EXPECT_GE(text.status, 400);

    EXPECT_EQ(server.Fetch(wire::HttpRequest::Get("/publisher/PreMoreGames")).status, 200);
    // An empty object is the smallest body JsonBody accepts.
    EXPECT_EQ(server.Fetch(wire::HttpRequest::PostJson("/publisher/MoreGames", "{}")).status, 200);
    // No module claims this path, so the server itself must answer with 404.
    EXPECT_EQ(server.Fetch(wire::HttpRequest::Get("/nothing")).status, 404);
}

}  // namespace
}  // namespace corvanta::server
