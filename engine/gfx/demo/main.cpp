/*
 * Runs the frame loop on the demo scene, opening the page the settings name, or the table page by
 * default.
 */
#include "engine/gfx/app/app.hpp"
#include "engine/gfx/demo/demo_scene.hpp"

int main(int argc, char** argv) {
    return engine::gfx::RunApp(
        argc, argv, nlohmann::json{{"page", "table"}}, [](engine::gfx::AppContext& app) {
            engine::gfx::demo::BuildDemoScene(app.engine.root(), app.graphics,
                                              app.settings.GetString("page", "table"));
        });
}
