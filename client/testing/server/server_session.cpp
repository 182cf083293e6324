/*
 * Assembles a client session that talks to a running server through the real socket and HTTP
 * classes, with stored preferences and a fake device in place of the platform's. The constructor
 * fills in preferences, device and settings first, then builds the scene and last the views that
 * draw it. The cipher strings are those DevServer writes for its server, so both ends agree.
 */
#include "server_session.hpp"

#include <chrono>
#include <string>
#include <utility>

#include "dev_server.hpp"

namespace corvanta::testing {

ServerSession::ServerSession(engine::Engine& engine, engine::gfx::Graphics& graphics,
                             const std::string& baseUrl, ServerSessionOptions options)
    : prefs(std::move(options.stored)),
      socket(io.Executor(), engine.Poster(), {}),
      http(engine.Poster(), {}),
      graphics_(graphics) {
    device.deviceId = options.deviceId;
    // Set after the stored preferences were moved in, so it overrides any "session" value among
    // them.
    prefs.SetInt("session", 1);
    SessionSettings settings;
    // `baseUrl` must end in a slash, as "ping" is appended directly.
    settings.gs.internetCheckUrl = baseUrl + "ping";
    settings.link.serverUrls = {baseUrl};
    settings.link.encKeyString = DevServer::kKey;
    settings.link.encIvString = DevServer::kVector;
    settings.link.androidVersion = 1;
    scene_ = std::make_unique<SessionScene>(
        engine, settings,
        SessionPorts{prefs, device, http, socket,
                     [] {
                         // The clock is cut down to whole seconds.
                         return std::chrono::time_point_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now());
                     },
                     options.randomSeed});
    views_ = std::make_unique<SessionViews>(*scene_, graphics);
}

ServerSession::ServerSession(engine::Engine& engine, engine::gfx::Graphics& graphics, int port,
                             ServerSessionOptions options)
    : ServerSession(engine, graphics, "http://127.0.0.1:" + std::to_string(port) + "/",
                    std::move(options)) {}

PictureServices ServerSession::Pictures() {
    SocketHandler& link = scene_->link();
    // The address is asked for at each call, so it follows the link. The lambda refers to the
    // scene's link, so the result must not outlive this session.
    return PictureServices{graphics_.pictures(), http, [&link] { return link.getBaseUrl(); },
                           DecodePicture};
}

}  // namespace corvanta::testing
