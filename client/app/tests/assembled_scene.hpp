#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/app/table_assembly.hpp"
#include "client/lobby/scene/lobby_scene.hpp"
#include "client/testing/session/scene_harness.hpp"
#include "engine/device/recording_device.hpp"

namespace corvanta::testing {

// The session, the table, the tutorial and the lobby put together as the app does, drawn
// headless on the virtual clock over a fake socket, HTTP and device.
class AssembledScene : public ::testing::Test, public SceneHarness {
  protected:
    using Json = nlohmann::json;

    void SetUp() override;

    // Configuration, socket and a guest sign-in with the given profile fields.
    void SignIn(Json profile = Json::object());
    // A server message and the frames it takes to land.
    void Push(const std::string& code, const Json& data);
    // "GT": the local player alone at a table of `seats`; the player's own seat entry is `Me()`.
    static Json Me();
    void SeatAlone(int seats = 4);

    engine::RecordingDevice platform;
    std::unique_ptr<TableScene> table;
    std::unique_ptr<TutorialAssembly> tutorial;
    std::unique_ptr<LobbyScene> lobby;
};

}  // namespace corvanta::testing
