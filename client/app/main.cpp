#include <memory>
#include <optional>

#include "client/app/client_app.hpp"
#include "client/app/client_options.hpp"
#include "client/look/art/generated_art.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"

#ifndef CORVANTA_CLIENT_DEFAULT_SETTINGS
#define CORVANTA_CLIENT_DEFAULT_SETTINGS "client/app/settings/default.json"
#endif

namespace {

// A missing or broken defaults file leaves the settings to the file and command line.
nlohmann::json DefaultSettings() {
    engine::Settings defaults;
    std::string ignored;
    defaults.MergeFile(CORVANTA_CLIENT_DEFAULT_SETTINGS, ignored);
    return defaults.values();
}

}  // namespace

// corvanta --help lists every option.
int main(int argc, char** argv) {
    std::unique_ptr<corvanta::ClientApp> app;
    const int status = engine::gfx::RunApp(
        argc, argv, {"corvanta", DefaultSettings(), corvanta::ClientOptions()},
        corvanta::art::MakeGamePictures,
        [&](engine::gfx::AppContext& context) {
            corvanta::ClientSettings settings;
            std::string error;
            if (!corvanta::LoadClientSettings(context.settings, settings, error)) {
                engine::LogError("settings: " + error);
                return false;
            }
            app = std::make_unique<corvanta::ClientApp>(context, std::move(settings));
            return true;
        });
    // With the headless player its verdict is the exit code.
    const std::optional<int> verdict = app ? app->autoplayVerdict() : std::nullopt;
    app.reset();
    return verdict.value_or(status);
}
