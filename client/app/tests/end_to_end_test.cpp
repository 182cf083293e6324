// The headless client against a real development server on loopback, encryption on.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "client/net/link/wire_adapters.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/screens/placeholder_dashboard.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/tests/fakes.hpp"
#include "engine/core/clock.hpp"

extern char** environ;

namespace corvanta {
namespace {

namespace fs = std::filesystem;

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

// One run of the server; stopped when it goes out of scope.
class ServerProcess {
public:
    ServerProcess(const fs::path& dir, int port) {
        const std::string binary = CORVANTA_SERVER_BINARY;
        const std::string cipher = (dir / "cipher.json").string();
        const std::string data = (dir / "server").string();
        const std::string portText = std::to_string(port);
        const char* argv[] = {binary.c_str(), "--cipher-file", cipher.c_str(), "--data-dir",
                              data.c_str(),   "--port",        portText.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ok_ = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, const_cast<char**>(argv),
                          environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServerProcess() { Stop(); }
    void Stop() {
        if (!ok_) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    pid_t pid_ = 0;
    bool ok_ = false;
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(CORVANTA_SERVER_BINARY)) GTEST_SKIP() << "no corvanta-server built";
        dir = fs::temp_directory_path() / ("corvanta-e2e-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "cipher.json")
            << R"({"EncKeyString": "e2eKey0123456789e2eKey0123456789", "EncIvString": "e2eVector0123456"})";
        port = FreeLoopbackPort();
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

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

    fs::path dir;
    int port = 0;
    engine::VirtualClock clock;
    engine::Engine engine{clock};
};

TEST_F(EndToEnd, GuestSignsInAndComesBackAfterServerRestart) {
    auto server = std::make_unique<ServerProcess>(dir, port);
    ASSERT_TRUE(server->ok());

    MemoryPreferences prefs;
    prefs.SetInt("session", 1);
    testing::FakeDevice device;
    wire::IoThread io;
    WireSocket socket(io.Executor(), engine.Poster(), {});
    WireHttp http(engine.Poster(), {});
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    SessionSettings settings;
    settings.gs.internetCheckUrl = base + "ping";
    settings.link.serverUrls = {base};
    settings.link.encKeyString = "e2eKey0123456789e2eKey0123456789";
    settings.link.encIvString = "e2eVector0123456";
    settings.link.androidVersion = 1;
    SessionScene scene(engine, settings,
                       SessionPorts{prefs, device, http, socket,
                                    [] {
                                        return std::chrono::time_point_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now());
                                    },
                                    3});

    ASSERT_TRUE(RunUntil([&] { return scene.dashboard().isShown(); }, std::chrono::seconds(20)));
    EXPECT_EQ(scene.gs().state().game_session, GameSession::guest);
    EXPECT_FALSE(scene.gs().state().myProfile.id_.empty());
    EXPECT_EQ(scene.dashboard().nameText(), scene.gs().state().myProfile.userName);

    server->Stop();
    ASSERT_TRUE(RunUntil([&] { return scene.preloader().isPreloaderOn(); }, std::chrono::seconds(10)));
    EXPECT_EQ(scene.preloader().text().rfind("Connecting to", 0), 0u);

    scene.gs().state().myProfile.id_.clear();
    server = std::make_unique<ServerProcess>(dir, port);
    ASSERT_TRUE(RunUntil([&] { return !scene.gs().state().myProfile.id_.empty(); },
                         std::chrono::seconds(30)));
    EXPECT_TRUE(scene.link().isSocketConnected());
    EXPECT_TRUE(RunUntil([&] { return !scene.preloader().isPreloaderOn(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(scene.dashboard().isShown());
}

}  // namespace
}  // namespace corvanta
