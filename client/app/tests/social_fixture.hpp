#pragma once

#include <memory>
#include <string>

#include "client/app/social_assembly.hpp"
#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/scene/lobby_scene.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "engine/device/recording_device.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta::testing {

// The signed-in player with the table and the dashboard of the one scene, the social screens
// connected to both as the app connects them.
class SocialFixture : public TableFixture {
  protected:
    void AddScreens() override {
        SocketHandler& link = scene->link();
        const PictureServices services{graphics.pictures(), http,
                                       [&link] { return link.getBaseUrl(); }, DecodePicture};
        social = std::make_unique<SocialScreens>(graphics.pictures(), services);
        lobby = std::make_unique<LobbyScene>(
            *scene, graphics, platform, services,
            LobbySettings{"Come and play rummy with me!", "https://store.example/dev"},
            DashboardSocial({}, *social));
        ConnectTableSocial(table(), *social, dashboard().node());
    }

    void TearDown() override { lobby.reset(); }

    DashboardUI& dashboard() const { return lobby->dashboard(); }

    // A press and release at the middle of the node, hitting whatever is drawn on top there.
    void TapNode(const engine::Node& node) {
        const engine::gfx::Point at = engine::gfx::HeadlessScene::CentreOf(node);
        graphics.input().PointerDown(at);
        Step(1.0 / 30);
        graphics.input().PointerUp(at);
        Step(1.0 / 30);
    }

    // Writes the picture for the gallery; a test's picture must also match its reference.
    void Shoot(const std::string& name) {
        if (galleryOnly) {
            ASSERT_TRUE(testing::Shoot(graphics, "social-" + name));
        } else {
            EXPECT_TRUE(testing::ShootAndCompare(graphics, "social-" + name));
        }
    }

    engine::RecordingDevice platform;
    std::unique_ptr<SocialScreens> social;
    std::unique_ptr<LobbyScene> lobby;
    bool galleryOnly = false;  // the gallery's scenes only draw
};

}  // namespace corvanta::testing
