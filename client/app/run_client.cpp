/*
 * Starts the client by handing the engine's RunApp its built-in settings and options, a maker for
 * the pictures and a maker for the app. The app maker loads the settings first and builds the
 * ClientApp only if that succeeds.
 */
#include "client/app/run_client.hpp"

#include <memory>

#include "client/app/cache_dir.hpp"
#include "client/app/client_app.hpp"
#include "client/app/client_options.hpp"
#include "client/app/client_settings.hpp"
#include "client/look/art/generated_art.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"

namespace corvanta {

int RunClient(int argc, const char* const argv[],
              const std::function<void(engine::gfx::AppContext&)>& started) {
    return engine::gfx::RunApp(
        argc, argv, {"corvanta", BuiltInClientSettings(), ClientOptions()},
        [](const engine::Settings& settings, const std::filesystem::path& font) {
            return art::MakeGamePictures(font, AppCacheDir(settings.GetString("data-dir")));
        },
        [&](engine::gfx::AppContext& context) -> std::unique_ptr<engine::gfx::RunningApp> {
            ClientSettings settings;
            std::string error;
            if (!LoadClientSettings(context.settings, settings, error)) {
                engine::LogError("settings: " + error);
                // No app is built from settings that failed to load; the reason has been logged
                // just above.
                return nullptr;
            }
            // This loop has to stay ahead of the move into ClientApp, which takes the list of keys
            // with it.
            for (const auto& key : settings.unknownKeys) {
                engine::LogWarn("settings: the setting \"" + key + "\" is unknown and ignored");
            }
            auto app = std::make_unique<ClientApp>(context, std::move(settings));
            // An empty function tests false, so callers may leave `started` out.
            if (started) started(context);
            return app;
        });
}

}  // namespace corvanta
