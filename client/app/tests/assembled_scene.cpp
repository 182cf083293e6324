#include "client/app/tests/assembled_scene.hpp"

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"

namespace corvanta::testing {
namespace {

constexpr const char* kBase = "http://127.0.0.1:8642/";
constexpr const char* kPing = "http://127.0.0.1:8642/ping";
constexpr const char* kConfigUrl = "http://127.0.0.1:8642/chooseServer";

}  // namespace

void AssembledScene::SetUp() {
    ASSERT_TRUE(graphics.ok());
    art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
    http.standing[kPing] = FakeHttp::Ok("ok");
    prefs.SetInt(prefkey::kSession, 1);
    SessionSettings settings;
    settings.gs.internetCheckUrl = kPing;
    settings.link.serverUrls = {kBase};
    settings.link.isEncrypt = false;
    settings.link.androidVersion = 1;
    session = std::make_unique<SessionScene>(
        engine, settings,
        SessionPorts{prefs, device, http, socket,
                     [] { return ParseDateTime("2026-03-01T12:00:00Z"); }, 3});
    views = std::make_unique<SessionViews>(*session, graphics);
    SocketHandler& link = session->link();
    const PictureServices pictures{graphics.pictures(), http, [&link] { return link.getBaseUrl(); },
                                   DecodePicture};
    TableHooks hooks;
    AddWaitingScreen(hooks, [this]() -> LobbyScene& { return *lobby; });
    table = std::make_unique<TableScene>(*session, graphics, pictures, std::move(hooks));
    tutorial = std::make_unique<TutorialAssembly>(*session, graphics.pictures(), 11);
    LaterScreens later;
    tutorial->AddTo(later);
    lobby = std::make_unique<LobbyScene>(
        *session, graphics, platform, pictures,
        LobbySettings{"Come and play rummy with me!", "https://store.example/dev?id=Corvanta"},
        std::move(later));
}

void AssembledScene::SignIn(Json profile) {
    Step(0.2);
    ASSERT_TRUE(http.Answer(
        kConfigUrl,
        FakeHttp::Ok(Json{
            {"host", "127.0.0.1"}, {"port", "8642"}, {"proto", "http"}, {"config", Json::object()}}
                         .dump())));
    Step(0.1);
    socket.ServerOpens();
    Step(0.7);
    Json data = {{"un", "Guest 42"}, {"chips", 1200}, {"_id", "me"}, {"ult", "guest"},
                 {"lvc", 3},         {"ulp", 30},     {"tlp", 120},  {"pp", "4"}};
    data.update(profile);
    Push("GAME_LOGIN", data);
}

void AssembledScene::Push(const std::string& code, const Json& data) {
    socket.Push("res", Json{{"en", code}, {"status", "success"}, {"message", ""}, {"data", data}});
    Step(0.05);
}

// Frames of 1/30 s; the server side of the heartbeat answers every beat.
void AssembledScene::Step(double seconds) {
    constexpr double kFrame = 1.0 / 30;
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        clock.Advance(kFrame);
        engine.Frame();
        if (const std::size_t beats = socket.Count("hb"); beats > heartbeats_) {
            heartbeats_ = beats;
            socket.Push("hb", Json::object());
        }
    }
}

std::size_t AssembledScene::Sent(const std::string& code) const {
    std::size_t count = 0;
    for (const Json& r : socket.Requests()) count += r.value("en", "") == code ? 1 : 0;
    return count;
}

Json AssembledScene::LastRequest() const {
    const auto requests = socket.Requests();
    return requests.empty() ? Json() : requests.back();
}

}  // namespace corvanta::testing
