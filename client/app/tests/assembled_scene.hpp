#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/app/table_assembly.hpp"
#include "client/lobby/scene/lobby_scene.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/session/views/session_views.hpp"
#include "client/testing/net/fakes.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/clock.hpp"
#include "engine/device/recording_device.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta::testing {

// The session, the table, the tutorial and the lobby put together as the app does, drawn
// headless on the virtual clock over a fake socket, HTTP and device.
class AssembledScene : public ::testing::Test {
  protected:
    using Json = nlohmann::json;

    void SetUp() override;

    // Configuration, socket and a guest sign-in with the given profile fields.
    void SignIn(Json profile = Json::object());
    void Push(const std::string& code, const Json& data);
    void Step(double seconds);
    std::size_t Sent(const std::string& code) const;
    Json LastRequest() const;

    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Graphics graphics{engine, engine::gfx::GraphicsOptions{}};
    MemoryPreferences prefs;
    FakeSocket socket;
    FakeHttp http;
    FakeDevice device;
    engine::RecordingDevice platform;
    // Made in this order and gone in the reverse: the screens before the session they hang on.
    std::unique_ptr<SessionScene> session;
    std::unique_ptr<SessionViews> views;
    std::unique_ptr<TableScene> table;
    std::unique_ptr<TutorialAssembly> tutorial;
    std::unique_ptr<LobbyScene> lobby;

  private:
    std::size_t heartbeats_ = 0;
};

}  // namespace corvanta::testing
