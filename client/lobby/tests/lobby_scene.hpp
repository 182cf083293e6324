#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/scene/lobby_scene.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/views/session_views.hpp"
#include "client/testing/net/fakes.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/clock.hpp"
#include "engine/device/recording_device.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta {

// The whole scene drawn headless on the virtual clock, over a fake socket, HTTP and device:
// signed in as a guest, on the dashboard.
class DrawnLobby : public ::testing::Test {
  protected:
    using Json = nlohmann::json;
    static constexpr const char* kConfigUrl = "http://127.0.0.1:8642/chooseServer";

    // Tables of unlock levels 1, 5 and 10.
    static Json ThreeTables() {
        return Json::array(
            {{{"_id", "a"}, {"bv", 100}, {"lvc", 1}, {"target", 0}, {"txt", "Quick"}},
             {{"_id", "b"}, {"bv", 500}, {"lvc", 5}, {"target", 100}, {"txt", "100 Points"}},
             {{"_id", "c"}, {"bv", 5000}, {"lvc", 10}, {"target", 200}, {"txt", "200 Points"}}});
    }

    static Json Tables(int count) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) {
            list.push_back(
                {{"_id", "t" + std::to_string(i)},
                 {"bv", 100 * (i + 1) * (i + 1)},
                 {"lvc", 1 + 2 * i},
                 {"target", (i % 4) * 100},
                 {"txt", i % 4 == 0 ? "Quick" : std::to_string((i % 4) * 100) + " Points"}});
        }
        return list;
    }

    void Build(LaterScreens later = {}) {
        BuildSession();
        BuildLobby(std::move(later));
    }

    // The session's part alone, for tests that put more beside it before the lobby.
    void BuildSession() {
        http.standing["http://127.0.0.1:8642/ping"] = testing::FakeHttp::Ok("ok");
        SessionSettings settings;
        settings.gs.internetCheckUrl = "http://127.0.0.1:8642/ping";
        settings.link.serverUrls = {"http://127.0.0.1:8642/"};
        settings.link.isEncrypt = false;
        settings.link.androidVersion = 1;
        settings.services.storeDetailsUrl = "https://store.example/details";
        settings.services.packageId = "com.corvanta.rummy";
        settings.services.rulesBaseURL = "https://rules.example";
        settings.services.moreGamesBaseURL = "https://games.example";
        prefs.SetInt(prefkey::kSession, storedSession);
        game = std::make_unique<Game>();
        game->session = std::make_unique<SessionScene>(
            engine, settings,
            SessionPorts{prefs, device, http, socket,
                         [] { return ParseDateTime("2026-03-01T12:00:00Z"); }, 5});
        game->views = std::make_unique<SessionViews>(*game->session, graphics);
    }

    void BuildLobby(LaterScreens later) {
        SessionScene& scene = *game->session;
        game->lobby = std::make_unique<LobbyScene>(
            scene, graphics, platform,
            PictureServices{graphics.pictures(), http,
                            [&scene] { return scene.link().getBaseUrl(); }, DecodePicture},
            LobbySettings{"Come and play rummy with me!", "https://store.example/dev?id=Corvanta"},
            std::move(later));
    }

    // Configuration, socket and a guest login with the given profile fields.
    void SignIn(Json profile = Json::object(), Json config = Json::object()) {
        Connect(config);
        Json data = {{"un", "Guest 42"}, {"chips", 1200}, {"_id", "u1"}, {"ult", "guest"},
                     {"lvc", 3},         {"ulp", 30},     {"tlp", 120}};
        if (profile.is_object()) data.update(profile);
        Push({{"en", "GAME_LOGIN"}, {"status", "success"}, {"data", data}});
    }

    // The configuration answered and the socket open, the server not yet told who signs in.
    void Connect(const Json& config = Json::object()) {
        Step(0.2);
        Json reply = {
            {"host", "127.0.0.1"}, {"port", "8642"}, {"proto", "http"}, {"config", config}};
        ASSERT_TRUE(http.Answer(kConfigUrl, testing::FakeHttp::Ok(reply.dump())));
        Step(0.1);
        socket.ServerOpens();
        Step(0.7);
    }

    void Push(const Json& message) {
        socket.Push("res", message);
        Step(0.05);
    }

    // The server side of the heartbeat answers every beat the link sends.
    void Step(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            clock.Advance(kFrame);
            engine.Frame();
            if (const std::size_t beats = socket.Count("hb"); beats > heartbeats_) {
                heartbeats_ = beats;
                socket.Push("hb", Json::object());
            }
        }
    }

    // Presses and releases the middle of the node at `path` below the root; false when absent.
    bool Tap(const std::string& path) {
        engine::Node* node = engine.root().Find(path);
        if (!node) return false;
        const engine::gfx::Point at = engine::gfx::HeadlessScene::CentreOf(*node);
        graphics.input().PointerDown(at);
        Step(kFrame);
        graphics.input().PointerUp(at);
        Step(kFrame);
        return true;
    }

    void Swipe(engine::gfx::Point from, engine::gfx::Point to) {
        graphics.input().PointerDown(from);
        Step(kFrame);
        for (int i = 1; i <= 5; ++i) {
            const float t = static_cast<float>(i) / 5;
            graphics.input().PointerMove(
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Step(kFrame);
        }
        graphics.input().PointerUp(to);
        Step(kFrame);
    }

    std::vector<Json> Requests(const std::string& code) const {
        std::vector<Json> out;
        for (const Json& r : socket.Requests()) {
            if (r.value("en", "") == code) out.push_back(r);
        }
        return out;
    }

    DashboardUI& dashboard() const { return game->lobby->dashboard(); }
    SessionScene& session() const { return *game->session; }
    SessionState& state() const { return game->session->gs().state(); }
    const std::string& notice() const { return game->session->notice().text(); }

    static constexpr double kFrame = 1.0 / 30;
    // The sign-in kind stored before the run: a guest's, or 0 for a first run.
    int storedSession = 1;

    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Graphics graphics{engine, engine::gfx::GraphicsOptions{}};
    MemoryPreferences prefs;
    testing::FakeSocket socket;
    testing::FakeHttp http;
    testing::FakeDevice device;
    engine::RecordingDevice platform;
    // The parts of the one scene the lobby lives in; the lobby goes first.
    struct Game {
        std::unique_ptr<SessionScene> session;
        std::unique_ptr<SessionViews> views;
        std::unique_ptr<LobbyScene> lobby;
        ~Game() { lobby.reset(); }
    };
    std::unique_ptr<Game> game;

  private:
    std::size_t heartbeats_ = 0;
};

}  // namespace corvanta
