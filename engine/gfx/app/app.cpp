/*
 * Runs a whole program from command line to exit status: settings first, then the display,
 * pictures, engine and graphics, the scene, and a paced frame loop until a quit request or a time
 * limit. A stage that fails ends the run early, with 2 for bad settings or a scene that was not
 * built and 1 for a failed frame dump, display, picture set or graphics. The parts are locals of
 * one function and are torn down in reverse order, which matters because later ones refer to
 * earlier ones.
 */
#include "engine/gfx/app/app.hpp"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/frame_pacer.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/app/frame_dump.hpp"

namespace engine::gfx {

namespace {

// An SDL subsystem held for the run. Events are started for headless runs too, so SIGINT and
// SIGTERM arrive as a quit event.
class Subsystem {
  public:
    explicit Subsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    ~Subsystem() {
        // Only a successful start is paired with a quit, since SDL counts how often each subsystem
        // was started.
        if (ok_) SDL_QuitSubSystem(flags_);
    }
    bool ok() const { return ok_; }

  private:
    Uint32 flags_;
    bool ok_;
};

// With no display named, SDL's probing only prints noise of its own (Wayland's among it)
// before it fails or falls back to drivers that show nothing. A console display is still
// reached by naming its driver in SDL_VIDEODRIVER.
std::string NoDisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // A variable that is set but empty counts as not set. The empty string returned here means
        // there is no problem to report.
        if (const char* value = SDL_getenv(name); value && *value) return {};
    }
    return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); run with "
           "--headless to play without one";
}

bool WantsHelp(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

// A missing setting counts as auto; an unknown word gives no value, which RunApp turns into exit
// status 2.
std::optional<RenderPath> ReadRenderPath(const Settings& settings) {
    const std::string path = settings.GetString("renderer", "auto");
    if (path == "auto") return RenderPath::Automatic;
    if (path == "accelerated") return RenderPath::Accelerated;
    if (path == "software") return RenderPath::Software;
    return std::nullopt;
}

// The "frame-rate" setting, else the display's rate, else the default.
double FrameRate(const Settings& settings, const Renderer& renderer) {
    // Zero or less counts as not asked for. A setting of 30 wins on a 60 Hz display, and a display
    // that reports 0 leaves the default rate.
    const double asked = settings.GetDouble("frame-rate", 0);
    if (asked > 0) return asked;
    const int display = renderer.RefreshRate();
    return display > 0 ? display : FramePacer::kDefaultRate;
}

}  // namespace

const std::vector<Option>& RunnerOptions() {
    // Built on first use and kept for the whole run, so the returned reference stays valid; RunApp
    // copies the list before adding to it.
    static const std::vector<Option> options = {
        {"help", "", "print the options and exit"},
        {"settings", "FILE", "read settings from this JSON file"},
        {"data-dir", "DIR", "keep preferences and the cache in this folder"},
        {"log-level", "LEVEL", "debug, info, warn or error"},
        {"log-file", "FILE", "write the log to this file as well"},
        {"headless", "", "no window: software rendering onto a surface, no display needed"},
        {"run-for", "SECONDS", "stop after this much real time"},
        {"screenshot", "FILE.png", "write the last frame there on the way out"},
        {"font", "FILE", "the regular face of the font family (DejaVu Sans)"},
        {"mute", "", "no audio device"},
        {"window-width", "N", "the window's first width (the canvas width)"},
        {"window-height", "N", "the window's first height (the canvas height)"},
        {"frame-rate", "N", "frames a second at most (the display's rate, else 60)"},
        {"renderer", "PATH", "auto, accelerated or software drawing in a window"},
        {"frame-dump", "DIR", "write what is shown into DIR (PNG files and frames.tsv)"},
        {"frame-dump-every", "SECONDS", "how often --frame-dump samples, in real time (0.1)"},
    };
    return options;
}

int RunApp(int argc, const char* const argv[], AppDescription app, const PictureMaker& makePictures,
           const SceneBuilder& build) {
    std::vector<Option> options = RunnerOptions();
    // The program's own options join the copy, so both the help text and the command line parser
    // know them.
    options.insert(options.end(), app.options.begin(), app.options.end());
    Settings settings(std::move(app.defaults));
    // Help is looked for before the command line is parsed, so it is printed even when another
    // argument would be refused.
    if (WantsHelp(argc, argv)) {
        std::cout << settings.Usage(app.program, options);
        return 0;
    }
    std::string error;
    // The log settings are applied only once the command line has been merged, and error holds the
    // message of whichever step failed.
    if (!settings.MergeCommandLine(argc, argv, options, error) ||
        !ApplyLogSettings(settings, error)) {
        LogError(error + " (" + app.program + " --help lists the options)");
        return 2;
    }
    const std::optional<RenderPath> path = ReadRenderPath(settings);
    if (!path) {
        LogError("--renderer takes auto, accelerated or software");
        return 2;
    }
    const bool headless = settings.GetBool("headless");
    const double runFor = settings.GetDouble("run-for", 0);
    const std::string screenshot = settings.GetString("screenshot");
    SteadyClock clock;
    std::optional<FrameDump> dump;
    if (const std::string folder = settings.GetString("frame-dump"); !folder.empty()) {
        dump.emplace(folder, settings.GetDouble("frame-dump-every", 0.1), clock);
        if (!dump->ok()) return 1;
        dump->Mark("start");
    }
    // Does nothing without a frame dump, so the stages below can be marked unconditionally.
    auto mark = [&dump](std::string_view name) {
        if (dump) dump->Mark(name);
    };

    Subsystem events(SDL_INIT_EVENTS);
    // Declared out here so that video stays up until RunApp returns, after the graphics that use
    // it are gone.
    std::optional<Subsystem> video;
    if (!headless) {
        // The checks go from cheap to costly: the environment first, then starting SDL video, then
        // asking about the display. The first problem found is logged and ends the run.
        std::string problem = NoDisplayNamed();
        if (problem.empty()) {
            video.emplace(SDL_INIT_VIDEO);
            problem = video->ok()
                          ? DisplayProblem()
                          : std::string("no display to open a window on (") + SDL_GetError() +
                                "); run with --headless to play without one";
        }
        if (!problem.empty()) {
            LogError(problem);
            return 1;
        }
    }

    GraphicsOptions graphicsOptions;
    graphicsOptions.headless = headless;
    graphicsOptions.renderPath = *path;
    graphicsOptions.audio = !headless && !settings.GetBool("mute");
    graphicsOptions.font = settings.GetString("font", kDefaultFontPath);
    graphicsOptions.windowWidth = static_cast<int>(settings.GetInt("window-width", kCanvasWidth));
    graphicsOptions.windowHeight =
        static_cast<int>(settings.GetInt("window-height", kCanvasHeight));
    // Pictures are made before the engine and the window exist, so a failure here ends the run
    // without a window appearing.
    std::optional<std::vector<SpriteRef>> made = makePictures(settings, graphicsOptions.font);
    if (!made) return 1;
    mark("pictures made");

    // The engine comes before the graphics that take it, and so is destroyed after them.
    Engine engine(clock);
    Graphics graphics(engine, graphicsOptions);
    if (!graphics.ok()) return 1;
    mark(headless ? "surface made" : "window shown");
    // The pictures are moved out, so made must not be read after this loop.
    for (SpriteRef& picture : *made) graphics.pictures().Add(std::move(picture));

    AppContext context{engine, graphics, settings};
    std::unique_ptr<RunningApp> running = build(context);
    if (!running) return 2;
    mark("scene built");

    FramePacer pacer(FrameRate(settings, graphics.renderer()));
    while (!graphics.quitRequested()) {
        const double started = clock.Now();
        const std::uint64_t drawnBefore = graphics.renderer().framesDrawn();
        engine.Frame();
        if (dump) dump->AfterFrame(graphics.renderer(), engine.time().unscaledTime);
        // Tested after the frame, so even a tiny limit plays one frame once the loop is entered; 0
        // means no limit.
        if (runFor > 0 && engine.time().unscaledTime >= runFor) break;
        // A frame counts as changed when something was drawn or input came in, and the pacer takes
        // this into account for the wait.
        const bool changed =
            graphics.renderer().framesDrawn() != drawnBefore || graphics.tookInput();
        const double wait = pacer.WaitAfterFrame(started, clock.Now(), changed);
        // The wait is in seconds and SDL_Delay takes whole milliseconds, so 0.0162 becomes 16 and
        // the fraction is dropped.
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    // The capture comes first because its outcome feeds the exit code: a failed screenshot offers
    // 1 instead of 0, and the running program gives the final status.
    const bool shotFailed = !screenshot.empty() && !graphics.Capture(screenshot);
    const int status = running->ExitCode(shotFailed ? 1 : 0);
    running.reset();  // while the graphics and the engine it refers to are still here
    return status;
}

}  // namespace engine::gfx
