#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/app/platform_scene.hpp"
#include "client/app/profile_assembly.hpp"
#include "client/app/social_assembly.hpp"
#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/scene/lobby_scene.hpp"
#include "client/net/link/wire_adapters.hpp"
#include "client/net/protocol/envelope.hpp"
#include "client/services/ads/screens/ad_screens.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/social/profile/profile_screens.hpp"
#include "client/social/scene/social_screens.hpp"
#include "client/table/scene/table_scene.hpp"
#include "client/testing/server/dev_server.hpp"
#include "client/testing/server/server_session.hpp"
#include "engine/core/clock.hpp"
#include "engine/device/recording_device.hpp"

// The headless client and a raw wire player against the real development server.
namespace corvanta::e2e {

namespace fs = std::filesystem;

inline constexpr const char* kKey = testing::DevServer::kKey;
inline constexpr const char* kVector = testing::DevServer::kVector;

using Json = nlohmann::json;

// The server messages a player has received, oldest first.
struct Inbox {
    // The newest of that code, or null.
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

    std::vector<Json> messages;
};

// The client as the app assembles it (session, its views, the lobby and the profile screens; with
// a data folder given the platform part: adverts, rewards, analytics; and with `wholeApp` the
// table and the social screens over the dashboard too) over real transport.
struct Client : Inbox {
    // A second player needs a device of its own.
    Client(engine::Engine& engine, engine::gfx::Graphics& graphics, int port,
           std::optional<fs::path> platformData = std::nullopt,
           const std::string& deviceId = "device-1", bool wholeApp = false)
        : session(engine, graphics, port, {.stored = {}, .deviceId = deviceId, .randomSeed = 3}),
          scene(session.scene()) {
        const PictureServices pictures = session.Pictures();
        LaterScreens later;
        if (platformData) {
            PlatformSettings platformSettings;
            platformSettings.dataFolder = *platformData;
            parts = std::make_unique<PlatformScene>(
                scene, PlatformPorts{graphics.pictures(), pictures}, std::move(platformSettings));
            later = parts->LobbyScreens({});
            if (wholeApp) {
                table = std::make_unique<TableScene>(scene, graphics, pictures,
                                                     parts->TableScreens({}));
                social = std::make_unique<SocialScreens>(graphics.pictures(), pictures);
                later = DashboardSocial(std::move(later), *social);
            }
        }
        later.profile = [this](engine::Node& parent, const msg::Profile& profile) {
            profiles->OpenProfile(parent, profile);
        };
        lobby = std::make_unique<LobbyScene>(scene, graphics, platform, pictures, LobbySettings{},
                                             std::move(later));
        profiles = std::make_unique<ProfileScreens>(
            scene.gs(), graphics.pictures(), pictures,
            DashboardProfileHooks(*lobby, graphics.input(), false));
        if (table) ConnectTableSocial(table->play(), *social, lobby->dashboard().node());
        scene.gs().OnSocketResponse.Subscribe([this](const Json& m) { messages.push_back(m); });
    }
    ~Client() {
        profiles.reset();
        lobby.reset();
        social.reset();
        table.reset();
        parts.reset();
    }

    DashboardUI& dashboard() const { return lobby->dashboard(); }

    testing::ServerSession session;
    SessionScene& scene;
    engine::RecordingDevice platform;
    std::unique_ptr<PlatformScene> parts;
    std::unique_ptr<TableScene> table;
    std::unique_ptr<SocialScreens> social;
    std::unique_ptr<LobbyScene> lobby;
    std::unique_ptr<ProfileScreens> profiles;
};

// A second player speaking the wire protocol directly (one scene per process: the screens are
// single instances).
struct WireGuest : Inbox {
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

    wire::IoThread io;
    WireSocket socket;
    PayloadCodec codec;
    bool open = false;
};

class EndToEnd : public ::testing::Test {
  protected:
    // Frames on the virtual clock until `done` holds; real I/O lands in between.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::seconds limit = std::chrono::seconds(60)) {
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

    // A guest sign-in on the wire player's link once it is open; an empty `name` leaves the
    // naming to the server.
    void SignIn(WireGuest& guest, const std::string& name,
                const std::string& deviceId = "e2e-friend-device",
                std::chrono::seconds limit = std::chrono::seconds(60)) {
        ASSERT_TRUE(RunUntil([&] { return guest.open; }, limit));
        request::LoginIdentity identity;
        identity.ult = "guest";
        identity.un = name;
        request::LoginDevice device;
        device.det = "android";
        device.deviceId = deviceId;
        device.appVersion = "1.0";
        guest.Send(request::GameLogin(identity, device));
        ASSERT_TRUE(RunUntil([&] { return guest.Last("GAME_LOGIN") != nullptr; }, limit));
    }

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

}  // namespace corvanta::e2e
