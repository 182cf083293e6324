#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "client/app/table_social.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta::testing {

// Opens the dashboard's social screens as the lobby's dashboard does, on a plain full-canvas node.
class DashboardStandIn : public DashboardPort {
  public:
    DashboardStandIn(engine::Node& node, LaterScreens later)
        : node_(node), later_(std::move(later)) {}
    void DashboardDataUI() override {}
    void setClassicTableLists() override {}
    void ChipBurst(std::int32_t) override {}
    void openLeaderboard(const std::string& code, const msg::Leaderboard& board) override {
        later_.leaderboard(node_, code, board);
    }
    void OpenBuddiesUI(const std::vector<msg::Buddy>&) override {}
    void OpenProfile(const msg::Profile&) override {}
    void ShowSocialSignInPrompt() override {}

  private:
    engine::Node& node_;
    LaterScreens later_;
};

// The signed-in player at a drawn table with the social screens connected as the app does.
class SocialFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        SocketHandler& link = scene->link();
        social = std::make_unique<SocialScreens>(
            graphics.pictures(),
            PictureServices{graphics.pictures(), http, [&link] { return link.getBaseUrl(); },
                            DecodePicture});
        ConnectTableSocial(*scene, table(), *social);
        engine::Node& dashboardNode = scene->screens().AddChild("Dashboard");
        dashboardNode.SetSize(engine::kCanvasSize);
        dashboard = std::make_unique<DashboardStandIn>(dashboardNode, DashboardSocial({}, *social));
        scene->gs().screens().dashboard = [this]() -> DashboardPort* { return dashboard.get(); };
    }

    void TearDown() override { scene->gs().screens().dashboard = nullptr; }

    // A press and release at the middle of the node, hitting whatever is drawn on top there.
    void TapNode(const engine::Node& node) {
        const engine::gfx::Point at = engine::gfx::HeadlessScene::CentreOf(node);
        graphics.input().PointerDown(at);
        Step(1.0 / 30);
        graphics.input().PointerUp(at);
        Step(1.0 / 30);
    }

    void Shoot(const std::string& name) {
        std::filesystem::create_directories(CORVANTA_SCREENSHOT_DIR);
        const std::filesystem::path file =
            std::filesystem::path(CORVANTA_SCREENSHOT_DIR) / ("social-" + name + ".png");
        ASSERT_TRUE(graphics.Capture(file)) << file;
    }

    std::unique_ptr<SocialScreens> social;
    std::unique_ptr<DashboardStandIn> dashboard;
};

}  // namespace corvanta::testing
