// The whole client as the binary runs it, signed in at a real development server's table, leaving
// before its engine: the order the frame loop keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "client/app/client_app.hpp"
#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/testing/server/dev_server.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

class ClientExit : public ::testing::Test {
  protected:
    // Frames on the virtual clock until `done` holds; the server's answers land in between.
    bool RunUntil(const std::function<bool()>& done) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < guard) {
            scene.Step();
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    testing::DevServer server{{.quickGames = true}};
    engine::gfx::HeadlessScene scene;
};

TEST_F(ClientExit, ASignedInClientAtATableTakesItsWholeSceneWithIt) {
    ASSERT_TRUE(server.running());
    const std::size_t before = scene.root().childCount();
    const engine::Settings values(nlohmann::json{{"headless", true},
                                                 {"data-dir", (server.dir() / "client").string()},
                                                 {"EncKeyString", testing::DevServer::kKey},
                                                 {"EncIvString", testing::DevServer::kVector},
                                                 {"_server_urls", {server.baseUrl()}},
                                                 {"_internetCheckUrl", server.baseUrl() + "ping"},
                                                 {"guest", true}});
    ClientSettings settings;
    std::string error;
    ASSERT_TRUE(LoadClientSettings(values, settings, error)) << error;
    engine::gfx::AppContext context{scene.engine(), scene.graphics(), values};
    auto app = std::make_unique<ClientApp>(context, std::move(settings));

    ASSERT_TRUE(RunUntil([] { return DashboardUI::Inst() && DashboardUI::Inst()->isShown(); }));
    DashboardUI::Inst()->OnPlayOptionClick(0);
    ASSERT_TRUE(RunUntil([] { return GS::Inst()->state().gameTable_.has_value(); }));
    // Dealt: seats, cards, timers and the hand's routines all run when the app goes.
    ASSERT_TRUE(RunUntil([] { return PlayUI::Inst() && !PlayUI::Inst()->UserCards().empty(); }));

    app.reset();
    EXPECT_EQ(scene.root().childCount(), before) << "nothing of the app's scene is left behind";
    EXPECT_FALSE(GS::Inst());
    EXPECT_FALSE(PlayUI::Inst());
    scene.Step(3);
}

}  // namespace
}  // namespace corvanta
