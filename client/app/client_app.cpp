/*
 * Builds the running client out of its parts and takes it down again in a fixed order. Parts holds
 * the preferences, device, transport, session scene and screens, and hands each one the ports and
 * hooks through which it reaches the others. SDL's window and quit events go to the session's GS
 * by an event watch, while the headless player, when asked for, plays through the dashboard and
 * leaves an exit code. ClientApp itself only owns Parts and turns that code into the process's
 * status.
 */
#include "client/app/client_app.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

#include "client/app/daily_bonus_answer.hpp"
#include "client/app/device_adapter.hpp"
#include "client/app/platform_scene.hpp"
#include "client/app/profile_assembly.hpp"
#include "client/app/scene_pictures.hpp"
#include "client/app/social_assembly.hpp"
#include "client/app/table_assembly.hpp"
#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/scene/lobby_scene.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/net/link/wire_adapters.hpp"
#include "client/session/manager/engine_preferences.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/session/views/session_views.hpp"
#include "client/social/profile/profile_screens.hpp"
#include "client/table/autoplay/auto_player.hpp"
#include "client/table/autoplay/first_steps.hpp"
#include "client/table/scene/table_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences_autosave.hpp"
#include "engine/device/desktop_device.hpp"
#include "files/data_dir.hpp"

namespace corvanta {
namespace {

// Cuts the time to whole seconds. The session gets this function as its calendar clock; the steady
// clock's count passed beside it in Parts is a separate number and no date.
DateTime CalendarNow() {
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

// A minimised window or a lost focus counts as the app being paused, the focus coming back as
// it resuming; a quit event (a closed window, SIGINT or SIGTERM) as it quitting.
int WatchPauseAndQuit(void* gs, SDL_Event* event) {
    // Minimising a focused window can send both events, so OnApplicationPause(true) may come twice
    // before the matching false.
    if (event->type == SDL_WINDOWEVENT && (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                           event->window.event == SDL_WINDOWEVENT_MINIMIZED)) {
        static_cast<GS*>(gs)->OnApplicationPause(true);
    } else if (event->type == SDL_WINDOWEVENT &&
               event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        static_cast<GS*>(gs)->OnApplicationPause(false);
    } else if (event->type == SDL_QUIT) {
        static_cast<GS*>(gs)->OnApplicationQuit();
    }
    // SDL ignores what an event watch returns; the event reaches the queue either way.
    return 1;
}

// Declared after what the scene uses (preferences, device, transport) and before the owners of
// its screens: once those are gone, every node the app put under the root goes at once, so no
// component or destroy hook outlives what it refers to.
class SceneTeardown {
  public:
    // Notes the nodes already under the root. It has to run before the app adds its first node,
    // since a node present now counts as not the app's and is left standing by the destructor.
    explicit SceneTeardown(engine::Engine& engine) : engine_(engine) {
        for (std::size_t i = 0; i < engine.root().childCount(); ++i)
            before_.emplace_back(engine.root().child(i));
    }
    SceneTeardown(const SceneTeardown&) = delete;
    SceneTeardown& operator=(const SceneTeardown&) = delete;
    ~SceneTeardown() {
        engine::Node& root = engine_.root();
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            engine::Node& child = root.child(i);
            const bool theirs = std::any_of(before_.begin(), before_.end(),
                                            [&child](const auto& h) { return h.get() == &child; });
            if (!theirs) engine_.Destroy(child);
        }
        // The destruction must be finished before this destructor returns, because the transport,
        // the device and the preferences are destroyed right after it.
        engine_.DestroyNow();
    }

  private:
    engine::Engine& engine_;
    std::vector<engine::Handle<engine::Node>> before_;  // the root's nodes that are not the app's
};

}  // namespace

// Everything the app owns, wired together while it is constructed. Several hooks capture this and
// name members that do not exist yet when the hook is made, so they may run only once construction
// is over.
struct ClientApp::Parts {
    // The initialisers run in the order the members are declared. The device options copy the
    // package id out of settings.session, so device has to come before scene, which moves that
    // part of the settings away. The guest and autoplay values read in the body are not touched by
    // the moves.
    Parts(engine::gfx::AppContext& context, ClientSettings settings)
        : prefs(files::UserDataDir(context.settings.GetString("data-dir")) /
                engine::Preferences::kFileName),
          sessionPrefs(prefs),
          device(prefs, DeviceOptions(context, settings)),
          deviceAdapter(device),
          socket(io.Executor(), context.engine.Poster(), {}),
          http(context.engine.Poster(), {}),
          teardown(context.engine),
          scene(context.engine, std::move(settings.session),
                SessionPorts{sessionPrefs, deviceAdapter, http, socket, CalendarNow,
                             static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count())}),
          views(scene, context.graphics),
          pictureServices(ScenePictures(context.graphics.pictures(), http, scene.link())),
          platform(scene, PlatformPorts{context.graphics.pictures(), pictureServices},
                   PlatformSettingsFrom(context.settings, settings)),
          table(scene, context.graphics, pictureServices,
                platform.TableScreens(TableDeviceHooks())),
          tutorial(scene, context.graphics.pictures(),
                   static_cast<std::uint64_t>(
                       std::chrono::steady_clock::now().time_since_epoch().count())),
          social(context.graphics.pictures(), pictureServices),
          lobby(scene, context.graphics, device, pictureServices, std::move(settings.lobby),
                DashboardSocial(platform.LobbyScreens(LobbyDeviceScreens()), social)),
          profiles(scene.gs(), context.graphics.pictures(), pictureServices,
                   AppProfileHooks(context)) {
        // Waits for the constructor's body because it needs the table, the social screens and the
        // dashboard, and the table is built before the other two.
        ConnectTableSocial(table.play(), social, lobby.dashboard().node());
        // Added after teardown noted the root's nodes, so this node is destroyed with the app's
        // own while prefs, which it was given, still exists.
        context.engine.root()
            .AddChild("PreferencesAutosave")
            .AddComponent<engine::PreferencesAutosave>(prefs);
        // Set after the scene is built, so it replaces whatever kind of session the state held
        // until then.
        if (settings.guest) scene.gs().state().game_session = GameSession::guest;
        // Zero means no headless player; LoadClientSettings has already raised negative counts to
        // zero.
        if (settings.autoplay > 0) StartAutoPlayer(context.engine.root(), settings.autoplay);
        // A press is kept in backPressed until the login screen asks. The exchange below hands it
        // over and clears it in one step, so one press is reported once.
        context.graphics.input().backPressed.Subscribe([this] { backPressed = true; });
        scene.login().backKeyHeld = [this] { return std::exchange(backPressed, false); };
        gs = &scene.gs();
        // The same pointer is kept in gs, because SDL removes a watch only when given both the
        // callback and the pointer it was added with.
        SDL_AddEventWatch(WatchPauseAndQuit, gs);
        // With no display the one-button dialogs (sign-in errors among them) show in the scene.
        if (context.settings.GetBool("headless")) {
            engine::Node& root = context.engine.root();
            const engine::gfx::Pictures& pictures = context.graphics.pictures();
            device.SetInSceneDialog([&root, &pictures](engine::DialogRequest request) {
                ui::MessageDialog(root, pictures, std::move(request.title),
                                  std::move(request.message), std::move(request.button),
                                  std::move(request.onButton));
            });
        }
    }
    // The body of a destructor runs before the members are destroyed, so the watch is gone while
    // the GS it calls still exists.
    ~Parts() { SDL_DelEventWatch(WatchPauseAndQuit, gs); }

    // Adds the player and its step reporter as two nodes under the root. Setting autoplay is what
    // makes autoplayVerdict give an answer later.
    void StartAutoPlayer(engine::Node& root, int games) {
        autoplay = true;
        AutoPlayer::Options options;
        options.games = games;
        // It joins the way a player does: through the dashboard's table slot.
        options.joinTable = [this](std::size_t entry) {
            lobby.dashboard().OnPlayOptionClick(static_cast<std::int32_t>(entry));
        };
        options.answerOverDashboard = DailyBonusAnswer{};
        // std::endl flushes every line, so a program reading the output through a pipe gets each
        // game's line as it is written.
        options.out = [](const std::string& line) { std::cout << line << std::endl; };
        options.pressed = [](const std::string& what) {
            std::cerr << "autoplay: pressed " << what << std::endl;
        };
        // Keeps the code first and then asks for the end of the run with the same event a closed
        // window sends, so OnApplicationQuit is called here as well.
        options.finished = [this](int code, const std::string& reason) {
            exitCode = code;
            if (code != 0) std::cerr << "autoplay: " << reason << "\n";
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        };
        root.AddChild("AutoPlayer").AddComponent<AutoPlayer>(std::move(options));
        // The way to the first card drawn, for timing a first run; standard error keeps
        // standard output to one JSON line a game.
        root.AddChild("FirstSteps").AddComponent<FirstSteps>([](const std::string& step) {
            std::cerr << "autoplay: step " << step << std::endl;
        });
    }

    // At a table the banner advert hides while a profile is open over it.
    ProfileHooks AppProfileHooks(engine::gfx::AppContext& context) {
        // Takes the lobby itself rather than a function that finds it later, so profiles has to be
        // declared after lobby.
        ProfileHooks hooks = DashboardProfileHooks(lobby, context.graphics.input(),
                                                   !context.settings.GetBool("headless"));
        hooks.tableBanner = [this](bool shown) {
            platform.ads().ads().ADMOB_BannerVisibility(shown, false);
        };
        return hooks;
    }

    // Runs while table is being initialised, before lobby and profiles are constructed. The hooks
    // therefore reach both through this at the time of the call, and AddWaitingScreen gets a
    // function returning the lobby instead of the lobby.
    TableHooks TableDeviceHooks() {
        TableHooks hooks;
        hooks.vibrate = [this] { device.Vibrate(); };
        AddWaitingScreen(hooks, [this]() -> LobbyScene& { return lobby; });
        hooks.openProfile = [this](engine::Node& parent, const msg::Profile& profile) {
            profiles.OpenProfile(parent, profile);
        };
        return hooks;
    }

    // Runs inside the lobby's own initialiser. The tutorial is used at once because it is declared
    // earlier; profiles comes later and is named only inside the hook.
    LaterScreens LobbyDeviceScreens() {
        LaterScreens screens;
        tutorial.AddTo(screens);
        screens.profile = [this](engine::Node& parent, const msg::Profile& profile) {
            profiles.OpenProfile(parent, profile);
        };
        return screens;
    }

    // Static because it runs before most members exist: all it needs comes in through its
    // arguments. Shared files go to a folder under the same data directory that holds the
    // preferences file.
    static engine::DesktopDeviceOptions DeviceOptions(engine::gfx::AppContext& context,
                                                      const ClientSettings& settings) {
        engine::DesktopDeviceOptions options;
        options.app = {"Corvanta Rummy", settings.appVersion, settings.session.services.packageId};
        options.shareFolder = files::UserDataDir(context.settings.GetString("data-dir")) / "shared";
        options.headless = context.settings.GetBool("headless");
        options.post = context.engine.Poster();
        return options;
    }

    // The order of these members is part of the design: each is built from ones above it, and
    // destruction runs from the bottom up. The socket runs on io's executor, so io must outlive
    // it. The screens and the scene go first, then teardown clears their nodes, then the
    // transport, device and preferences follow.
    engine::Preferences prefs;
    EnginePreferences sessionPrefs;
    engine::DesktopDevice device;
    DeviceAdapter deviceAdapter;
    wire::IoThread io;
    WireSocket socket;
    WireHttp http;
    SceneTeardown teardown;
    SessionScene scene;
    SessionViews views;
    PictureServices pictureServices;  // every screen's picture loaders are made with these
    PlatformScene platform;
    TableScene table;
    TutorialAssembly tutorial;
    SocialScreens social;
    LobbyScene lobby;
    ProfileScreens profiles;
    bool backPressed = false;
    bool autoplay = false;
    // Empty until the headless player reports that it has finished, well or badly.
    std::optional<int> exitCode;
    GS* gs = nullptr;  // the pause and quit watch's identity
};

ClientApp::ClientApp(engine::gfx::AppContext& context, ClientSettings settings)
    : parts_(std::make_unique<Parts>(context, std::move(settings))) {}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
ClientApp::~ClientApp() = default;

// Each call made without a finished run writes the message again, and ExitCode calls this too.
std::optional<int> ClientApp::autoplayVerdict() const {
    if (!parts_->autoplay) return std::nullopt;
    if (!parts_->exitCode) std::cerr << "autoplay: the run ended before every game finished\n";
    // 4 marks a run that ended, for instance by a closed window, before the player reported a code
    // of its own.
    return parts_->exitCode.value_or(4);
}

// With the headless player on, its verdict replaces status altogether, even when the verdict is 0.
int ClientApp::ExitCode(int status) const {
    return autoplayVerdict().value_or(status);
}

}  // namespace corvanta
