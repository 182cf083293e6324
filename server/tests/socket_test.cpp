/*
 * Runs a live server and talks to it over real sockets and HTTP, with the payloads encrypted as a
 * game client would send them. ScriptedClient receives events through a queue that the test thread
 * empties while it waits, and it keeps the decrypted messages in a list with a read position.
 * Table time comes from a clock that moves only when a waiting client steps it, so whole rounds
 * pass quickly and a turn can be held still. The tests must expect messages in the order they
 * arrive, because matching one gives up those before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "server/testing/live_server.hpp"
#include "wire/cipher.hpp"
#include "wire/http_client.hpp"
#include "wire/sio_client.hpp"

namespace corvanta::server {
namespace {

// Server and clients have to use the same pair, or neither can read the other's payloads.
const CipherKeys kKeys{"0123456789abcdef0123456789abcdef", "fedcba9876543210"};

ServerSettings RobotTableSettings() {
    ServerSettings settings;
    // With a single kind, the table list has exactly one entry and 100 is the only stake on offer.
    settings.lobby.kinds = {TableKind{"classic-100", 100, 1, 0, "Quick", 4}};
    // The longest think time is shorter than the 250 ms of one Step, so a single step is enough
    // for a robot to be due.
    settings.lobby.timings.robotThinkMinMs = 100;
    settings.lobby.timings.robotThinkMaxMs = 200;
    return settings;
}

// The server with robots at its tables, moved on by the test.
class RobotServer : public LiveServer {
  public:
    RobotServer() : LiveServer(RobotTableSettings(), kKeys) {}
    // Moves table time on by a quarter second, on the logic thread; a step still queued when the
    // test stops moving time cannot run a turn out.
    void Step() {
        logic.Post([this] { clock.Advance(250); });
    }
};

// A client speaking the game's envelope; events reach the test thread through a queue.
class ScriptedClient {
  public:
    // Handlers are set before Connect so that no early event is lost, and the constructor returns
    // only after the link has opened or the wait has run out. The queue is declared above the
    // client because the client is given its poster.
    ScriptedClient(RobotServer& live, std::string deviceId)
        : live_(live),
          deviceId_(std::move(deviceId)),
          cipher_(kKeys.key, kKeys.vector),
          client_(live.io.Executor(), queue_.Poster()) {
        wire::SioClientOptions options;
        options.url = live.SocketUrl();
        client_.SetOptions(options);
        client_.OnOpen([this](const nlohmann::json&) { open_ = true; });
        client_.On("res", [this](const nlohmann::json& payload) {
            const auto plain = cipher_.Decrypt(payload.value("data", ""));
            // A payload that cannot be decrypted is dropped here, so it shows up later as an
            // Expect that finds nothing.
            if (plain.ok()) messages_.push_back(nlohmann::json::parse(plain.text));
        });
        client_.On("hb", [this](const nlohmann::json&) { ++heartbeats_; });
        client_.Connect();
        Pump([this] { return open_; });
    }

    void Send(const std::string& code, nlohmann::json data = nlohmann::json::object()) {
        const nlohmann::json envelope = {{"en", code}, {"did", deviceId_}, {"data", data}};
        client_.Emit("req", {{"data", cipher_.Encrypt(envelope.dump()).text}});
    }
    // Skips the envelope and the encryption, for frames the server should not be able to read.
    void SendRaw(const nlohmann::json& payload) { client_.Emit("req", payload); }
    void Heartbeat() { client_.Emit("hb", nlohmann::json::object()); }

    // The first unread message with one of these codes.
    nlohmann::json ExpectAny(const std::vector<std::string>& codes) {
        nlohmann::json found;
        const bool ok = Pump([&] {
            // The search starts at the read position, which moves only on a match and then skips
            // everything before it. With messages A, B, C, asking for B sets the position to 2,
            // and A can no longer be found.
            for (std::size_t i = read_; i < messages_.size(); ++i) {
                if (std::find(codes.begin(), codes.end(), messages_[i]["en"]) != codes.end()) {
                    found = messages_[i];
                    read_ = i + 1;
                    return true;
                }
            }
            return false;
        });
        // ASSERT macros need a function that returns void, so a timeout is only recorded here. The
        // caller gets a null value and the test goes on.
        EXPECT_TRUE(ok) << "none of " << codes.size() << " codes arrived";
        return found;
    }
    // The first unread message with that code (and matching `accept`), moving table time on while
    // nothing arrives.
    nlohmann::json Expect(const std::string& code,
                          const std::function<bool(const nlohmann::json&)>& accept = nullptr) {
        nlohmann::json found;
        const bool ok = Pump([&] {
            for (std::size_t i = read_; i < messages_.size(); ++i) {
                // Messages with the right code that accept turns down are skipped as well once a
                // later one matches. That is how a test passes over the moves of other seats.
                if (messages_[i]["en"] == code && (!accept || accept(messages_[i]))) {
                    found = messages_[i];
                    read_ = i + 1;
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(ok) << "no " << code;
        return found;
    }
    int heartbeats() const { return heartbeats_; }
    // While off, waiting never moves table time (a turn in progress stays in progress).
    void MoveTime(bool on) { moveTime_ = on; }
    void Login() {
        // The guest account follows the device: signing in again with the same id gives the same
        // account.
        Send("GAME_LOGIN", {{"un", "Guest"},
                            {"ue", "EN"},
                            {"ult", "guest"},
                            {"det", "android"},
                            {"DeviceId", deviceId_}});
    }

  private:
    // All waiting goes through here. The queue runs the pending events and checks done until it
    // holds or the limit is reached, and the callback moves table time on unless the test has
    // stopped it.
    bool Pump(const std::function<bool()>& done) {
        return queue_.RunUntil(done, 4000, std::chrono::milliseconds(5), [this] {
            if (moveTime_) live_.Step();
        });
    }

    RobotServer& live_;
    std::string deviceId_;
    wire::PayloadCipher cipher_;
    TestThreadQueue queue_;
    wire::SioClient client_;
    bool open_ = false;
    int heartbeats_ = 0;
    bool moveTime_ = true;
    std::vector<nlohmann::json> messages_;
    std::size_t read_ = 0;
};

TEST(SocketTest, GuestPlaysAgainstRobotsAndRejoinsWithTheSameHand) {
    RobotServer live;
    ScriptedClient alice(live, "device-alice");
    alice.Heartbeat();
    alice.Login();
    const auto login = alice.Expect("GAME_LOGIN")["data"];
    EXPECT_EQ(login["tbid"], "");
    ASSERT_TRUE(login.contains("bonus"));
    // The day's bonus is credited at sign-in and the reply's balance already holds it.
    EXPECT_EQ(login["chips"], 5000 + login["bonus"]["total_chips"].get<int>());
    const auto list = alice.Expect("TL")["data"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(alice.heartbeats(), 1);

    alice.Send("STAJ", {{"_ip", 0}, {"bv", 100.0}, {"target", 0}, {"txt", "Quick"}});
    const auto table = alice.Expect("GT")["data"];
    const std::string me = login["_id"];
    const int mySeat = table["pi"][0]["si"];
    // The order is part of the check: the table itself, three JT messages, then CBV and the new
    // balance, which is lower by the stake of 100.
    for (int i = 0; i < 3; ++i) alice.Expect("JT");
    alice.Expect("CBV");
    EXPECT_EQ(alice.Expect("updateUserChips")["data"]["chips"], login["chips"].get<int>() - 100);
    alice.Expect("RTS");
    const auto deal = alice.Expect("SDC")["data"];
    std::vector<std::string> hand;
    for (const auto& seat : deal["s"]) {
        if (seat["si"] == mySeat) hand = seat["cards"].get<std::vector<std::string>>();
    }
    ASSERT_EQ(hand.size(), 13u);
    alice.Expect("UTS", [&](const auto& m) { return m["data"]["nt"] == mySeat; });
    // Time stops once it is this player's turn, so the turn cannot run out during the checks and
    // the second sign-in.
    alice.MoveTime(false);

    // Throwing before drawing is refused and leaves the turn open, so the draw that follows still
    // succeeds.
    alice.Send("thowCardOnDack", {{"card", hand[0]}});
    EXPECT_EQ(alice.Expect("thowCardOnDack")["status"], "error");
    alice.Send("pickPileCard");
    const std::string drawn = alice.Expect(
        "pickPileCard", [&](const auto& m) { return m["data"]["si"] == mySeat; })["data"]["card"];
    ASSERT_TRUE(ParseCard(drawn).has_value());
    // The hand now has 14 cards, which is what the rejoining client must be shown.
    hand.push_back(drawn);

    // The same device signs in again: the old link is told, the new one rejoins the table.
    ScriptedClient again(live, "device-alice");
    // A new client starts with time moving, so it is stopped at once; a turn that ran out would
    // change the hand compared below.
    again.MoveTime(false);
    again.Login();
    alice.Expect("multiLogin");
    const auto relogin = again.Expect("GAME_LOGIN")["data"];
    EXPECT_EQ(relogin["_id"], me);
    // The first sign-in returned an empty table id. This one names the running table, and the
    // bonus already given is not offered again.
    EXPECT_EQ(relogin["tbid"], table["_id"]);
    EXPECT_FALSE(relogin.contains("bonus"));
    again.Send("RJT", {{"_id", me}, {"tbid", relogin["tbid"]}});
    const auto snapshot = again.Expect("GT")["data"];
    EXPECT_EQ(snapshot["tst"], "RoundStarted");
    for (const auto& entry : snapshot["pi"]) {
        if (entry["si"] != mySeat) continue;
        auto cards = entry["cards"].get<std::vector<std::string>>();
        // Both lists are sorted because only the cards have to agree, not their order. The seat's
        // state "PPC" shows that the draw was kept too, so the next move can be the throw.
        std::sort(cards.begin(), cards.end());
        std::sort(hand.begin(), hand.end());
        EXPECT_EQ(cards, hand);
        EXPECT_EQ(entry["s"], "PPC");
    }
    again.Send("thowCardOnDack", {{"card", drawn}});
    EXPECT_EQ(again.Expect("thowCardOnDack",
                           [&](const auto& m) { return m["data"]["si"] == mySeat; })["status"],
              "success");
    again.Expect("UTS");
    again.MoveTime(true);
    again.Send("LT");
    const auto left = again.Expect("LT")["data"];
    EXPECT_EQ(left["uid"], me);
    EXPECT_EQ(left["isComputer"], 1);
}

TEST(SocketTest, FourByteCharactersCutAtTheLimitsKeepTheAccountUsable) {
    RobotServer live;
    const std::string face = "\xF0\x9F\x98\x80";
    // Each text ends in a four-byte character placed across a length limit. The name has 63 + 4 =
    // 67 bytes and must come back as 63: a cut inside the last character has to drop all of it,
    // since a partial one is not valid UTF-8.
    const nlohmann::json profile = {
        {"ult", "google"},
        {"gid", "g-face"},
        {"un", std::string(63, 'n') + face},
        {"ue", std::string(127, 'e') + face},
        {"pp", "https://cdn.example/" + std::string(490, 'p') + face + face},
        {"DeviceId", std::string(125, 'd') + face}};
    std::string me;
    {
        // The inner scope closes the first link before the second sign-in, which then has to work
        // from the account as it was stored.
        ScriptedClient first(live, "device-face");
        first.Send("GAME_LOGIN", profile);
        const auto login = first.Expect("GAME_LOGIN")["data"];
        me = login["_id"];
        EXPECT_EQ(login["un"], std::string(63, 'n'));
        EXPECT_EQ(login["ue"], std::string(127, 'e'));
    }
    ScriptedClient again(live, "device-face");
    again.Send("GAME_LOGIN", profile);
    const auto login = again.Expect("GAME_LOGIN");
    ASSERT_EQ(login["status"], "success");
    EXPECT_EQ(login["data"]["_id"], me);
    again.Send("BL");
    EXPECT_EQ(again.Expect("BL")["status"], "success");
    again.Send("AllleaderBoard");
    EXPECT_EQ(again.Expect("AllleaderBoard")["data"]["ownUser"]["un"], std::string(63, 'n'));
    // A whole round against robots: each turn draws from the deck and throws the card back.
    again.Send("STAJ", {{"_ip", 0}, {"bv", 100.0}, {"target", 0}, {"txt", "Quick"}});
    const auto table = again.Expect("GT")["data"];
    EXPECT_EQ(table["pi"][0]["ui"]["un"], std::string(63, 'n'));
    const int mySeat = table["pi"][0]["si"];
    // The limit of 500 keeps a round that never ends from looping forever; normally WD ends the
    // loop.
    for (int turn = 0; turn < 500; ++turn) {
        const auto next = again.ExpectAny({"UTS", "WD"});
        if (next["en"] == "WD" || next.is_null()) {
            EXPECT_EQ(next["status"], "success");
            break;
        }
        if (next["data"]["nt"] != mySeat) continue;
        // Time stands still between this player's draw and throw and moves again afterwards so
        // that the robots can play.
        again.MoveTime(false);
        again.Send("pickPileCard");
        const auto drawn = again.Expect(
            "pickPileCard", [&](const auto& m) { return m["data"].value("si", -1) == mySeat; });
        again.Send("thowCardOnDack", {{"card", drawn["data"]["card"]}});
        again.Expect("thowCardOnDack",
                     [&](const auto& m) { return m["data"].value("si", -1) == mySeat; });
        again.MoveTime(true);
    }
}

TEST(SocketTest, BadFramesGetErrorsAndTheLinkStaysUsable) {
    RobotServer live;
    ScriptedClient bob(live, "device-bob");
    bob.SendRaw({{"data", "not base64 at all"}});
    // The code could not be read from the frame, so the error comes back with an empty one. The
    // second frame is properly encrypted, but with a different key, and gets the same answer.
    EXPECT_EQ(bob.Expect("")["message"], "The request could not be read.");
    bob.SendRaw({{"data", wire::PayloadCipher("ffffffffffffffffffffffffffffffff", kKeys.vector)
                              .Encrypt("{}")
                              .text}});
    EXPECT_EQ(bob.Expect("")["message"], "The request could not be read.");
    bob.Send("pickPileCard");
    EXPECT_EQ(bob.Expect("pickPileCard")["message"], "Please sign in first.");
    bob.Send("noSuchThing");
    EXPECT_EQ(bob.Expect("noSuchThing")["message"], "Unknown request.");
    bob.Login();
    bob.Expect("GAME_LOGIN");
    bob.Send("JPR", {{"code", "ZZZZZZ"}});
    EXPECT_EQ(bob.Expect("JPR")["message"], "No table found with this code.");
    // No table kind has this stake, so the request is refused. The same link then opens a private
    // table, which shows that none of the earlier errors closed it.
    bob.Send("STAJ", {{"_ip", 0}, {"bv", 999999}, {"target", 0}});
    EXPECT_EQ(bob.Expect("STAJ")["status"], "error");
    bob.Send("MPR", {{"bv", 100.0}, {"_ip", 1}, {"ms", 2}, {"target", 0.0}});
    const auto table = bob.Expect("GT")["data"];
    EXPECT_EQ(table["joinCode"].get<std::string>().size(), 6u);
    EXPECT_EQ(table["_ip"], 1);
}

TEST(ChooseServerTest, AnswersEveryConfigKeyEncryptedAndThePingProbe) {
    RobotServer live;
    TestThreadQueue queue;
    wire::HttpClient http(queue.Poster());
    // The reply arrives through the queue, so the test thread has to run it while waiting. If
    // nothing comes in time, an empty response is returned and the caller's checks decide.
    const auto get = [&](const std::string& path) {
        std::optional<wire::HttpResponse> response;
        auto handle = http.Send(wire::HttpRequest::Get("http://" + live.Address() + path),
                                [&](wire::HttpResponse r) { response = std::move(r); });
        queue.RunUntil([&] { return response.has_value(); }, 1000, std::chrono::milliseconds(10));
        return response.value_or(wire::HttpResponse{});
    };
    const auto reply = get("/chooseServer");
    ASSERT_TRUE(reply.ok()) << reply.error;
    const auto plain = wire::PayloadCipher(kKeys.key, kKeys.vector).Decrypt(reply.body);
    ASSERT_TRUE(plain.ok());
    const auto config = nlohmann::json::parse(plain.text);
    EXPECT_EQ(config["host"], "127.0.0.1");
    EXPECT_EQ(config["proto"], "http");
    // Only the presence of these keys is checked, not their values, so dropping one from the
    // configuration fails here by name.
    for (const char* key : {"STT",
                            "RST",
                            "GAV",
                            "GIV",
                            "AFDNV",
                            "IFDNV",
                            "NRT",
                            "FRONTEND_LOG",
                            "IA",
                            "RA",
                            "winnerDeclare",
                            "CTRV",
                            "CTRVP",
                            "isRoundOnlyAdmob",
                            "isWdOnlyAdmob",
                            "nativeAds",
                            "openAppAds",
                            "BACKGROUND_IMG",
                            "PLAYING_IMG",
                            "facebookURL",
                            "finishTimer",
                            "declareTimer",
                            "MM",
                            "MMSFLAG",
                            "MMSD",
                            "MMED",
                            "MMMSG",
                            "gameRulelink",
                            "PRIVATE_BV",
                            "facebookPermissions",
                            "DAILY_BONUS",
                            "PRIVATE_TG"}) {
        EXPECT_TRUE(config["config"].contains(key)) << key;
    }
    EXPECT_EQ(config["config"]["DAILY_BONUS"].size(), 8u);
    EXPECT_TRUE(get("/ping").ok());
    EXPECT_EQ(get("/nothing").status, 404);
}

}  // namespace
}  // namespace corvanta::server
