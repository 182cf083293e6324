#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/views/session_views.hpp"
#include "client/testing/net/fakes.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/clock.hpp"

namespace corvanta {

// The session scene drawn by real graphics over fake ports, on the virtual clock.
class DrawnSession : public ::testing::Test {
  protected:
    static SessionSettings LocalSettings() {
        SessionSettings settings;
        settings.gs.internetCheckUrl = "http://127.0.0.1:8642/ping";
        settings.link.serverUrls = {"http://127.0.0.1:8642/"};
        settings.link.isEncrypt = false;
        return settings;
    }

    void BuildScene(const SessionSettings& settings) {
        scene = std::make_unique<SessionScene>(
            engine, settings,
            SessionPorts{prefs, device, http, socket,
                         [] { return ParseDateTime("2026-03-01T12:00:00Z"); }, 1});
        views = std::make_unique<SessionViews>(*scene, graphics);
    }

    // The whole look drawn (generated art, a reachable network) as a device that asks for
    // no update.
    void BuildPicturedScene() {
        ASSERT_TRUE(graphics.ok());
        art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
        http.standing["http://127.0.0.1:8642/ping"] = testing::FakeHttp::Ok("ok");
        SessionSettings settings = LocalSettings();
        settings.link.androidVersion = 1;
        BuildScene(settings);
    }

    // Frames at 30 a second on the virtual clock.
    void Step(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            clock.Advance(1.0 / 30);
            engine.Frame();
        }
    }

    // Answers the server choice with `config`, a moment after it was asked for.
    void Configure(const nlohmann::json& config) {
        Step(0.2);
        ASSERT_TRUE(
            http.Answer("http://127.0.0.1:8642/chooseServer", testing::FakeHttp::Ok(nlohmann::json{
                                                                  {"host", "127.0.0.1"},
                                                                  {"port", "8642"},
                                                                  {"config", config}}.dump())));
        Step(0.1);
    }

    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Graphics graphics{engine, engine::gfx::GraphicsOptions{}};
    MemoryPreferences prefs;
    testing::FakeSocket socket;
    testing::FakeHttp http;
    testing::FakeDevice device;
    std::unique_ptr<SessionScene> scene;
    std::unique_ptr<SessionViews> views;
};

}  // namespace corvanta
