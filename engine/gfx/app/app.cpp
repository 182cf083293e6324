#include "engine/gfx/app/app.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"

namespace engine::gfx {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Started for headless runs so SIGINT and SIGTERM arrive as a quit event.
class EventsSubsystem {
  public:
    EventsSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {}
    EventsSubsystem(const EventsSubsystem&) = delete;
    EventsSubsystem& operator=(const EventsSubsystem&) = delete;
    ~EventsSubsystem() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

  private:
    bool ok_;
};

}  // namespace

int RunApp(int argc, const char* const argv[], nlohmann::json defaults,
           const PictureMaker& makePictures, const SceneBuilder& build) {
    Settings settings(std::move(defaults));
    std::string error;
    if (!settings.MergeCommandLine(argc, argv, error) || !ApplyLogSettings(settings, error)) {
        LogError(error);
        return 2;
    }
    const bool headless = settings.GetBool("headless");
    const double runFor = settings.GetDouble("run-for", 0);
    const std::string screenshot = settings.GetString("screenshot");

    GraphicsOptions options;
    options.headless = headless;
    options.audio = !headless && !settings.GetBool("mute");
    options.font = settings.GetString("font", kDefaultFontPath);
    options.windowWidth = static_cast<int>(settings.GetInt("window-width", kCanvasWidth));
    options.windowHeight = static_cast<int>(settings.GetInt("window-height", kCanvasHeight));
    std::optional<std::vector<SpriteRef>> made = makePictures(options.font);
    if (!made) return 1;

    EventsSubsystem events;
    SteadyClock clock;
    Engine engine(clock);
    Graphics graphics(engine, options);
    if (!graphics.ok()) return 1;
    for (SpriteRef& picture : *made) graphics.pictures().Add(std::move(picture));

    AppContext context{engine, graphics, settings};
    build(context);

    while (!graphics.quitRequested()) {
        const double started = clock.Now();
        engine.Frame();
        if (runFor > 0 && engine.time().unscaledTime >= runFor) break;
        // Vsync paces a window; headless and software runs keep to about 60 frames a second.
        const double spent = clock.Now() - started;
        if (spent < kFrameSeconds && !graphics.renderer().Vsynced()) {
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
        }
    }
    if (!screenshot.empty() && !graphics.Capture(screenshot)) return 1;
    return 0;
}

}  // namespace engine::gfx
