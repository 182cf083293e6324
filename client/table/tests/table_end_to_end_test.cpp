// The table against a real development server on loopback: the screen in this process joins a
// table, sees the robots seated, the fees collected, the countdown and the deal; then the
// headless player binary plays a whole game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "client/testing/session/fake_device.hpp"
#include "engine/core/clock.hpp"

extern char** environ;

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kKey = "e2eKey0123456789e2eKey0123456789";
constexpr const char* kVector = "e2eVector0123456";

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A child process, its standard output written to a file; stopped when it goes out of scope.
class Process {
  public:
    Process(const std::vector<std::string>& args, const fs::path& output) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        ok_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (!ok_) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    bool ok() const { return ok_; }
    // The exit code once the process ended within `limit`; -1 when it did not.
    int Wait(std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ok_ = false;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

  private:
    pid_t pid_ = 0;
    bool ok_ = false;
};

class TableEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(CORVANTA_SERVER_BINARY)) << "no corvanta-server built";
        dir = fs::temp_directory_path() / ("corvanta-table-e2e-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "cipher.json")
            << Json{{"EncKeyString", kKey}, {"EncIvString", kVector}}.dump();
        port = FreeLoopbackPort();
        // The development settings with quick robots and short waits, so a game takes seconds.
        Json settings = Json::parse(std::ifstream(CORVANTA_SERVER_SETTINGS));
        settings["timings"]["gatherMs"] = 300;
        settings["timings"]["robotFillMs"] = 500;
        settings["timings"]["roundStartSeconds"] = 3;
        settings["timings"]["dealMs"] = 1500;
        settings["timings"]["robotThinkMinMs"] = 200;
        settings["timings"]["robotThinkMaxMs"] = 400;
        settings["timings"]["nextGameSeconds"] = 3;
        std::ofstream(dir / "server.json") << settings.dump();
        server = std::make_unique<Process>(
            std::vector<std::string>{CORVANTA_SERVER_BINARY, "--settings",
                                     (dir / "server.json").string(), "--cipher-file",
                                     (dir / "cipher.json").string(), "--data-dir",
                                     (dir / "server").string(), "--port", std::to_string(port)},
            dir / "server.out");
        ASSERT_TRUE(server->ok());
    }
    void TearDown() override {
        server.reset();
        if (!dir.empty()) fs::remove_all(dir);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    fs::path dir;
    int port = 0;
    std::unique_ptr<Process> server;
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
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

TEST_F(TableEndToEnd, HeadlessPlayerPlaysAWholeGame) {
    ASSERT_TRUE(fs::exists(CORVANTA_CLIENT_BINARY)) << "no corvanta client built";
    Process client(
        {CORVANTA_CLIENT_BINARY, "--headless", "--mute", "--guest", "--autoplay", "1",
         "--cipher-file", (dir / "cipher.json").string(), "--data-dir", (dir / "client").string(),
         "--_server_urls", Base(), "--_internetCheckUrl", Base() + "ping"},
        dir / "client.out");
    ASSERT_TRUE(client.ok());
    ASSERT_EQ(client.Wait(std::chrono::seconds(400)), 0);
    std::ifstream out(dir / "client.out");
    std::string line;
    ASSERT_TRUE(std::getline(out, line));
    const Json game = Json::parse(line);
    EXPECT_EQ(game["game"], 1);
    EXPECT_GE(game["rounds"].get<int>(), 1);
    EXPECT_TRUE(game["won"].is_boolean());
    EXPECT_GT(game["moves"].get<int>(), 0);
    const double before = game["chipsBefore"], after = game["chipsAfter"];
    // A lost game costs exactly the entry fee; a won one pays out the pot of four fees.
    EXPECT_EQ(after - before, game["won"].get<bool>() ? 300 : -100) << line;
}

}  // namespace
}  // namespace corvanta
