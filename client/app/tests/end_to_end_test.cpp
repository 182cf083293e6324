// The headless client against a real development server on loopback, encryption on.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "client/app/platform_scene.hpp"
#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/private_tables/create_table.hpp"
#include "client/lobby/private_tables/private_table.hpp"
#include "client/lobby/scene/lobby_scene.hpp"
#include "client/model/json/field_readers.hpp"
#include "client/model/text/format_number.hpp"
#include "client/net/link/wire_adapters.hpp"
#include "client/net/protocol/envelope.hpp"
#include "client/overlays/preloader.hpp"
#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/free_chips/free_chips.hpp"
#include "client/rewards/wheel/spin_wheel.hpp"
#include "client/services/ads/screens/ad_screens.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/views/session_views.hpp"
#include "client/testing/server/dev_server.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/clock.hpp"
#include "engine/device/recording_device.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = testing::DevServer::kKey;
constexpr const char* kVector = testing::DevServer::kVector;

using Json = nlohmann::json;

// The client as the app assembles it (session, its views, the lobby, and with a data folder
// given the platform part: adverts, rewards, analytics) over real transport.
struct Client {
    Client(engine::Engine& engine, engine::gfx::Graphics& graphics, int port,
           std::optional<fs::path> platformData = std::nullopt)
        : socket(io.Executor(), engine.Poster(), {}), http(engine.Poster(), {}) {
        prefs.SetInt("session", 1);
        const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
        SessionSettings settings;
        settings.gs.internetCheckUrl = base + "ping";
        settings.link.serverUrls = {base};
        settings.link.encKeyString = kKey;
        settings.link.encIvString = kVector;
        settings.link.androidVersion = 1;
        scene = std::make_unique<SessionScene>(
            engine, settings,
            SessionPorts{prefs, device, http, socket,
                         [] {
                             return std::chrono::time_point_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now());
                         },
                         3});
        views = std::make_unique<SessionViews>(*scene, graphics);
        SessionScene& s = *scene;
        const PictureServices pictures{graphics.pictures(), http,
                                       [&s] { return s.link().getBaseUrl(); }, DecodePicture};
        LaterScreens later;
        if (platformData) {
            PlatformSettings platformSettings;
            platformSettings.dataFolder = *platformData;
            parts = std::make_unique<PlatformScene>(
                s, PlatformPorts{graphics.pictures(), pictures, graphics.input().backPressed},
                std::move(platformSettings));
            later = parts->LobbyScreens({});
        }
        lobby = std::make_unique<LobbyScene>(s, graphics, platform, pictures, LobbySettings{},
                                             std::move(later));
        scene->gs().OnSocketResponse.Subscribe([this](const Json& m) { messages.push_back(m); });
    }
    ~Client() {
        lobby.reset();
        parts.reset();
    }

    // The newest server message of that code, or null.
    const Json* Last(const std::string& code) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (it->value("en", "") == code) return &*it;
        }
        return nullptr;
    }
    std::size_t Count(const std::string& code) const {
        std::size_t n = 0;
        for (const Json& m : messages) n += m.value("en", "") == code;
        return n;
    }
    DashboardUI& dashboard() const { return lobby->dashboard(); }

    MemoryPreferences prefs;
    testing::FakeDevice device;
    engine::RecordingDevice platform;
    wire::IoThread io;
    WireSocket socket;
    WireHttp http;
    std::unique_ptr<SessionScene> scene;
    std::unique_ptr<SessionViews> views;
    std::unique_ptr<PlatformScene> parts;
    std::unique_ptr<LobbyScene> lobby;
    std::vector<Json> messages;
};

// A second player speaking the wire protocol directly (one scene per process: the screens are
// single instances).
struct WireGuest {
    WireGuest(engine::Engine& engine, int port)
        : socket(io.Executor(), engine.Poster(), {}), codec(kKey, kVector) {
        socket.SetAddress("ws://127.0.0.1:" + std::to_string(port) +
                          "/socket.io/?EIO=4&transport=websocket");
        socket.OnOpen([this](const std::string&) { open = true; });
        socket.On("res", [this](const Json& payload) {
            std::string error;
            if (auto message = codec.Decode(payload, error)) messages.push_back(*message);
        });
        socket.Connect();
    }
    void Send(const request::Request& request) {
        std::string error;
        if (auto payload =
                codec.Encode(BuildRequestEnvelope(request, "e2e-friend-device"), error)) {
            socket.Emit("req", *payload);
        }
    }
    const Json* Last(const std::string& code) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (it->value("en", "") == code) return &*it;
        }
        return nullptr;
    }

    wire::IoThread io;
    WireSocket socket;
    PayloadCodec codec;
    bool open = false;
    std::vector<Json> messages;
};

class EndToEnd : public ::testing::Test {
  protected:
    // Frames on the virtual clock until `done` holds; real I/O lands in between.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            clock.Advance(1.0 / 60);
            engine.Frame();
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    static bool isRewardAdAvailable(const Client& client) {
        return client.parts->ads().ads().isRewardAdAvailable();
    }
    // Only against a hang: the waits are seconds of game time, slow to play under sanitizers.
    static constexpr auto kHangGuard = std::chrono::seconds(120);

    // Plays the rewarded video that is showing to its end and closes it.
    void WatchTheVideo() {
        ASSERT_TRUE(RunUntil([] { return RewardedVideoUI::Inst() != nullptr; }, kHangGuard));
        ASSERT_TRUE(RunUntil([] { return RewardedVideoUI::Inst()->watchedToEnd(); }, kHangGuard));
        RewardedVideoUI::Inst()->Close();
    }

    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Graphics graphics{engine, engine::gfx::GraphicsOptions{}};
};

TEST_F(EndToEnd, GuestSignsInAndComesBackAfterServerRestart) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    Client client(engine, graphics, server.port());
    SessionScene& scene = *client.scene;

    ASSERT_TRUE(RunUntil([&] { return client.dashboard().isShown(); }, std::chrono::seconds(20)));
    EXPECT_EQ(scene.gs().state().game_session, GameSession::guest);
    EXPECT_FALSE(scene.gs().state().myProfile.id_.empty());
    EXPECT_EQ(client.dashboard().view().userName->text(), scene.gs().state().myProfile.userName);

    server.Stop();
    ASSERT_TRUE(
        RunUntil([&] { return scene.preloader().isPreloaderOn(); }, std::chrono::seconds(10)));
    EXPECT_EQ(scene.preloader().text().rfind("Connecting to", 0), 0u);

    scene.gs().state().myProfile.id_.clear();
    server.Start();
    ASSERT_TRUE(RunUntil([&] { return !scene.gs().state().myProfile.id_.empty(); },
                         std::chrono::seconds(30)));
    EXPECT_TRUE(scene.link().isSocketConnected());
    EXPECT_TRUE(
        RunUntil([&] { return !scene.preloader().isPreloaderOn(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(client.dashboard().isShown());
}

TEST_F(EndToEnd, DashboardShowsTheServersTablesAndSeatsTheGuestAtOne) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    Client client(engine, graphics, server.port());
    SessionScene& scene = *client.scene;
    ASSERT_TRUE(RunUntil([&] { return client.dashboard().isShown(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(
        RunUntil([&] { return !client.dashboard().slots().empty(); }, std::chrono::seconds(10)));

    // As many slots as the server lists, each with its boot value and point label.
    const auto& tables = scene.gs().state().config_.tableLists_;
    const auto& slots = client.dashboard().slots();
    ASSERT_EQ(slots.size(), tables.size());
    ASSERT_GE(slots.size(), 2u);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].points->text(), tables[i].txt) << i;
        EXPECT_EQ(slots[i].lockMode->activeSelf(), scene.gs().state().myProfile.lvc < tables[i].lvc)
            << i;
    }
    EXPECT_FALSE(slots[0].lockMode->activeSelf());

    client.dashboard().OnPlayOptionClick(0);
    ASSERT_TRUE(RunUntil([&] { return scene.gs().state().gameTable_.has_value(); },
                         std::chrono::seconds(10)));
    EXPECT_EQ(scene.gs().state().gameTable_->bv, tables[0].bv);
    EXPECT_FALSE(client.dashboard().isShown());  // the table screen takes over
    // Robots fill the other seats: each arrives as "JT".
    EXPECT_TRUE(RunUntil([&] { return client.Last("JT") != nullptr; }, std::chrono::seconds(20)));
    EXPECT_TRUE(RunUntil([&] { return client.Last("CBV") != nullptr; }, std::chrono::seconds(20)));
}

// A new player's first day: the wheel spun and collected, its extra coins and free chips after
// watched videos. The shown balance is the server's after every step, and a fresh sign-in
// reports the same ledger balance.
TEST_F(EndToEnd, TheDailyWheelAndFreeChipsShowTheServersBalanceAtEveryStep) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    Client client(engine, graphics, server.port(), server.dir() / "client");
    SessionScene& scene = *client.scene;
    const double& shown = scene.gs().state().myProfile.userCoins;
    ASSERT_TRUE(RunUntil([&] { return client.dashboard().isShown(); }, kHangGuard));
    ASSERT_TRUE(RunUntil([] { return ConsentFormUI::Inst() != nullptr; }, kHangGuard));
    ConsentFormUI::Inst()->Answer(true);

    const Json login = client.Last("GAME_LOGIN")->at("data");
    ASSERT_TRUE(login.contains("bonus")) << "a new player's first sign-in carries the day's bonus";
    const double total = login["bonus"].value("total_chips", 0.0);
    EXPECT_DOUBLE_EQ(shown, login.value("chips", 0.0)) << "the reply's balance holds the bonus";
    double ledger = shown;

    ASSERT_TRUE(RunUntil([] { return DailyBonusUI::Inst() != nullptr; }, kHangGuard));
    DailyBonusUI& bonus = *DailyBonusUI::Inst();
    ASSERT_TRUE(RunUntil([&] { return bonus.node().Find("Spinner")->localScale().x > 0.999f; },
                         kHangGuard));
    bonus.wheel().OnSpinBtnClick();
    ASSERT_TRUE(RunUntil([&] { return !bonus.wheelBonusTxt().empty(); }, kHangGuard));
    EXPECT_DOUBLE_EQ(bonus.wheel().prizeValue() + scene.gs().state().DAY_BONUS, total)
        << "the wheel stops on the segment the server paid";
    EXPECT_EQ(bonus.totalText(), FormatNumber(total) + " COINS");
    EXPECT_DOUBLE_EQ(shown, ledger);

    // Extra coins after a video watched to its end.
    ASSERT_TRUE(RunUntil([&] { return isRewardAdAvailable(client); }, kHangGuard));
    const auto balances = [&] { return client.Count("updateUserChips"); };
    std::size_t before = balances();
    bonus.OnDailyOptionsClick("watchAd");
    WatchTheVideo();
    ASSERT_TRUE(RunUntil([&] { return balances() > before; }, kHangGuard));
    const int extra = client.Last("dailyBonusEarnRewards")->at("data").value("bonus", 0);
    ledger = client.Last("updateUserChips")->at("data").value("chips", 0.0);
    EXPECT_GT(extra, 0);
    EXPECT_DOUBLE_EQ(ledger, login.value("chips", 0.0) + extra);
    EXPECT_DOUBLE_EQ(shown, ledger);
    EXPECT_EQ(bonus.totalText(), FormatNumber(total + extra) + " COINS");

    bonus.OnDailyOptionsClick("collect");
    EXPECT_DOUBLE_EQ(shown, ledger) << "collecting adds nothing the server has not";
    ASSERT_TRUE(RunUntil([] { return DailyBonusUI::Inst() == nullptr; }, kHangGuard));
    if (auto advert = HouseAdvertUI::Inst()) advert->Close();  // the chance after collecting

    // Free chips after another watched video.
    client.dashboard().OnDashboardBtnClick("freechips");
    ASSERT_TRUE(
        RunUntil([&] { return FreeChips::Inst() && isRewardAdAvailable(client); }, kHangGuard));
    before = balances();
    FreeChips::Inst()->OnBtnClick("freechip");
    WatchTheVideo();
    ASSERT_TRUE(RunUntil([&] { return balances() > before; }, kHangGuard));
    const int chips = client.Last("collectBonus")->at("data").value("bonus", 0);
    EXPECT_GT(chips, 0);
    EXPECT_DOUBLE_EQ(shown, ledger + chips);
    ledger += chips;

    // The ledger as a fresh sign-in on this device reports it.
    WireGuest again(engine, server.port());
    ASSERT_TRUE(RunUntil([&] { return again.open; }, kHangGuard));
    request::LoginIdentity identity;
    identity.ult = "guest";
    request::LoginDevice device;
    device.det = "android";
    device.deviceId = client.device.DeviceId();
    device.appVersion = "1.0";
    again.Send(request::GameLogin(identity, device));
    ASSERT_TRUE(RunUntil([&] { return again.Last("GAME_LOGIN") != nullptr; }, kHangGuard));
    const Json relogin = again.Last("GAME_LOGIN")->at("data");
    EXPECT_EQ(relogin.value("_id", ""), scene.gs().state().myProfile.id_);
    EXPECT_DOUBLE_EQ(relogin.value("chips", 0.0), ledger);
    EXPECT_FALSE(relogin.contains("bonus")) << "one bonus a day";
}

TEST_F(EndToEnd, TwoPlayersMeetAtAPrivateTableByItsCode) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    Client host(engine, graphics, server.port());
    SessionScene& scene = *host.scene;
    ASSERT_TRUE(RunUntil([&] { return host.dashboard().isShown(); }, std::chrono::seconds(20)));

    // The host creates a two-seat private table through the pop-ups.
    host.dashboard().OnPlayOptionClick(-1);
    ASSERT_TRUE(
        RunUntil([&] { return host.dashboard().node().FindChild("PrivateTable") != nullptr; },
                 std::chrono::seconds(2)));
    host.dashboard()
        .node()
        .FindChild("PrivateTable")
        ->GetComponent<PrivateTable>()
        ->OnPrivateTableAction("createTable");
    CreateTable* create = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::Node* node = host.dashboard().node().FindChild("CreateTable");
            create = node ? node->GetComponent<CreateTable>() : nullptr;
            return create != nullptr;
        },
        std::chrono::seconds(2)));
    create->OnPlayOptionsClick();
    ASSERT_TRUE(RunUntil([&] { return scene.gs().state().gameTable_.has_value(); },
                         std::chrono::seconds(10)));
    const GameTable table = *scene.gs().state().gameTable_;
    ASSERT_FALSE(table.joinCode.empty());
    EXPECT_EQ(table.ms, 2);
    EXPECT_EQ(scene.gs().state().tableStatus, "");

    // A friend signs in elsewhere and joins with the code, typed in lower case.
    WireGuest friendClient(engine, server.port());
    ASSERT_TRUE(RunUntil([&] { return friendClient.open; }, std::chrono::seconds(10)));
    request::LoginIdentity identity;
    identity.ult = "guest";
    identity.un = "Friend";
    request::LoginDevice device;
    device.det = "android";
    device.deviceId = "e2e-friend-device";
    device.appVersion = "1.0";
    friendClient.Send(request::GameLogin(identity, device));
    ASSERT_TRUE(RunUntil([&] { return friendClient.Last("GAME_LOGIN") != nullptr; },
                         std::chrono::seconds(10)));
    std::string code = table.joinCode;
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    friendClient.Send(request::JoinPrivateTable(code));
    ASSERT_TRUE(
        RunUntil([&] { return friendClient.Last("GT") != nullptr; }, std::chrono::seconds(10)));
    const Json& joined = *friendClient.Last("GT");
    EXPECT_EQ(joined.value("status", ""), "success");
    EXPECT_EQ(joined["data"].value("_id", ""), table.id_);
    EXPECT_EQ(joined["data"].value("joinCode", ""), table.joinCode);
    const std::string friendId = friendClient.Last("GAME_LOGIN")->at("data").value("_id", "");

    // The host is told the friend sat down, and the game starts with two people.
    ASSERT_TRUE(RunUntil([&] { return host.Last("JT") != nullptr; }, std::chrono::seconds(10)));
    EXPECT_EQ(STRING_ParseAndGetValue(JSON_ParseAndGetValue(host.Last("JT")->at("data"), "ui"),
                                      "_id", host.Last("JT")->at("data").value("_id", "")),
              friendId);
    EXPECT_TRUE(RunUntil([&] { return host.Last("CBV") != nullptr; }, std::chrono::seconds(15)));
}

}  // namespace
}  // namespace corvanta
