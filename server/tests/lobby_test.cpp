/*
 * Drives the whole server in memory: requests go through the router as a client's would, and the
 * answers are read back from an inbox registered as the connection's peer. Time moves only when a
 * test advances the virtual clock and runs the due timers, so countdowns and turn time-outs take
 * no real waiting. Requests and answers are matched by their "en" code, and a refusal carries its
 * text in "message". The later tests stand apart from the lobby fixture: they cover the rate
 * limiter, the refund after a server is killed in mid-game, and the hand log's file format.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "server/app/server_app.hpp"
#include "server/history/replay.hpp"
#include "server/transport/rate_limiter.hpp"

namespace corvanta::server {
namespace {

// Keeps what the server sends to one connection, in order of arrival, so that a test can look at
// it afterwards.
struct Inbox : Peer {
    std::vector<nlohmann::json> messages;
    void Send(const nlohmann::json& message) override { messages.push_back(message); }
    // Searches from the newest message back, so a code sent repeatedly gives its latest message.
    // The result is JSON null when there is none, which tests use to check that something has not
    // been sent.
    nlohmann::json Last(const std::string& code) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if ((*it)["en"] == code) return *it;
        }
        return nullptr;
    }
};

class LobbyTest : public ::testing::Test {
  protected:
    // Sets up one table kind open from level 1 and one locked until level 5. The settings are
    // filled in before the app is built from them.
    LobbyTest() {
        settings.lobby.kinds = {TableKind{"low", 100, 1, 0, "Quick", 4},
                                TableKind{"high", 1000, 5, 100, "100 Points", 4}};
        settings.lobby.robots = false;
        settings.accounts.startingChips = 1000;  // with any day's bonus still short of 5000
        app = std::make_unique<ServerApp>(settings, timers, ":memory:", "");
    }
    // The inbox has to be registered before the login is sent, or the reply would have no peer to
    // go to. Different device ids give the tests separate guest accounts.
    std::shared_ptr<Inbox> Connect(ConnectionId id, const std::string& device) {
        auto inbox = std::make_shared<Inbox>();
        app->registry.Add(id, inbox);
        Send(id, "GAME_LOGIN", {{"ult", "guest"}, {"DeviceId", device}});
        return inbox;
    }
    void Send(ConnectionId id, const std::string& code,
              nlohmann::json data = nlohmann::json::object()) {
        app->router.Dispatch(id, {{"en", code}, {"did", "d"}, {"data", std::move(data)}});
    }
    // Moves in steps of 100 ms rather than one jump, so a timer started by another timer also gets
    // its turn at about the right time. A length that is no multiple of 100 is rounded up: 250
    // advances the clock by 300.
    void Run(std::int64_t ms) {
        for (std::int64_t t = 0; t < ms; t += 100) {
            clock.Advance(100);
            timers.RunDue();
        }
    }

    // The order matters: the timer queue is built on the clock, and the app, declared last, is
    // destroyed first, while the clock and timers it works with still exist.
    ServerSettings settings;
    VirtualClock clock;
    TimerQueue timers{clock};
    std::unique_ptr<ServerApp> app;
};

TEST_F(LobbyTest, SignInSendsProfileAndTableList) {
    const auto alice = Connect(1, "dev-a");
    const auto login = alice->Last("GAME_LOGIN")["data"];
    for (const char* key : {"un",
                            "ue",
                            "chips",
                            "_id",
                            "fid",
                            "aid",
                            "gid",
                            "lvc",
                            "ulp",
                            "tlp",
                            "pp",
                            "thp",
                            "hpw",
                            "collect2xBonusProb",
                            "createTableByWatchAd",
                            "joinTableByWatchAd",
                            "iOnly",
                            "referralCode",
                            "adV",
                            "ad",
                            "friendRequestCount",
                            "addFriendsByAd",
                            "isTutorial",
                            "ult",
                            "avatars",
                            "friends",
                            "tbid",
                            "bonus"}) {
        EXPECT_TRUE(login.contains(key)) << key;
    }
    const auto list = alice->Last("TL")["data"];
    ASSERT_EQ(list.size(), 2u);
    // The list follows the order of the configured kinds, and comparing the whole object also
    // catches a field too many.
    EXPECT_EQ(
        list[1],
        (nlohmann::json{
            {"_id", "high"}, {"bv", 1000}, {"lvc", 5}, {"target", 100}, {"txt", "100 Points"}}));
}

TEST_F(LobbyTest, RefusesLockedLevelsShortBalancesAndBadCodes) {
    const auto alice = Connect(1, "dev-a");
    Send(1, "STAJ", {{"_ip", 0}, {"bv", 1000}, {"target", 100}, {"txt", "100 Points"}});
    EXPECT_EQ(alice->Last("STAJ")["message"], "This table unlocks at level 5.");
    // A public table of the create-table screen's boot and target: the classic tables' lock at that
    // boot.
    for (const auto& [boot, target] :
         {std::pair{1000, 0}, std::pair{1000, 200}, std::pair{5000, 300}}) {
        // Boot and target go out as floating-point numbers here and as integers above, and the
        // server has to take both forms.
        Send(1, "STAJ",
             {{"_ip", 0},
              {"bv", static_cast<double>(boot)},
              {"ms", 2},
              {"target", static_cast<double>(target)}});
        EXPECT_EQ(alice->Last("STAJ")["message"], "This table unlocks at level 5.")
            << boot << "/" << target;
    }
    // No table was ever sent to her, so none of the refusals seated her by mistake.
    EXPECT_TRUE(alice->Last("GT").is_null());
    // 5000 is an entry amount on offer, so this request fails on the balance alone. The next two
    // fail on the amount 123 and on 9 seats.
    Send(1, "MPR", {{"bv", 5000.0}, {"_ip", 1}, {"ms", 2}, {"target", 0.0}});
    EXPECT_EQ(alice->Last("MPR")["message"], "You need at least 5000 chips to create this table.");
    Send(1, "MPR", {{"bv", 123.0}, {"_ip", 1}, {"ms", 2}, {"target", 0.0}});
    EXPECT_EQ(alice->Last("MPR")["message"], "Please choose an entry amount.");
    Send(1, "MPR", {{"bv", 100.0}, {"_ip", 1}, {"ms", 9}, {"target", 0.0}});
    EXPECT_EQ(alice->Last("MPR")["message"], "A table has 2 to 4 seats.");
    Send(1, "JPR", {{"code", "NOPE00"}});
    EXPECT_EQ(alice->Last("JPR")["message"], "No table found with this code.");
}

TEST_F(LobbyTest, PrivateTableByCodeFillsThenRefusesAndShutdownRefunds) {
    const auto alice = Connect(1, "dev-a");
    const auto bob = Connect(2, "dev-b");
    const auto carol = Connect(3, "dev-c");
    // With two seats, bob's arrival fills the table, and carol is refused although her code is
    // right.
    Send(1, "MPR", {{"bv", 500.0}, {"_ip", 1}, {"ms", 2}, {"target", 0.0}});
    const std::string code = alice->Last("GT")["data"]["joinCode"];
    ASSERT_EQ(code.size(), 6u);
    std::string lower = code;
    // The code must work in lower case too. The lambda takes an unsigned char because tolower is
    // undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    Send(2, "JPR", {{"code", lower}});
    EXPECT_EQ(bob->Last("GT")["data"]["joinCode"], code);
    Send(3, "JPR", {{"code", code}});
    EXPECT_EQ(carol->Last("JPR")["message"], "This table is full.");
    Send(2, "STAJ", {{"_ip", 0}, {"bv", 100}, {"target", 0}});
    EXPECT_EQ(bob->Last("STAJ")["message"], "You are already seated at a table.");
    // Three seconds are enough for the game to start and the boot of 500 to be collected.
    Run(3000);
    ASSERT_FALSE(alice->Last("CBV").is_null());
    const std::string aliceId = alice->Last("GAME_LOGIN")["data"]["_id"];
    // Read after the boot was paid, so the shutdown has to raise it by exactly 500 and leave no
    // chips in a pot.
    const std::int64_t before = app->ledger.Balance(aliceId);
    EXPECT_EQ(alice->Last("GAME_LOGIN")["data"]["tbid"], "");
    app->Shutdown();
    EXPECT_EQ(app->ledger.Balance(aliceId), before + 500);
    EXPECT_EQ(app->ledger.SumOfPots(), 0);
    EXPECT_EQ(app->lobby.TableOf(aliceId), "");
}

TEST_F(LobbyTest, LeavingBeforeTheGameFreesTheSeat) {
    const auto alice = Connect(1, "dev-a");
    Send(1, "STAJ", {{"_ip", 0}, {"bv", 100}, {"target", 0}, {"txt", "Quick"}});
    const std::string tableId = alice->Last("GT")["data"]["_id"];
    const std::string aliceId = alice->Last("GAME_LOGIN")["data"]["_id"];
    EXPECT_EQ(app->lobby.TableOf(aliceId), tableId);
    Send(1, "LT");
    EXPECT_EQ(alice->Last("LT")["data"]["isComputer"], 0);
    EXPECT_EQ(app->lobby.TableOf(aliceId), "");
    // The table id is still known to her, but after leaving it must not get her back in.
    Send(1, "RJT", {{"_id", aliceId}, {"tbid", tableId}});
    EXPECT_EQ(alice->Last("GT")["status"], "error");
}

TEST_F(LobbyTest, SeatingByTableIdChecksTheTableTheLevelAndTheSeats) {
    const auto alice = Connect(1, "dev-a");
    const auto bob = Connect(2, "dev-b");
    const auto carol = Connect(3, "dev-c");
    const auto dave = Connect(4, "dev-d");
    const auto id = [](const std::shared_ptr<Inbox>& inbox) -> std::string {
        return inbox->Last("GAME_LOGIN")["data"]["_id"];
    };
    // Recorded games raise the level; the assertion below stops the test here if 25 no longer
    // reach level 5, instead of letting it fail later on a confusing refusal.
    for (int game = 0; game < 25; ++game) app->accounts.RecordGame(id(alice), true);
    ASSERT_GE(app->accounts.Find(id(alice))->level, 5);
    Send(1, "STAJ", {{"_ip", 0}, {"bv", 1000}, {"target", 100}});
    const std::string high = alice->Last("GT")["data"]["_id"];
    Send(2, "MPR", {{"bv", 100.0}, {"_ip", 1}, {"ms", 2}, {"target", 0.0}});
    const std::string pair = bob->Last("GT")["data"]["_id"];

    // JoinTable returns the refusal's text, or nothing on success. The empty fallback turns an
    // unexpected success into a failed comparison.
    EXPECT_EQ(app->lobby.JoinTable(id(carol), high).value_or(""), "This table unlocks at level 5.");
    // A boot of 500 is open to dave as a new player, while 1000 needs the level he gets from the
    // games recorded next. He leaves in between because a seated player is refused a second table.
    Send(4, "STAJ", {{"_ip", 0}, {"bv", 500.0}, {"ms", 2}, {"target", 300.0}});
    ASSERT_EQ(dave->Last("GT")["data"]["bv"], 500);
    Send(4, "LT");
    for (int game = 0; game < 25; ++game) app->accounts.RecordGame(id(dave), true);
    Send(4, "STAJ", {{"_ip", 0}, {"bv", 1000.0}, {"ms", 2}, {"target", 0.0}});
    const std::string custom = dave->Last("GT")["data"]["_id"];
    // The lock also holds when a custom table is entered by its id, so carol cannot get around it
    // that way.
    EXPECT_EQ(app->lobby.JoinTable(id(carol), custom).value_or(""),
              "This table unlocks at level 5.");
    // He has to be unseated again, or the last join below would be refused for his own seat rather
    // than for the full table.
    Send(4, "LT");
    EXPECT_EQ(app->lobby.JoinTable(id(carol), "no-such-table").value_or(""),
              "This table has finished.");
    // Bob and carol now fill both seats of this table.
    EXPECT_FALSE(app->lobby.JoinTable(id(carol), pair).has_value());
    EXPECT_EQ(carol->Last("GT")["data"]["_id"], pair);
    EXPECT_EQ(app->lobby.TableOf(id(carol)), pair);
    EXPECT_EQ(app->lobby.JoinTable(id(carol), high).value_or(""),
              "You are already seated at a table.");
    EXPECT_EQ(app->lobby.JoinTable(id(dave), pair).value_or(""), "This table is full.");
    EXPECT_EQ(app->lobby.TableOf(id(dave)), "");
}

TEST_F(LobbyTest, GameWinnersAreReportedOncePerGameAndLeadTheBoard) {
    std::vector<std::string> winners;
    app->lobby.OnGameWon([&](const std::string& account) { winners.push_back(account); });
    const auto alice = Connect(1, "dev-a");
    const auto bob = Connect(2, "dev-b");
    Send(1, "MPR", {{"bv", 100.0}, {"_ip", 1}, {"ms", 2}, {"target", 0.0}});
    Send(2, "JPR", {{"code", alice->Last("GT")["data"]["joinCode"]}});
    // Nobody moves: time-outs and then computer players finish the single round.
    for (int step = 0;
         step < 100000 && (alice->Last("LVLUP").is_null() || bob->Last("LVLUP").is_null());
         ++step) {
        // Jumps straight to the next timer, however far off it is. The clock is left alone when
        // that timer is already due, and the step limit ends the loop if the game never finishes.
        const auto due = timers.NextDue();
        ASSERT_TRUE(due.has_value());
        if (*due > clock.NowMs()) clock.Advance(*due - clock.NowMs());
        timers.RunDue();
    }
    ASSERT_FALSE(alice->Last("LVLUP").is_null());
    // Two players finished the game, but the callback must have run just once, for the winner.
    ASSERT_EQ(winners.size(), 1u);
    const auto winner = app->accounts.Find(winners.front());
    ASSERT_TRUE(winner.has_value());
    EXPECT_EQ(winner->gamesWon, 1);
    Send(1, "AllleaderBoard");
    const auto board = alice->Last("AllleaderBoard")["data"];
    // One entry means that the loser, with no game won, is not on the board.
    ASSERT_EQ(board["topUsers"].size(), 1u) << board;
    EXPECT_EQ(board["topUsers"][0]["_id"], winners.front());
    for (const auto& inbox : {alice, bob}) {
        const std::string id = inbox->Last("GAME_LOGIN")["data"]["_id"];
        if (id != winners.front()) {
            EXPECT_EQ(app->accounts.Find(id)->gamesWon, 0);
        }
    }
}

TEST(RateLimiterTest, AllowsTheBurstThenTheRate) {
    VirtualClock clock;
    // Ten calls a second with a burst of three: 100 ms earn one more call. Ten seconds would earn
    // a hundred, but no more than three are saved up.
    RateLimiter limiter(clock, 10, 3);
    int allowed = 0;
    for (int i = 0; i < 10; ++i) allowed += limiter.Allow();
    EXPECT_EQ(allowed, 3);
    clock.Advance(100);
    EXPECT_TRUE(limiter.Allow());
    EXPECT_FALSE(limiter.Allow());
    clock.Advance(10000);
    allowed = 0;
    for (int i = 0; i < 10; ++i) allowed += limiter.Allow();
    EXPECT_EQ(allowed, 3);
}

TEST(InterruptedGameTest, AKilledServersStakesGoBackToThePayersAndTheRoundClosesAsAborted) {
    const auto folder = std::filesystem::path(::testing::TempDir()) /
                        ("corvanta-killed-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ServerSettings settings;
    settings.lobby.kinds = {TableKind{"low", 100, 1, 0, "Quick", 4}};
    VirtualClock clock;
    TimerQueue timers{clock};
    const std::string database = (folder / "server.sqlite").string();
    const std::string hands = (folder / "hands").string();
    std::string aliceId;
    std::int64_t paid = 0;
    {
        ServerApp app(settings, timers, database, hands);
        auto alice = std::make_shared<Inbox>();
        app.registry.Add(1, alice);
        app.router.Dispatch(
            1, {{"en", "GAME_LOGIN"}, {"data", {{"ult", "guest"}, {"DeviceId", "dev-a"}}}});
        aliceId = alice->Last("GAME_LOGIN")["data"]["_id"];
        app.router.Dispatch(1,
                            {{"en", "STAJ"}, {"data", {{"_ip", 0}, {"bv", 100}, {"target", 0}}}});
        // Plays on timer by timer until the first UTS message, by which time the boots are in the
        // pot.
        for (int step = 0; step < 10000 && alice->Last("UTS").is_null(); ++step) {
            const auto due = timers.NextDue();
            ASSERT_TRUE(due.has_value());
            if (*due > clock.NowMs()) clock.Advance(*due - clock.NowMs());
            timers.RunDue();
        }
        ASSERT_FALSE(alice->Last("UTS").is_null());
        paid = app.ledger.Balance(aliceId);
        // Alice and three robots have paid 100 each.
        ASSERT_EQ(app.ledger.SumOfPots(), 400);
        // Killed here: no shutdown, nothing refunded.
    }
    // Opening the same database again is all it takes: the refund happens while the app is being
    // built, before any request or timer.
    ServerApp restarted(settings, timers, database, hands);
    Ledger& ledger = restarted.ledger;
    EXPECT_EQ(ledger.SumOfPots(), 0);
    // The balance was noted after the boot was paid, so a full refund shows as 100 more.
    EXPECT_EQ(ledger.Balance(aliceId), paid + 100);
    const auto last = ledger.Entries(aliceId).back();
    EXPECT_EQ(last.delta, 100);
    EXPECT_EQ(last.reason, "refund: the server stopped during the game");
    // Pots can be left out of this sum because they were just found to be empty.
    EXPECT_EQ(ledger.SumOfBalances(), ledger.SumOfFlow(Flow::Credit) + ledger.SumOfFlow(Flow::Fee));
    for (int robot = 1; robot <= 3; ++robot) {
        EXPECT_EQ(ledger.Entries("robot-" + std::to_string(robot)).back().delta, 100) << robot;
    }
    int logs = 0;
    for (const auto& file : std::filesystem::directory_iterator(hands)) {
        ++logs;
        // The restart has closed the log with a reason. Replay reports that reason and still does
        // not accept the round as a finished one.
        const ReplayResult replay = ReplayRound(ReadHandLog(file.path().string()));
        EXPECT_FALSE(replay.ok);
        EXPECT_EQ(replay.aborted, "the server stopped during the game");
        EXPECT_NE(replay.problem.find("aborted"), std::string::npos) << replay.problem;
    }
    // Also makes sure that the loop above had a log to check, since an empty folder would pass it.
    EXPECT_EQ(logs, 1);
    // The data is the server user's alone.
    namespace fs = std::filesystem;
    // Masks out the set-id and sticky bits, leaving the read, write and execute bits to compare.
    const auto permissions = [](const std::string& path) {
        return fs::status(path).permissions() & fs::perms::all;
    };
    EXPECT_EQ(permissions(database), fs::perms::owner_read | fs::perms::owner_write);
    // A folder needs the execute bit as well, or its owner could not open the files inside.
    EXPECT_EQ(permissions(hands), fs::perms::owner_all);
    for (const auto& file : fs::directory_iterator(hands)) {
        EXPECT_EQ(permissions(file.path().string()),
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    fs::remove_all(folder);
}

TEST(HandLogTest, WritesJsonLinesThatReadBack) {
    const auto folder = std::filesystem::path(::testing::TempDir()) /
                        ("corvanta-hands-" + std::to_string(getpid()));
    // The folder is left missing on purpose, so the log has to create it.
    std::filesystem::remove_all(folder);
    VirtualClock clock;
    {
        // The log is closed at the end of this block, before the file is read.
        HandLog log(folder.string(), "t-g1-r1", clock);
        log.Write("deal", {{"seats", {0, 1}}});
        clock.Advance(5);
        log.Write("draw", {{"si", 0}});
    }
    const auto entries = ReadHandLog((folder / "t-g1-r1.jsonl").string());
    ASSERT_EQ(entries.size(), 2u);
    // Numbering starts at 1, and the times differ by the 5 ms the clock was advanced.
    EXPECT_EQ(entries[1]["seq"], 2);
    EXPECT_EQ(entries[1]["t"].get<std::int64_t>() - entries[0]["t"].get<std::int64_t>(), 5);
    EXPECT_EQ(entries[0]["type"], "deal");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace corvanta::server
