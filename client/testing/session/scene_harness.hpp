#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/state/preference_store.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/views/session_views.hpp"
#include "client/testing/net/fakes.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/clock.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta::testing {

// The session drawn by real headless graphics on the virtual clock, over a fake socket, HTTP and
// device: the test plays the server through Push and the fakes. The table's harness and the
// app's assembled scene build their screens on it.
class SceneHarness {
  public:
    // Draws the pictures, builds the session and its views; false when the graphics are not up.
    bool BuildSession(std::uint64_t randomSeed);
    // Answers the configuration with `config`, opens the socket and signs in with `profile`;
    // false when the scene asked for something other than the configuration.
    bool SignIn(const Json& config, const Json& profile);
    // The same up to the sign-in: the configuration answered and the socket open.
    bool Connect(const Json& config);

    // Frames of 1/30 s for `seconds` of virtual time.
    void Step(double seconds);
    // One frame `seconds` long.
    void Frame(double seconds);
    void Push(const std::string& code, const Json& data);
    std::vector<std::string> RequestCodes() const;
    std::size_t Sent(const std::string& code) const;
    Json LastRequest() const;

    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Graphics graphics{engine, engine::gfx::GraphicsOptions{}};
    MemoryPreferences prefs;
    FakeSocket socket;
    FakeHttp http;
    FakeDevice device;
    // Made in this order and gone in the reverse: the screens before the session they hang on.
    std::unique_ptr<SessionScene> scene;
    std::unique_ptr<SessionViews> views;

  private:
    std::size_t heartbeats_ = 0;
};

}  // namespace corvanta::testing
