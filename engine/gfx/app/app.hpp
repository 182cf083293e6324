#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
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

// What a binary keeps for its run beside the scene it built (its transport, devices, the owners
// of its screens). RunApp lets it go after the last frame and the screenshot and before the
// graphics and the engine, so it may use them, and the scene, until it is gone.
class RunningApp {
  public:
    RunningApp() = default;
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;
    virtual ~RunningApp() = default;

    // The exit code of a run the frame loop ends with `status` (0, or 1 when the screenshot
    // could not be written).
    virtual int ExitCode(int status) const { return status; }
};

// Builds the scene under engine.root() once everything is up and returns what the run keeps.
// Null when the scene cannot start (it has said why): the run ends at once with exit code 2
// and writes no screenshot.
using SceneBuilder = std::function<std::unique_ptr<RunningApp>(AppContext&)>;

// Makes the binary's pictures with the given regular font face, knowing the run's settings
// (where its data folder is); nullopt (after saying why) stops the binary.
using PictureMaker = std::function<std::optional<std::vector<SpriteRef>>(
    const Settings& settings, const std::filesystem::path& font)>;

// What a binary brings to the frame loop: its name for the usage, its setting defaults and
// the options it reads beside the runner's.
struct AppDescription {
    std::string program;
    nlohmann::json defaults = nlohmann::json::object();
    std::vector<Option> options;
};

// The runner's own options; RunApp's usage lists them with the binary's.
const std::vector<Option>& RunnerOptions();

// The frame loop every binary runs. Settings come from the defaults, the settings file and the
// command line (--help prints every option and exits 0; an unknown option or a missing value
// is an error naming it, exit 2). Without --headless a display is needed: with none the run
// says so in one line and ends (exit 1). Frames are paced by measured time at "frame-rate"
// (the display's refresh rate, else 60) and an unchanged frame is neither drawn nor
// presented. The window is resizable and letter-boxes the design canvas. The pictures are made
// before the engine's clock starts, so their making is not counted as game time. With
// "frame-dump" it writes what is shown every "frame-dump-every" seconds of real time, with the
// moments of the start-up (FrameDump). Returns the process exit code.
int RunApp(int argc, const char* const argv[], AppDescription app, const PictureMaker& makePictures,
           const SceneBuilder& build);

}  // namespace engine::gfx
