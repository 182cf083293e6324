#include "client/table/tests/table_harness.hpp"

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/overlays/alert_ui.hpp"

namespace corvanta::testing {
namespace {

constexpr const char* kBase = "http://127.0.0.1:8642/";
constexpr const char* kPing = "http://127.0.0.1:8642/ping";
constexpr const char* kConfigUrl = "http://127.0.0.1:8642/chooseServer";

}  // namespace

Json SeatEntry(const SeatPlan& seat) {
    return {{"_id", seat.id},
            {"si", seat.si},
            {"s", seat.status},
            {"inRound", ""},
            {"ps", 0},
            {"cards", seat.cards},
            {"TimeOutCount", seat.timeouts},
            {"ui",
             {{"_id", seat.id},
              {"un", seat.name},
              {"si", seat.si},
              {"pp", seat.picture},
              {"chips", seat.chips}}}};
}

bool TableHarness::Start() {
    if (!graphics.ok()) return false;
    art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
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
                     [] { return ParseDateTime("2026-03-01T12:00:00Z"); }, 1});
    views = std::make_unique<SessionViews>(*scene, graphics);
    // Stands in for the dashboard, the lobby's screen, which records the screen state when it
    // opens.
    scene->gs().OnOpenUI.Subscribe([state = &scene->gs().state()](const std::string& name) {
        if (name == "Dashboard") state->currentState = UIState::Dashboard;
    });
    SocketHandler& link = scene->link();
    tableScene = std::make_unique<TableScene>(
        *scene, graphics,
        PictureServices{graphics.pictures(), http, [&link] { return link.getBaseUrl(); },
                        DecodePicture},
        hooks);
    AddScreens();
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
    Push("GAME_LOGIN", {{"_id", kMe}, {"un", "Me"}, {"chips", 5000}, {"lvc", 1}});
    Step(0.2);
    return true;
}

void TableHarness::Step(double seconds) {
    constexpr double kFrame = 1.0 / 30;
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) Frame(kFrame);
}

void TableHarness::Frame(double seconds) {
    clock.Advance(seconds);
    engine.Frame();
    // The server answers every heartbeat, so the link stays up however long a test runs.
    const std::size_t beats = socket.Count("hb");
    if (beats > heartbeats_) socket.Push("hb", Json::object());
    heartbeats_ = beats;
}

void TableHarness::Push(const std::string& code, const Json& data) {
    socket.Push("res", Json{{"en", code}, {"status", "success"}, {"message", ""}, {"data", data}});
}

void TableHarness::Snapshot(const std::vector<SeatPlan>& seats, int maxSeats,
                            const std::string& status, Json extra) {
    Json pi = Json::array();
    for (const SeatPlan& seat : seats) pi.push_back(SeatEntry(seat));
    Json data = {{"_id", "t1"},
                 {"ms", maxSeats},
                 {"bv", 100},
                 {"potValue", 0},
                 {"txt", "Quick"},
                 {"pi", pi},
                 {"tst", status},
                 {"tos", -1},
                 {"Timer", 0},
                 {"joinCode", ""},
                 {"ap", static_cast<int>(seats.size())}};
    data.update(extra);
    Push("GT", data);
    Step(0.1);
}

std::vector<std::string> TableHarness::RequestCodes() const {
    std::vector<std::string> codes;
    for (const Json& r : socket.Requests()) codes.push_back(r.value("en", ""));
    return codes;
}

Json TableHarness::LastRequest() const {
    const auto requests = socket.Requests();
    return requests.empty() ? Json() : requests.back();
}

std::vector<std::string> TableHarness::HandCodes() const {
    std::vector<std::string> codes;
    for (CardCell* card : table().UserCards()) codes.push_back(card->code());
    return codes;
}

CardCell* TableHarness::HandCard(const std::string& code) const {
    for (CardCell* card : table().UserCards()) {
        if (card->code() == code) return card;
    }
    return nullptr;
}

std::string TableHarness::NoticeText() const {
    return scene->notice().text();
}

}  // namespace corvanta::testing
