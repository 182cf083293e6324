#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/settings.hpp"
#include "engine/gfx/app/graphics.hpp"
#include "engine/gfx/pictures/sprite.hpp"

namespace engine::gfx {

struct AppContext {
    Engine& engine;
    Graphics& graphics;
    const Settings& settings;
};

// Builds the scene under engine.root() once everything is up.
using SceneBuilder = std::function<void(AppContext&)>;

// Makes the binary's pictures with the given regular font face; nullopt (after saying why)
// stops the binary.
using PictureMaker =
    std::function<std::optional<std::vector<SpriteRef>>(const std::filesystem::path& font)>;

// The frame loop every binary runs. Settings come from `defaults`, the settings file and the
// command line; besides those of Settings it reads:
//   --headless            no window: software rendering onto a surface, no display needed
//   --run-for SECONDS     stop after this much real time (otherwise when the window closes)
//   --screenshot FILE.png write the last frame there on the way out
//   --font FILE           the regular face of the font family (DejaVu Sans by default)
//   --mute                no audio device
//   --window-width N, --window-height N   the window's first size (the canvas size)
// The window is resizable and letter-boxes the design canvas. The pictures are made before the
// engine's clock starts, so their making is not counted as game time. Returns the process exit
// code.
int RunApp(int argc, const char* const argv[], nlohmann::json defaults,
           const PictureMaker& makePictures, const SceneBuilder& build);

}  // namespace engine::gfx
