/*
 * Starts the demo through the engine's app runner, giving it one callback that makes the pictures
 * and one that builds the scene.
 */
#include <memory>

#include "client/look/art/generated_art.hpp"
#include "client/look/demo/demo_scene.hpp"
#include "engine/gfx/app/app.hpp"

int main(int argc, char** argv) {
    return engine::gfx::RunApp(
        argc, argv,
        {"corvanta-demo", {{"page", "table"}}, {{"page", "NAME", "table, widgets or pictures"}}},
        [](const engine::Settings&, const std::filesystem::path& font) {
            return corvanta::art::MakeGamePictures(font);
        },
        [](engine::gfx::AppContext& app) {
            // A page name that matches none of the three opens the table page.
            corvanta::demo::BuildDemoScene(app.engine.root(), app.graphics,
                                           app.settings.GetString("page", "table"));
            return std::make_unique<engine::gfx::RunningApp>();
        });
}
