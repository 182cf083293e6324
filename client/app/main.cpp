#include <memory>
#include <optional>

#include "client/app/client_app.hpp"
#include "client/app/client_options.hpp"
#include "client/app/client_settings.hpp"
#include "client/look/art/generated_art.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"

// corvanta --help lists every option.
int main(int argc, char** argv) {
    std::unique_ptr<corvanta::ClientApp> app;
    const int status = engine::gfx::RunApp(
        argc, argv, {"corvanta", corvanta::BuiltInClientSettings(), corvanta::ClientOptions()},
        corvanta::art::MakeGamePictures, [&](engine::gfx::AppContext& context) {
            corvanta::ClientSettings settings;
            std::string error;
            if (!corvanta::LoadClientSettings(context.settings, settings, error)) {
                engine::LogError("settings: " + error);
                return false;
            }
            for (const auto& key : settings.unknownKeys) {
                engine::LogWarn("settings: the setting \"" + key + "\" is unknown and ignored");
            }
            app = std::make_unique<corvanta::ClientApp>(context, std::move(settings));
            return true;
        });
    // With the headless player its verdict is the exit code.
    const std::optional<int> verdict = app ? app->autoplayVerdict() : std::nullopt;
    app.reset();
    return verdict.value_or(status);
}
