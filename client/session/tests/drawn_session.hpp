#pragma once

#include <gtest/gtest.h>

#include <memory>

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
