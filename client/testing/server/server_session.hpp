#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/model/state/preference_store.hpp"
#include "client/net/link/wire_adapters.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/views/session_views.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta::testing {

struct ServerSessionOptions {
    MemoryPreferences stored;           // what the device kept from an earlier run
    std::string deviceId = "device-1";  // a second player needs another
    std::uint64_t randomSeed = 5;
};

// The client's session and its views over real transport to a development server at `baseUrl`
// ("http://127.0.0.1:PORT/"), signed in as a returning guest; the end-to-end tests build their
// screens on top of it.
class ServerSession {
  public:
    ServerSession(engine::Engine& engine, engine::gfx::Graphics& graphics,
                  const std::string& baseUrl, ServerSessionOptions options = {});
    // The server on this loopback port.
    ServerSession(engine::Engine& engine, engine::gfx::Graphics& graphics, int port,
                  ServerSessionOptions options = {});
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    SessionScene& scene() const { return *scene_; }
    GS& gs() const { return scene_->gs(); }
    // Pictures downloaded from the server the link is on, as the app wires them.
    PictureServices Pictures();

    MemoryPreferences prefs;
    FakeDevice device;
    wire::IoThread io;
    WireSocket socket;
    WireHttp http;

  private:
    engine::gfx::Graphics& graphics_;
    std::unique_ptr<SessionScene> scene_;
    std::unique_ptr<SessionViews> views_;
};

}  // namespace corvanta::testing
