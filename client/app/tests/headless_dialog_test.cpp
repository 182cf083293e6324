// With no display, the one-button dialogs the session asks for show in the scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/app/client_app.hpp"
#include "client/session/manager/gs.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// Builds a ClientApp over a headless scene, raises one dialog through GS and judges it by the
// scene tree: the "dialog" node must appear, and tapping its button must both run the callback and
// take the node away.
TEST(HeadlessClient, DialogShowsInTheSceneAndItsButtonAnswers) {
    const fs::path dataDir = fs::temp_directory_path() / "corvanta-headless-dialog-test";
    fs::remove_all(dataDir);
    {
        // Declared before the context and the app, which use it, so it is destroyed after them;
        // the inner block ends all three before the data folder is removed.
        engine::gfx::HeadlessScene scene;
        // Nothing listens on port 1 of loopback: the session stays at its start-up texts.
        const engine::Settings values(
            nlohmann::json{{"headless", true},
                           {"data-dir", dataDir.string()},
                           {"isEncrypt", false},
                           {"_server_urls", {"http://127.0.0.1:1/"}},
                           {"_internetCheckUrl", "http://127.0.0.1:1/ping"}});
        engine::gfx::AppContext context{scene.engine(), scene.graphics(), values};
        ClientSettings settings;
        std::string error;
        ASSERT_TRUE(LoadClientSettings(values, settings, error)) << error;
        ClientApp app(context, std::move(settings));
        scene.Step();

        bool answered = false;
        GS::Inst()->OnDialogInfo("Sign in", "Something went wrong", "OK", [&] { answered = true; });
        scene.Step();
        engine::Node* dialog = scene.root().FindChild("dialog");
        ASSERT_NE(dialog, nullptr);
        // Showing the dialog must not count as an answer; only the tap below may set the flag.
        EXPECT_FALSE(answered);
        ASSERT_TRUE(scene.TapPath("dialog/panel/button"));
        scene.Step();
        EXPECT_TRUE(answered);
        EXPECT_EQ(scene.root().FindChild("dialog"), nullptr);
    }
    fs::remove_all(dataDir);
}

}  // namespace
}  // namespace corvanta
