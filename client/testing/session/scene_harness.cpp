/*
 * Runs a whole client session against fakes on virtual time. BuildSession has to come first: it
 * makes the scene and its views, and points both server addresses at the fake HTTP. Connect then
 * plays the server's side of the handshake, and SignIn adds the login answer. Everything after
 * that passes through Frame, which advances the clock, runs the engine and answers heartbeats,
 * while Push and the request readers work on the fake socket.
 */
#include "client/testing/session/scene_harness.hpp"

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/model/state/preference_keys.hpp"

namespace corvanta::testing {
namespace {

constexpr const char* kBase = "http://127.0.0.1:8642/";
constexpr const char* kPing = "http://127.0.0.1:8642/ping";
constexpr const char* kConfigUrl = "http://127.0.0.1:8642/chooseServer";

}  // namespace

bool SceneHarness::BuildSession(std::uint64_t randomSeed) {
    if (!graphics.ok()) return false;
    art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
    // The internet check gets a standing answer here, so Connect has only the configuration
    // request to answer.
    http.standing[kPing] = FakeHttp::Ok("ok");
    prefs.SetInt(prefkey::kSession, 1);
    SessionSettings settings;
    settings.gs.internetCheckUrl = kPing;
    settings.link.serverUrls = {kBase};
    settings.link.isEncrypt = false;
    settings.link.androidVersion = 1;
    scene = std::make_unique<SessionScene>(
        engine, settings,
        SessionPorts{prefs, device, http, socket,
                     [] { return ParseDateTime("2026-03-01T12:00:00Z"); }, randomSeed});
    views = std::make_unique<SessionViews>(*scene, graphics);
    return true;
}

bool SceneHarness::SignIn(const Json& config, const Json& profile) {
    if (!Connect(config)) return false;
    Push("GAME_LOGIN", profile);
    return true;
}

bool SceneHarness::Connect(const Json& config) {
    // The scene needs a few frames to send its configuration request before there is anything to
    // answer.
    Step(0.1);
    if (!http.Answer(
            kConfigUrl,
            FakeHttp::Ok(
                Json{{"host", "127.0.0.1"}, {"port", "8642"}, {"proto", "http"}, {"config", config}}
                    .dump())))
        return false;
    Step(0.1);
    socket.ServerOpens();
    Step(0.7);
    return true;
}

void SceneHarness::Step(double seconds) {
    constexpr double kFrame = 1.0 / 30;
    // Adding 0.5 rounds to the nearest frame: 0.7 s gives 21 frames, even if the division lands
    // just under 21.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Frame(kFrame);
}

void SceneHarness::Frame(double seconds) {
    clock.Advance(seconds);
    engine.Frame();
    // The server answers every heartbeat, so the link stays up however long a test runs.
    const std::size_t beats = socket.Count("hb");
    // The count is a running total, so only growth since the last frame earns an answer, and one
    // answer covers several beats sent in the same frame.
    if (beats > heartbeats_) socket.Push("hb", Json::object());
    heartbeats_ = beats;
}

void SceneHarness::Push(const std::string& code, const Json& data) {
    socket.Push("res", Json{{"en", code}, {"status", "success"}, {"message", ""}, {"data", data}});
}

std::vector<std::string> SceneHarness::RequestCodes() const {
    std::vector<std::string> codes;
    for (const Json& r : socket.Requests()) codes.push_back(r.value("en", ""));
    return codes;
}

std::size_t SceneHarness::Sent(const std::string& code) const {
    std::size_t count = 0;
    for (const Json& r : socket.Requests()) count += r.value("en", "") == code ? 1 : 0;
    return count;
}

Json SceneHarness::LastRequest() const {
    const auto requests = socket.Requests();
    // Null JSON stands for nothing sent yet, so callers need not check before reading.
    return requests.empty() ? Json() : requests.back();
}

}  // namespace corvanta::testing
