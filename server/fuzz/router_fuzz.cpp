// Feeds arbitrary request envelopes to the router of a live server with a table in play. Each
// input is JSON lines; every line is dispatched as one "req" from a signed-in player.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "server/app/server_app.hpp"

namespace {

using namespace corvanta::server;

struct NullPeer : Peer {
    void Send(const nlohmann::json& message) override { (void)message.dump(); }
};

struct World {
    World() {
        settings.lobby.kinds = {TableKind{"classic-100", 100, 1, 0, "Quick", 4}};
        app = std::make_unique<ServerApp>(settings, timers, ":memory:", "");
        app->registry.Add(1, std::make_shared<NullPeer>());
        app->router.Dispatch(
            1, {{"en", "GAME_LOGIN"}, {"data", {{"ult", "guest"}, {"DeviceId", "fuzz"}}}});
        app->router.Dispatch(1, {{"en", "STAJ"}, {"data", {{"bv", 100}, {"target", 0}}}});
        for (int i = 0; i < 40; ++i) Tick(500);
    }
    void Tick(std::int64_t ms) {
        clock.Advance(ms);
        timers.RunDue();
    }
    ServerSettings settings;
    VirtualClock clock;
    TimerQueue timers{clock};
    std::unique_ptr<ServerApp> app;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(lines, line)) {
        const auto envelope = nlohmann::json::parse(line, nullptr, false);
        world.app->router.Dispatch(1, envelope.is_discarded() ? nlohmann::json(line) : envelope);
        world.Tick(300);
    }
    return 0;
}
