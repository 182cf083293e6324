// The table against a real development server on loopback: the screen in this process joins a
// table, sees the robots seated, the fees collected, the countdown and the deal; then the
// headless player binary plays three whole games, checked against the server's ledger.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/net/link/wire_adapters.hpp"
#include "client/session/views/session_views.hpp"
#include "client/table/scene/table_scene.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/testing/server/dev_server.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/clock.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kKey = testing::DevServer::kKey;
constexpr const char* kVector = testing::DevServer::kVector;

class TableEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the development server did not start";
    }
    std::string Base() const { return server.baseUrl(); }

    testing::DevServer server{{.quickGames = true}};
};

TEST_F(TableEndToEnd, JoiningSeatsRobotsCollectsFeesCountsDownAndDeals) {
    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Graphics graphics{engine, engine::gfx::GraphicsOptions{}};
    ASSERT_TRUE(graphics.ok());
    art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
    MemoryPreferences prefs;
    prefs.SetInt("session", 1);
    testing::FakeDevice device;
    wire::IoThread io;
    WireSocket socket(io.Executor(), engine.Poster(), {});
    WireHttp http(engine.Poster(), {});
    SessionSettings settings;
    settings.gs.internetCheckUrl = Base() + "ping";
    settings.link.serverUrls = {Base()};
    settings.link.encKeyString = kKey;
    settings.link.encIvString = kVector;
    settings.link.androidVersion = 1;
    SessionScene scene(engine, settings,
                       SessionPorts{prefs, device, http, socket,
                                    [] {
                                        return std::chrono::time_point_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now());
                                    },
                                    5});
    SessionViews views(scene, graphics);
    // Stands in for the dashboard, the lobby's screen, which records the screen state when it
    // opens.
    scene.gs().OnOpenUI.Subscribe([state = &scene.gs().state()](const std::string& name) {
        if (name == "Dashboard") state->currentState = UIState::Dashboard;
    });
    SocketHandler& link = scene.link();
    TableScene table(scene, graphics,
                     PictureServices{graphics.pictures(), http,
                                     [&link] { return link.getBaseUrl(); }, DecodePicture});
    PlayUI& play = table.play();

    // The client's clock follows real time here, so its timers keep pace with the server's.
    auto last = std::chrono::steady_clock::now();
    std::vector<std::string> waits;
    auto runUntil = [&](const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto now = std::chrono::steady_clock::now();
            clock.Advance(std::chrono::duration<double>(now - last).count());
            last = now;
            engine.Frame();
            if (waits.empty() || waits.back() != play.waitText()) waits.push_back(play.waitText());
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    };

    const SessionState& state = scene.gs().state();
    ASSERT_TRUE(runUntil(
        [&] {
            return state.currentState == UIState::Dashboard && !state.config_.tableLists_.empty();
        },
        std::chrono::seconds(20)));
    const TableDetails& cheapest = state.config_.tableLists_.front();
    scene.gs().Send(request::JoinListedTable(cheapest.bv, cheapest.target, cheapest.txt));
    ASSERT_TRUE(runUntil([&] { return play.isShown() && play.Players().size() == 4; },
                         std::chrono::seconds(20)));
    EXPECT_NE(play.LocalSeat(), nullptr);
    for (HUDPlayer* player : play.Players()) {
        if (!player->isLocalUser()) {
            EXPECT_TRUE(player->player_.isRobo) << player->player_.userName;
        }
    }
    ASSERT_TRUE(
        runUntil([&] { return play.tableAmount() >= 4 * cheapest.bv; }, std::chrono::seconds(20)));
    ASSERT_TRUE(runUntil([&] { return play.UserCards().size() == 13 && !play.isDistributing; },
                         std::chrono::seconds(20)));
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
