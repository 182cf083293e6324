#include <fstream>
#include <iostream>
#include <memory>

#include <SDL.h>

#include "client/app/client_app.hpp"
#include "engine/core/log.hpp"

#ifndef CORVANTA_CLIENT_DEFAULT_SETTINGS
#define CORVANTA_CLIENT_DEFAULT_SETTINGS "client/app/settings/default.json"
#endif

namespace {

nlohmann::json DefaultSettings() {
    std::ifstream in(CORVANTA_CLIENT_DEFAULT_SETTINGS);
    nlohmann::json defaults = nlohmann::json::parse(in, nullptr, false);
    return defaults.is_object() ? defaults : nlohmann::json::object();
}

}  // namespace

// corvanta [--settings FILE] [--cipher-file FILE] [--guest] [--debug-log]
//          [--headless --run-for SECONDS --screenshot FILE.png] [--key value ...]
int main(int argc, char** argv) {
    std::unique_ptr<corvanta::ClientApp> app;
    bool settingsOk = true;
    const int status = engine::gfx::RunApp(
        argc, argv, DefaultSettings(), [&](engine::gfx::AppContext& context) {
            corvanta::ClientSettings settings;
            std::string error;
            if (!corvanta::LoadClientSettings(context.settings, settings, error)) {
                engine::LogError("settings: " + error);
                settingsOk = false;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return;
            }
            app = std::make_unique<corvanta::ClientApp>(context, std::move(settings));
        });
    app.reset();
    return settingsOk ? status : 2;
}
