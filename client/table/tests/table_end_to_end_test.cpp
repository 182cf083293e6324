// The table against a real development server on loopback: the screen in this process joins a
// table, sees the robots seated, the fees collected, the countdown and the deal, and comes back
// to its turn after its link drops; then the headless player binary plays three whole games,
// checked against the server's ledger.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/table/scene/table_scene.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/testing/server/dev_server.hpp"
#include "client/testing/server/server_session.hpp"
#include "engine/core/clock.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class TableEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the development server did not start";
    }
    std::string Base() const { return server.baseUrl(); }

    testing::DevServer server{{.quickGames = true}};
};

// The table screen in this process against the server, a guest signing in on its own link.
// Its clock follows real time, so its timers keep pace with the server's.
struct ScreenClient {
    explicit ScreenClient(const std::string& base, MemoryPreferences stored = {})
        : session(engine, WithArt(graphics), base, {.stored = std::move(stored)}) {
        GS& gs = session.gs();
        // Stands in for the dashboard, the lobby's screen, which records the screen state when
        // it opens.
        gs.OnOpenUI.Subscribe([state = &gs.state()](const std::string& name) {
            if (name == "Dashboard") state->currentState = UIState::Dashboard;
        });
        gs.OnSocketResponse.Subscribe([this](const Json& message) {
            if (message.value("en", "") == "GT") ++snapshots;
        });
        table = std::make_unique<TableScene>(session.scene(), graphics, session.Pictures());
    }
    PlayUI& play() const { return table->play(); }
    const SessionState& state() const { return session.gs().state(); }

    // Runs frames until `done` or `limit`; records each wait text the table showed.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto now = std::chrono::steady_clock::now();
            clock.Advance(std::chrono::duration<double>(now - last).count());
            last = now;
            engine.Frame();
            if (waits.empty() || waits.back() != play().waitText())
                waits.push_back(play().waitText());
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    bool RunFor(std::chrono::milliseconds span) {
        const auto until = std::chrono::steady_clock::now() + span;
        return RunUntil([until] { return std::chrono::steady_clock::now() >= until; },
                        std::chrono::seconds(60));
    }
    void JoinCheapest() {
        const TableDetails& cheapest = state().config_.tableLists_.front();
        session.gs().Send(request::JoinListedTable(cheapest.bv, cheapest.target, cheapest.txt));
    }

    // The pictures go in before any screen is built.
    static engine::gfx::Graphics& WithArt(engine::gfx::Graphics& graphics) {
        art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
        return graphics;
    }

    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Graphics graphics{engine, engine::gfx::GraphicsOptions{}};
    testing::ServerSession session;
    std::unique_ptr<TableScene> table;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::vector<std::string> waits;
    int snapshots = 0;  // "GT" messages: the join's and each rejoin's
};

TEST_F(TableEndToEnd, JoiningSeatsRobotsCollectsFeesCountsDownAndDeals) {
    ScreenClient client(Base());
    ASSERT_TRUE(client.graphics.ok());
    PlayUI& play = client.play();
    const SessionState& state = client.state();
    ASSERT_TRUE(client.RunUntil(
        [&] {
            return state.currentState == UIState::Dashboard && !state.config_.tableLists_.empty();
        },
        std::chrono::seconds(20)));
    const TableDetails cheapest = state.config_.tableLists_.front();
    client.JoinCheapest();
    ASSERT_TRUE(client.RunUntil([&] { return play.isShown() && play.Players().size() == 4; },
                                std::chrono::seconds(20)));
    EXPECT_NE(play.LocalSeat(), nullptr);
    for (HUDPlayer* player : play.Players()) {
        if (!player->isLocalUser()) {
            EXPECT_TRUE(player->player_.isRobo) << player->player_.userName;
        }
    }
    ASSERT_TRUE(client.RunUntil([&] { return play.tableAmount() >= 4 * cheapest.bv; },
                                std::chrono::seconds(20)));
    ASSERT_TRUE(
        client.RunUntil([&] { return play.UserCards().size() == 13 && !play.isDistributing; },
                        std::chrono::seconds(20)));
    const auto& waits = client.waits;
    EXPECT_NE(std::find(waits.begin(), waits.end(), "Game starting in 2 second(s)..."),
              waits.end());
    EXPECT_EQ(play.DECK_CARDS, 106 - 4 * 13 - 1);
    for (HUDPlayer* player : play.Players()) {
        if (!player->isLocalUser()) {
            EXPECT_EQ(player->totalCards, 13);
        }
    }
    ASSERT_NE(play.OpenCard(), nullptr);
}

std::multiset<std::string> HandCards(const PlayUI& play) {
    std::multiset<std::string> cards;
    for (CardCell* card : play.UserCards()) cards.insert(card->code());
    return cards;
}

// Mid-turn, after drawing: the link drops and comes back by itself, or the app is closed and
// started again on the same device. Either way the table is rebuilt from the server's snapshot;
// the hand comes back sorted by value, as a rejoin lays it out, and grouped from there.
struct RejoinCase {
    const char* name;
    bool restart;
};

class TableRejoin : public TableEndToEnd, public ::testing::WithParamInterface<RejoinCase> {};

TEST_P(TableRejoin, RestoresTheHandOpenCardDeckAndTurn) {
    auto client = std::make_unique<ScreenClient>(Base());
    auto atDashboard = [&] {
        const SessionState& state = client->state();
        return state.currentState == UIState::Dashboard && !state.config_.tableLists_.empty();
    };
    ASSERT_TRUE(client->RunUntil(atDashboard, std::chrono::seconds(20)));
    client->JoinCheapest();
    ASSERT_TRUE(client->RunUntil(
        [&] {
            const PlayUI& play = client->play();
            return play.userTurn && !play.isDistributing && play.isValidTimer;
        },
        std::chrono::seconds(60)));
    client->play().OnGamesOptions("deck");
    ASSERT_TRUE(client->RunUntil(
        [&] { return client->play().cardTaken && client->play().UserCards().size() == 14; },
        std::chrono::seconds(10)));
    client->RunFor(std::chrono::milliseconds(1500));  // the drawn card lands, the hand regroups
    const std::multiset<std::string> before = HandCards(client->play());
    ASSERT_NE(client->play().OpenCard(), nullptr);
    const std::string openCard = client->play().OpenCard()->code();
    const int deck = client->play().DECK_CARDS;
    const engine::Handle<CardCell> oldCard(*client->play().UserCards().front());

    if (GetParam().restart) {
        const MemoryPreferences prefs = client->session.prefs;
        client.reset();
        client = std::make_unique<ScreenClient>(Base(), prefs);
    } else {
        const int snapshots = client->snapshots;
        client->session.socket.Close();
        ASSERT_TRUE(
            client->RunUntil([&] { return !client->session.scene().link().isSocketConnected(); },
                             std::chrono::seconds(5)));
        ASSERT_TRUE(client->RunUntil([&] { return client->snapshots > snapshots; },
                                     std::chrono::seconds(20)))
            << "no table snapshot after the link came back";
    }
    PlayUI& play = client->play();
    ASSERT_TRUE(client->RunUntil([&] { return play.UserCards().size() == 14 && play.userTurn; },
                                 std::chrono::seconds(20)));
    client->RunFor(std::chrono::milliseconds(1500));
    EXPECT_EQ(oldCard.get(), nullptr) << "the hand was not rebuilt from the snapshot";
    EXPECT_EQ(HandCards(play), before);
    ASSERT_NE(play.OpenCard(), nullptr);
    EXPECT_EQ(play.OpenCard()->code(), openCard);
    EXPECT_EQ(play.DECK_CARDS, deck);
    EXPECT_TRUE(play.cardTaken);  // no second draw
    ASSERT_NE(play.LocalSeat(), nullptr);
    EXPECT_TRUE(play.LocalSeat()->isTurn);
    // The turn goes on from the restored hand: its discard is taken.
    CardCell* last = play.UserCards().back();
    last->Toggle();
    const std::string thrown = last->code();
    play.OnGamesOptions("discard");
    ASSERT_TRUE(client->RunUntil(
        [&] { return play.OpenCard() && play.OpenCard()->code() == thrown && !play.userTurn; },
        std::chrono::seconds(10)));
    EXPECT_EQ(play.UserCards().size(), 13u);
}

INSTANTIATE_TEST_SUITE_P(Drops, TableRejoin,
                         ::testing::Values(RejoinCase{"LinkDropped", false},
                                           RejoinCase{"AppRestarted", true}),
                         [](const ::testing::TestParamInfo<RejoinCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(TableEndToEnd, HeadlessPlayerPlaysThreeWholeGamesEachEndingOnTheServersBalance) {
    ASSERT_TRUE(fs::exists(CORVANTA_CLIENT_BINARY)) << "no corvanta client built";
    testing::ChildProcess client({CORVANTA_CLIENT_BINARY, "--headless", "--mute", "--guest",
                                  "--autoplay", "3", "--cipher-file", server.cipherFile().string(),
                                  "--data-dir", (server.dir() / "client").string(),
                                  "--_server_urls", Base(), "--_internetCheckUrl", Base() + "ping"},
                                 server.dir() / "client.out");
    ASSERT_TRUE(client.running());
    ASSERT_EQ(client.WaitForExit(std::chrono::seconds(900)), 0);
    std::vector<Json> games;
    std::ifstream out(server.dir() / "client.out");
    for (std::string line; std::getline(out, line);) games.push_back(Json::parse(line));
    ASSERT_EQ(games.size(), 3u);
    int melds = 0;
    int tableMoves = 0;
    for (std::size_t k = 0; k < games.size(); ++k) {
        const Json& game = games[k];
        RecordProperty("game" + std::to_string(k + 1), game.dump());
        EXPECT_EQ(game["game"], static_cast<int>(k) + 1);
        EXPECT_GE(game["rounds"].get<int>(), 1);
        EXPECT_GT(game["moves"].get<int>(), 0);
        EXPECT_EQ(game["player"], games.front()["player"]);
        const double before = game["chipsBefore"], after = game["chipsAfter"];
        // A lost game costs exactly the entry fee; a won one pays out the pot of four fees.
        EXPECT_EQ(after - before, game["won"].get<bool>() ? 300 : -100) << game;
        melds += game["melds"].get<int>();
        tableMoves +=
            game["melds"].get<int>() + game["hits"].get<int>() + game["replacements"].get<int>();
    }
    EXPECT_GT(melds, 0);
    EXPECT_GT(tableMoves, melds) << "three games without a hit or a joker taken";

    // The server's own ledger for the account: each game starts at the balance before its
    // entry fee and ends at the balance the next fee (or the last row) found.
    const std::string account = games.front()["player"];
    const Json rows = server.Operator({"ledger", account});
    ASSERT_TRUE(rows.is_object() && rows.value("ok", false)) << rows;
    std::vector<double> beforeFee;
    for (const Json& row : rows["entries"]) {
        if (row["reason"] == "entry fee")
            beforeFee.push_back(row["balance"].get<double>() - row["delta"].get<double>());
    }
    beforeFee.push_back(rows["balance"].get<double>());
    ASSERT_GE(beforeFee.size(), 4u) << rows;
    for (std::size_t k = 0; k < games.size(); ++k) {
        EXPECT_EQ(games[k]["chipsBefore"].get<double>(), beforeFee[k]) << k;
        EXPECT_EQ(games[k]["chipsAfter"].get<double>(), beforeFee[k + 1]) << k;
    }
}

}  // namespace
}  // namespace corvanta
