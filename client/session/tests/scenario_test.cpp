/*
 * Runs a complete SessionScene frame by frame on a virtual clock, with fakes in place of the HTTP
 * client, the socket and the device, and checks what the player sees and what the server receives.
 * A typical test stores preferences, calls Build, then Connect, which answers the configuration
 * fetch, opens the socket and leaves time for the automatic login. Push then delivers a server
 * message and LastRequest reads back what the client sent. Preferences and the fixture's flags
 * must be set before Build, since the scene is made from them there. A few plain tests of free
 * functions need no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/model/state/preference_keys.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/notice_screens.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/session/social/social_sign_in.hpp"
#include "client/testing/net/fakes.hpp"
#include "client/testing/session/fake_device.hpp"
#include "engine/core/clock.hpp"
#include "wire/cipher.hpp"

namespace corvanta {
namespace {

using testing::FakeDevice;
using testing::FakeHttp;
using testing::FakeSocket;
using Json = nlohmann::json;

constexpr const char* kBase = "http://127.0.0.1:8642/";
// The settings receive only kBase, so a fetch that arrives at this address shows that the client
// added the path itself.
constexpr const char* kConfigUrl = "http://127.0.0.1:8642/chooseServer";
constexpr const char* kPingUrl = "http://127.0.0.1:8642/ping";
// The settings and the fixture's own cipher take the same key and vector, so each side can read
// what the other encrypts.
constexpr const char* kKey = "0123456789abcdef";
constexpr const char* kVector = "fedcba9876543210";

// An empty config switches on neither the update gate nor the maintenance gate, so the client goes
// straight on to the socket.
Json ConfigReply(Json config = Json::object()) {
    return {{"host", "127.0.0.1"}, {"port", "8642"}, {"proto", "http"}, {"config", config}};
}

// The scene holds references to the clock, engine, preferences and fakes through its ports, so
// these are declared before it and are destroyed after it.
class SessionScenario : public ::testing::Test {
  protected:
    engine::VirtualClock clock;
    engine::Engine engine{clock};
    MemoryPreferences prefs;
    FakeSocket socket;
    FakeHttp http;
    FakeDevice device;
    bool encrypt = false;
    bool debugLog = false;
    std::unique_ptr<SessionScene> scene;
    std::vector<std::string> routed;  // every screen name raised for routing, oldest first

    void Build() {
        // The standing answer lets the network check succeed without any help from the test, so
        // the client moves on to fetching its configuration.
        http.standing[kPingUrl] = FakeHttp::Ok("ok");
        SessionSettings settings;
        settings.gs.internetCheckUrl = kPingUrl;
        settings.link.serverUrls = {kBase};
        settings.link.isEncrypt = encrypt;
        settings.link.isDebugLog = debugLog;
        settings.link.encKeyString = kKey;
        settings.link.encIvString = kVector;
        settings.link.androidVersion = 5;
        settings.services.storeDetailsUrl = "https://store.example/details";
        settings.services.packageId = "corvanta";
        const DateTime start = ParseDateTime("2026-03-01T12:00:00Z");
        scene = std::make_unique<SessionScene>(
            engine, settings,
            SessionPorts{prefs, device, http, socket,
                         [this, start] {
                             // The scene's wall clock starts at noon and follows the virtual clock
                             // in whole seconds: after 0.9 s it still reads 12:00:00. It counts
                             // from the clock's zero and not from Build, so a second scene in the
                             // same test starts later in the day.
                             return start +
                                    std::chrono::seconds(static_cast<long long>(clock.Now()));
                         },
                         7});
        // The subscription is made after the scene is constructed, so a screen name raised inside
        // the constructor would not be recorded.
        scene->gs().OnOpenUI.Subscribe([this](const std::string& name) { routed.push_back(name); });
    }

    // Time passes in whole frames, so a step is rounded up: Step(0.05) runs two frames and moves
    // the clock by about 0.067 s. The clock moves before each frame, so the frame already sees the
    // new time.
    void Step(double seconds) {
        constexpr double kFrame = 1.0 / 30;
        for (double t = 0; t < seconds; t += kFrame) {
            clock.Advance(kFrame);
            engine.Frame();
        }
    }

    // With encryption on, the configuration reply is encrypted too, not only the socket messages.
    std::string Body(const Json& reply) const {
        if (!encrypt) return reply.dump();
        return wire::PayloadCipher(kKey, kVector).Encrypt(reply.dump()).text;
    }

    // Fetches the configuration, opens the socket and lets the automatic login run.
    void Connect(const Json& reply = ConfigReply()) {
        Step(0.1);
        // A fatal assertion leaves only the function it stands in, so a missing fetch ends Connect
        // before the socket is opened, while the calling test carries on.
        ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Ok(Body(reply))));
        Step(0.1);
        socket.ServerOpens();
        Step(0.6);
    }

    // An encrypted message travels as an object whose only member, \"data\", holds the whole
    // message as cipher text. The short step afterwards gives the client two frames to handle it
    // before the test looks at the outcome.
    void Push(const Json& message) {
        if (encrypt) {
            socket.Push(
                "res", {{"data", wire::PayloadCipher(kKey, kVector).Encrypt(message.dump()).text}});
        } else {
            socket.Push("res", message);
        }
        Step(0.05);
    }

    // Gives null when nothing has been sent, so a test can tell silence from a wrong request. With
    // encryption on it opens the envelope, and the caller sees the same JSON in both modes.
    Json LastRequest() const {
        const auto requests = socket.Requests();
        if (requests.empty()) return nullptr;
        const Json& last = requests.back();
        if (!encrypt) return last;
        return Json::parse(
            wire::PayloadCipher(kKey, kVector).Decrypt(last["data"].get<std::string>()).text);
    }

    std::vector<std::string> RequestCodes() const {
        std::vector<std::string> codes;
        // The code is read from the raw request, which in encrypted mode has no \"en\" at its top
        // level, so each entry would then be an empty string.
        for (const Json& r : socket.Requests()) codes.push_back(r.value("en", ""));
        return codes;
    }
};

TEST_F(SessionScenario, FirstRunShowsStartUpTextsThenSignInScreen) {
    Build();
    Step(0.1);
    EXPECT_TRUE(scene->preloader().isPreloaderOn());
    EXPECT_EQ(scene->preloader().text(), "Loading.");
    Step(0.5);
    EXPECT_EQ(scene->preloader().text(), "Loading..");
    Step(0.5);
    EXPECT_EQ(scene->preloader().text(), "Connecting to server.");
    // The socket's address comes from the configuration, so no connection may be tried while that
    // fetch is still unanswered.
    EXPECT_EQ(socket.connects, 0);

    ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Ok(Body(ConfigReply()))));
    Step(0.1);
    EXPECT_EQ(socket.connects, 1);
    // Host and port are taken from the configuration reply, and its proto \"http\" becomes the ws
    // scheme.
    EXPECT_EQ(socket.address, "ws://127.0.0.1:8642/socket.io/?EIO=4&transport=websocket");
    EXPECT_FALSE(scene->login().isShown());
    socket.ServerOpens();
    Step(0.6);
    EXPECT_TRUE(scene->link().isSocketConnected());
    EXPECT_TRUE(scene->login().isShown());
    EXPECT_EQ(scene->gs().state().currentState, UIState::Login);
    // No session is stored, so the open socket leads to the sign-in screen and no login is sent on
    // the player's behalf.
    EXPECT_TRUE(socket.Requests().empty());
    EXPECT_FALSE(scene->preloader().isPreloaderOn());
}

TEST_F(SessionScenario, SessionStartKeepsTheScreenAwake) {
    EXPECT_FALSE(device.screenKeptAwake);
    Build();
    // No frame has run yet, so the request to the device must come from constructing the scene.
    EXPECT_TRUE(device.screenKeptAwake);
}

TEST_F(SessionScenario, StoredGuestSessionSignsInWithoutSignInScreen) {
    // The stored number selects the automatic login: 1 signs in as guest, 2 through Facebook and 3
    // through Google. It has to be there before Connect, which lets that login run.
    prefs.SetInt(prefkey::kSession, 1);
    Build();
    Connect();
    EXPECT_FALSE(scene->login().isShown());
    const Json login = LastRequest();
    ASSERT_FALSE(login.is_null());
    EXPECT_EQ(login["en"], "GAME_LOGIN");
    EXPECT_EQ(login["did"], "device-1");
    EXPECT_EQ(login["data"]["ult"], "guest");
    EXPECT_EQ(login["data"]["un"], "Guest");
    EXPECT_EQ(login["data"]["DeviceId"], "device-1");
    // The overlay stays up with this text while the login awaits its reply; the success message
    // below takes it down.
    EXPECT_EQ(scene->preloader().text(), "Logging in as guest");

    Push({{"en", "GAME_LOGIN"},
          {"status", "success"},
          {"data", {{"un", "Guest 42"}, {"chips", 2500000}, {"_id", "u1"}, {"ult", "guest"}}}});
    ASSERT_FALSE(routed.empty());
    EXPECT_EQ(routed.back(), "Dashboard");
    EXPECT_FALSE(scene->login().isShown());
    // The name and coins come from the server's reply and replace the \"Guest\" that the request
    // carried.
    EXPECT_EQ(scene->gs().state().myProfile.userName, "Guest 42");
    EXPECT_EQ(scene->gs().state().myProfile.userCoins, 2500000);
    EXPECT_FALSE(scene->preloader().isPreloaderOn());
}

TEST_F(SessionScenario, RefusedLoginShowsAlertAndSignInScreen) {
    prefs.SetInt(prefkey::kSession, 1);
    Build();
    Connect();
    Push({{"en", "GAME_LOGIN"}, {"status", "error"}, {"message", "Account blocked"}});
    EXPECT_TRUE(scene->alert().isShown());
    EXPECT_EQ(scene->alert().panel(), AlertUI::Panel::Message);
    EXPECT_EQ(scene->alert().title(), "ALERT");
    EXPECT_EQ(scene->alert().message(), "Account blocked");
    EXPECT_TRUE(scene->login().isShown());
    // The fallback of -1 separates a stored 0 from a missing entry: the refusal must overwrite the
    // session, so that the next start does not repeat the failed login.
    EXPECT_EQ(prefs.IntOr(prefkey::kSession, -1), 0);
}

// A \"tbid\" in the login reply means the player still belongs to a table. The client answers with
// a rejoin request instead of opening the dashboard, and the overlay stays on because the rejoin
// is still unanswered.
TEST_F(SessionScenario, LoginNamingTableRejoinsIt) {
    prefs.SetInt(prefkey::kSession, 1);
    Build();
    Connect();
    Push({{"en", "GAME_LOGIN"}, {"status", "success"}, {"data", {{"_id", "u1"}, {"tbid", "t5"}}}});
    const Json rejoin = LastRequest();
    EXPECT_EQ(rejoin["en"], "RJT");
    EXPECT_EQ(rejoin["data"], (Json{{"_id", "u1"}, {"tbid", "t5"}}));
    EXPECT_EQ(std::count(routed.begin(), routed.end(), "Dashboard"), 0);
    EXPECT_TRUE(scene->preloader().isPreloaderOn());
}

TEST_F(SessionScenario, TwoMissedHeartbeatsReconnectAndSignInAgain) {
    prefs.SetInt(prefkey::kSession, 1);
    Build();
    Connect();
    ASSERT_EQ(RequestCodes(), std::vector<std::string>{"GAME_LOGIN"});
    // One miss, then an answer: the counter starts again.
    Step(2.6);
    Step(0.1);
    socket.Push("hb", Json::object());
    Step(2.6);
    EXPECT_EQ(socket.closes, 0);
    // Two misses in a row close and reopen the socket.
    Step(5.2);
    EXPECT_EQ(socket.closes, 1);
    // The count includes the first connection, so 2 means exactly one reconnect.
    EXPECT_EQ(socket.connects, 2);
    const auto hb = std::find_if(socket.emitted.begin(), socket.emitted.end(),
                                 [](const auto& e) { return e.first == "hb"; });
    // The iterator is dereferenced below, so the test has to stop here if no heartbeat was sent.
    ASSERT_NE(hb, socket.emitted.end());
    EXPECT_EQ(hb->second, Json::object());
    EXPECT_TRUE(scene->preloader().isPreloaderOn());
    // Searching backwards from position 0 is a test for a prefix, which leaves the changing number
    // of trailing dots out of the comparison.
    EXPECT_EQ(scene->preloader().text().rfind("Connecting to server", 0), 0u);
    socket.ServerOpens();
    Step(0.6);
    // The stored session still stands after the reconnect, so the login is sent a second time
    // without the player doing anything.
    EXPECT_EQ(RequestCodes(), (std::vector<std::string>{"GAME_LOGIN", "GAME_LOGIN"}));
}

TEST_F(SessionScenario, LostLinkShowsOverlayAndComesBack) {
    Build();
    Connect();
    socket.ServerCloses();
    Step(0.1);
    EXPECT_TRUE(scene->preloader().isPreloaderOn());
    EXPECT_TRUE(scene->preloader().spinnerShown());
    Step(1.5);
    EXPECT_EQ(socket.connects, 2);  // the lost link is retried
    socket.ServerCloses();
    Step(0.5);
    const int before = socket.connects;
    Step(30);
    // At most six further attempts in 30 s means they come on average no closer than 5 s apart.
    EXPECT_LE(socket.connects - before, 6);  // retries back off
    socket.ServerOpens();
    Step(0.6);
    EXPECT_TRUE(scene->link().isSocketConnected());
    EXPECT_TRUE(scene->login().isShown());
}

TEST_F(SessionScenario, GatesOpenNoSocket) {
    struct Case {
        Json config;
        bool updatePrompt;
        bool maintenance;
    };
    // The settings give the client version 5, so a \"GAV\" of 6 calls for an update. The scene's
    // clock starts at 12:00, so a maintenance start of 11:00 has already passed.
    const Case cases[] = {
        {{{"AFDNV", true}, {"GAV", 6}}, true, false},
        {{{"MM", true}, {"MMSD", "2026-03-01T11:00:00Z"}}, false, true},
    };
    for (const auto& c : cases) {
        Build();
        Step(0.1);
        ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Ok(Body(ConfigReply(c.config)))));
        Step(0.6);
        EXPECT_EQ(socket.connects, 0);
        EXPECT_EQ(static_cast<bool>(DownloadPopup::Inst()), c.updatePrompt);
        EXPECT_EQ(static_cast<bool>(MaintenanceUI::Inst()), c.maintenance);
        EXPECT_FALSE(scene->preloader().isPreloaderOn());
        if (auto popup = DownloadPopup::Inst()) {
            EXPECT_EQ(popup->msgText(), DownloadPopup::kMessage);
            popup->OnUpdateApp();
            // The link is the store address from the settings with the package id added as its
            // \"id\" parameter.
            EXPECT_EQ(device.opened.back(), "https://store.example/details?id=corvanta");
            // The popup is found through a static accessor, not through the scene, so each case
            // removes its own before the next one checks which popups exist.
            engine::Destroy(popup->node());
        }
        if (auto screen = MaintenanceUI::Inst()) engine::Destroy(screen->node());
        // Build assigns a new scene to the pointer, and the old one would be destroyed only after
        // the new one was constructed. The reset keeps two scenes from sharing the engine and the
        // fakes.
        scene.reset();
        Step(0.1);
    }
}

TEST_F(SessionScenario, SameVersionPassesUpdateGate) {
    Build();
    // Version 5 against 5 passes, where 6 against 5 in the gate test above brings up the prompt.
    Connect(ConfigReply({{"AFDNV", true}, {"GAV", 5}}));
    EXPECT_EQ(socket.connects, 1);
    EXPECT_FALSE(DownloadPopup::Inst());
}

TEST_F(SessionScenario, MaintenancePushStartsAndStopsCountdown) {
    std::vector<std::string> labels;
    Build();
    // The hook can be replaced only once the scene exists, and it is set before Connect so that no
    // label is missed.
    scene->gs().hooks().setMaintenanceLabels = [&labels](const std::string& t) {
        labels.push_back(t);
    };
    Connect();
    Push({{"en", "MMOF"},
          {"status", "success"},
          {"data", {{"MMSFLAG", true}, {"MMSD", "2026-03-02T14:00:05Z"}}}});
    ASSERT_FALSE(labels.empty());
    // From 12:00:00 to 14:00:05 the next day is 26 h 0 min 5 s, but the hour field shows 02: the
    // whole day is left out. Connect and Push together take less than a second, so the wall clock
    // has not yet moved on and the seconds are still 05.
    EXPECT_EQ(labels.back(), "Game under maintenance after : 02:00:05");
    EXPECT_TRUE(scene->gs().maintenanceTimerRunning());
    Push({{"en", "MMOF"}, {"status", "success"}, {"data", {{"MMSFLAG", false}}}});
    // Stopping writes one empty label to clear the text. The unchanged count after three more
    // seconds shows that the countdown really ended and is not just hidden.
    EXPECT_EQ(labels.back(), "");
    EXPECT_FALSE(scene->gs().maintenanceTimerRunning());
    const auto count = labels.size();
    Step(3);
    EXPECT_EQ(labels.size(), count);
}

TEST_F(SessionScenario, PastMaintenanceStartOpensScreenThatEndsItself) {
    Build();
    Connect();
    // The start lies an hour back, so there is nothing to count down and the screen opens at once.
    // The end is 12:00:03, only a few seconds after the scene's start.
    Push({{"en", "MMOF"},
          {"status", "success"},
          {"data",
           {{"MMSFLAG", true},
            {"MMSD", "2026-03-01T11:00:00Z"},
            {"MMED", "2026-03-01T12:00:03Z"},
            {"MMMSG", "Back soon"}}}});
    Step(0.1);
    ASSERT_TRUE(MaintenanceUI::Inst());
    EXPECT_EQ(MaintenanceUI::Inst()->msgTxt(), "Back soon");
    // These 6 s carry the clock past 12:00:03, and the screen must be gone without any further
    // server message.
    Step(6);
    EXPECT_FALSE(MaintenanceUI::Inst());
}

TEST_F(SessionScenario, PlayInvitationTravelsWithOneLoginOnly) {
    prefs.SetInt(prefkey::kSession, 1);
    Build();
    // The invitation has to be in place before Connect, because the automatic login that carries
    // it goes out there.
    scene->gs().state().notificationData = Json{{"type", "PLAY_INVITATION"}, {"tbid", "t1"}};
    Connect();
    EXPECT_EQ(LastRequest()["data"]["notificationData"]["tbid"], "t1");
    // The second login goes out on the same connection. Were the invitation not used up by the
    // first, the player would be sent to the same table again.
    scene->login().GuestLogin();
    Step(0.1);
    EXPECT_EQ(RequestCodes().size(), 2u);
    EXPECT_FALSE(LastRequest()["data"].contains("notificationData"));
}

TEST_F(SessionScenario, EncryptedLinkEndToEnd) {
    encrypt = true;
    prefs.SetInt(prefkey::kSession, 1);
    Build();
    Connect();
    // The request is taken raw here because LastRequest would remove the envelope that is being
    // checked: one member, \"data\", holding a string.
    const Json raw = socket.Requests().back();
    ASSERT_EQ(raw.size(), 1u);
    ASSERT_TRUE(raw["data"].is_string());
    EXPECT_EQ(LastRequest()["en"], "GAME_LOGIN");
    Push({{"en", "GAME_LOGIN"}, {"status", "success"}, {"data", {{"un", "Enc"}}}});
    // The name can reach the profile only if the client decrypted the pushed message correctly.
    EXPECT_EQ(scene->gs().state().myProfile.userName, "Enc");
    socket.Push("res", {{"data", "garbage"}});  // dropped, nothing breaks
    Step(0.1);
    ASSERT_FALSE(routed.empty());
    EXPECT_EQ(routed.back(), "Dashboard");
}

TEST_F(SessionScenario, ConfigurationFetchRetriesWithPauses) {
    Build();
    Step(0.1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Refused()));
        Step(0.5);
        // Answer returns false when no request is waiting. Half a second after a refusal nothing
        // has been sent yet, and after 0.6 s more the next round finds a fetch, so the pause lies
        // between the two.
        EXPECT_FALSE(http.Answer(kConfigUrl, FakeHttp::Refused()));  // no new fetch yet
        Step(0.6);
    }
    // A reply that cannot be applied shows a notice and is fetched again later.
    ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Ok("{\"host\": \"x\"}")));
    Step(0.1);
    EXPECT_EQ(scene->notice().text(), SocketHandler::kBadConfigNotice);
    EXPECT_EQ(socket.connects, 0);
    // By this time the client has asked again of its own accord, although the server did answer
    // the last fetch.
    Step(5.1);
    ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Ok(Body(ConfigReply()))));
    Step(0.1);
    EXPECT_EQ(socket.connects, 1);
}

TEST_F(SessionScenario, ServerDownShowsTheConnectionStateUntilItAnswers) {
    Build();
    Step(0.1);
    EXPECT_FALSE(scene->notice().isShown());
    ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Refused()));
    Step(0.3);
    EXPECT_TRUE(scene->notice().isShown());
    EXPECT_EQ(scene->notice().text(), SocketHandler::kUnreachableNotice);
    // Each round takes about 1.1 s: 0.8 s for the next fetch to go out, then 0.3 s after its
    // refusal. The notice must still be up at the end of each, so it may not run out between
    // retries.
    for (int i = 0; i < 3; ++i) {  // minutes of retries would look the same
        Step(0.8);
        ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Refused()));
        Step(0.3);
        EXPECT_TRUE(scene->notice().isShown()) << i;
        EXPECT_EQ(scene->notice().text(), SocketHandler::kUnreachableNotice);
    }
    Step(0.8);
    ASSERT_TRUE(http.Answer(kConfigUrl, FakeHttp::Ok(Body(ConfigReply()))));
    Step(0.1);
    // The socket has not opened yet. A usable configuration is enough to take the notice down.
    EXPECT_FALSE(scene->notice().isShown());
    EXPECT_EQ(socket.connects, 1);
}

TEST_F(SessionScenario, BackKeyOnSignInScreenOpensQuitConfirmation) {
    bool back = false;
    Build();
    // The key is read through a function that captures the variable by reference, so changing the
    // variable later acts like pressing the key.
    scene->login().backKeyHeld = [&back] { return back; };
    Connect();
    back = true;
    Step(0.1);
    EXPECT_EQ(scene->alert().title(), "QUIT GAME");
    // The alert is still fading in after 0.1 s, so this step lets it settle before its button is
    // pressed.
    Step(0.5);
    scene->alert().OnAlertBtnClick("quitgame");
    EXPECT_TRUE(device.quit);
}

TEST_F(SessionScenario, PauseSavesSettingsResumeDoesNot) {
    Build();
    EXPECT_TRUE(scene->gs().state().isSound);
    EXPECT_FALSE(scene->gs().state().isVibrate);
    EXPECT_EQ(scene->gs().state().game_session, GameSession::none);
    // False means the application resumes. It is tried first, while nothing is stored, so that a
    // wrong save would show up as a new entry.
    scene->gs().OnApplicationPause(false);
    EXPECT_FALSE(prefs.Has(prefkey::kSound));
    scene->gs().state().isVibrate = true;
    // Pausing writes all four settings, including those still at their defaults, and stores true
    // as 1. The vibration value shows that the current state is saved and not the default.
    scene->gs().OnApplicationPause(true);
    EXPECT_EQ(prefs.IntOr(prefkey::kSound, -1), 1);
    EXPECT_EQ(prefs.IntOr(prefkey::kVibrate, -1), 1);
    EXPECT_EQ(prefs.IntOr(prefkey::kMusic, -1), 1);
    EXPECT_EQ(prefs.IntOr(prefkey::kNotification, -1), 1);
}

TEST_F(SessionScenario, FacebookDevelopmentSignInRunsTheWholeFlow) {
    Build();
    Connect();
    scene->login().OnUIBtnCLick("facebook");
    ASSERT_TRUE(DevSignInDialog::Inst());
    EXPECT_EQ(DevSignInDialog::Inst()->title(), "Development sign-in: Facebook");
    EXPECT_EQ(scene->facebook().lastPermissions(),
              (std::vector<std::string>{"public_profile", "email"}));
    // A refused address leaves the dialog open for another try, which the next line makes.
    EXPECT_FALSE(DevSignInDialog::Inst()->Submit("Ana", "not-an-address"));
    EXPECT_TRUE(DevSignInDialog::Inst()->Submit("Ana", "Ana@Example.com"));
    Step(0.1);
    const Json login = LastRequest();
    EXPECT_EQ(login["en"], "GAME_LOGIN");
    EXPECT_EQ(login["data"]["ult"], "facebook");
    EXPECT_EQ(login["data"]["un"], "Ana");
    // The address is put into lower case before it is sent, while the name keeps its spelling.
    EXPECT_EQ(login["data"]["ue"], "ana@example.com");
    EXPECT_EQ(login["data"]["fid"], MakeDevIdentity("Facebook", "Ana", "ana@example.com").id);
    EXPECT_EQ(prefs.StringOr(prefkey::kFacebookName), "Ana");
    // This is the query used when the configuration names none; a \"facebookURL\" entry replaces
    // it, as the stored-session test shows.
    EXPECT_EQ(scene->facebook().lastQuery(),
              "me?fields=id,name,email,picture.width(128).height(128)");

    // The server's reply, not the dialog, settles the session: the code for Facebook is checked
    // only after this message.
    Push({{"en", "GAME_LOGIN"},
          {"status", "success"},
          {"data", {{"un", "Ana"}, {"ult", "facebook"}, {"fid", login["data"]["fid"]}}}});
    EXPECT_EQ(prefs.IntOr(prefkey::kSession, 0), 2);
    // Signing out clears the stored identity and the provider's own login.
    scene->login().showLoginUI();
    EXPECT_FALSE(prefs.Has(prefkey::kFacebookId));
    EXPECT_FALSE(scene->facebook().IsLoggedIn());
}

TEST_F(SessionScenario, FacebookCancelShowsNoticeAndSignInScreen) {
    Build();
    Connect();
    scene->login().OnUIBtnCLick("facebook");
    ASSERT_TRUE(DevSignInDialog::Inst());
    DevSignInDialog::Inst()->Cancel();
    Step(0.1);
    EXPECT_EQ(scene->notice().text(), "User cancel facebook login.");
    EXPECT_TRUE(scene->login().isShown());
    // Cancelling ends the attempt on the client, so the server never hears of it.
    EXPECT_TRUE(socket.Requests().empty());
}

TEST_F(SessionScenario, StoredFacebookSessionSignsInWithoutDialog) {
    prefs.SetInt(prefkey::kSession, 2);
    // The development provider keeps the last identity in the preferences. With it in place the
    // login goes out without asking the player again.
    prefs.SetString("dev_signin_facebook", R"({"name": "Bo", "email": "bo@x.org"})");
    Build();
    Connect(ConfigReply({{"facebookURL", "me?fields=id,name"}}));
    EXPECT_FALSE(DevSignInDialog::Inst());
    EXPECT_EQ(LastRequest()["data"]["un"], "Bo");
    EXPECT_EQ(scene->facebook().lastQuery(), "me?fields=id,name");
}

TEST_F(SessionScenario, GoogleSignInSilentFailureAndSignOut) {
    prefs.SetInt(prefkey::kSession, 3);
    Build();
    Connect();
    // Nothing remembered: the silent sign-in fails quietly.
    EXPECT_TRUE(socket.Requests().empty());
    // The overlay must come down even though no login follows, or it would keep covering the
    // sign-in screen.
    EXPECT_FALSE(scene->preloader().isPreloaderOn());
    EXPECT_EQ(scene->google().messages().back().rfind("Got Error: ", 0), 0u);
    EXPECT_FALSE(scene->google().signInGoogle());

    scene->login().OnUIBtnCLick("google");
    ASSERT_TRUE(DevSignInDialog::Inst());
    DevSignInDialog::Inst()->Submit("Cy", "cy@x.org");
    Step(0.1);
    // The id sent is the one derived from provider and address, so the test can compute it
    // independently.
    EXPECT_EQ(LastRequest()["data"]["gid"], MakeDevIdentity("Google", "Cy", "cy@x.org").id);
    EXPECT_EQ(scene->google().messages().back(), "Welcome: Cy!");
    EXPECT_TRUE(scene->google().signInGoogle());
    Push({{"en", "GAME_LOGIN"},
          {"status", "success"},
          {"data", {{"un", "Cy"}, {"ult", "google"}, {"gid", "g"}}}});
    // Showing the sign-in screen again also signs out: the stored id goes and the provider is
    // told, so the next start has no identity to reuse.
    scene->login().showLoginUI();
    EXPECT_FALSE(prefs.Has(prefkey::kGoogleId));
    EXPECT_EQ(scene->google().messages().back(), "Calling SignOut");
    EXPECT_FALSE(scene->google().signInGoogle());
}

TEST_F(SessionScenario, ServerErrorReplacesOpenConfirmationAtOnce) {
    Build();
    Connect();
    scene->alert().InitTableExitAlert();
    Step(0.1);  // still fading in
    Push({{"en", "LT"}, {"status", "error"}, {"message", "Not now"}});
    EXPECT_EQ(scene->alert().panel(), AlertUI::Panel::Message);
    EXPECT_EQ(scene->alert().message(), "Not now");
    // The actions of the replaced confirmation must go with it, or its leave button could still
    // act beneath the error message.
    EXPECT_TRUE(scene->alert().confirmActions().empty());
}

TEST_F(SessionScenario, LeaveConfirmationSendsOnlyWhenLeavingIsAllowed) {
    Build();
    Connect();
    struct Case {
        const char* tableStatus;
        bool sends;
    };
    // The one status that allows leaving stands last on purpose of order: the second-tap check
    // after the loop relies on that status still being set and on the request having just been
    // sent.
    const Case cases[] = {{"StartDealingCard", false},
                          {"CollectingBootValue", false},
                          {"RoundTimerStarted", false},
                          {"RoundStarted", true}};
    for (const auto& c : cases) {
        scene->gs().state().tableStatus = c.tableStatus;
        const auto before = socket.Requests().size();
        scene->alert().InitTableExitAlert();
        Step(0.4);
        scene->alert().OnAlertBtnClick("leavegame");
        Step(0.4);
        EXPECT_EQ(socket.Requests().size() - before, c.sends ? 1u : 0u) << c.tableStatus;
        // When leaving is not allowed, the tap closes the confirmation without sending anything.
        EXPECT_EQ(scene->alert().isShown(), c.sends) << c.tableStatus;  // stays open for the reply
        scene->alert().AlertClose();
    }
    // A second tap within 2 s sends nothing more and closes the confirmation.
    scene->alert().InitTableExitAlert();
    Step(0.4);
    scene->alert().OnAlertBtnClick("leavegame");
    Step(0.4);
    EXPECT_FALSE(scene->alert().isShown());
    const auto codes = RequestCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "LT"), 1);
}

TEST_F(SessionScenario, NoticesReplaceEachOtherAndHideOnTime) {
    Build();
    scene->notice().ALERT_("first", 2);
    Step(1.0);
    scene->notice().ALERT_("second", 2);
    // The first notice would have ended at 2 s. At 2.5 s the second must still be up, so the
    // earlier timer may not hide it; its own end comes at 3 s.
    Step(1.5);
    EXPECT_TRUE(scene->notice().isShown());
    EXPECT_EQ(scene->notice().text(), "second");
    Step(0.6);
    EXPECT_FALSE(scene->notice().isShown());
    scene->notice().ALERT_("third", 5);
    Step(0.3);
    // An empty text hides the notice at once, without waiting for the remaining time.
    scene->notice().ALERT_("", 0);
    EXPECT_FALSE(scene->notice().isShown());
}

TEST_F(SessionScenario, EarliestOverlayTimeoutWins) {
    Build();
    Connect();
    scene->preloader().EnablePreloader(10, 1);
    // The first call would keep the overlay for 10 s, the second for 3 s. After 1.1 s the spinner
    // is out, and after 3.1 s the overlay is gone, so the shorter limit has ended both.
    scene->preloader().EnablePreloader("later", 3, 1);
    Step(1.1);
    EXPECT_TRUE(scene->preloader().spinnerShown());
    Step(2.0);
    EXPECT_FALSE(scene->preloader().isPreloaderOn());
    EXPECT_FALSE(scene->preloader().spinnerShown());
    EXPECT_FLOAT_EQ(scene->preloader().backdropAlpha(), 0.01f);
}

TEST_F(SessionScenario, ConfigurationSwitchesLoggingAndPicksSocketScheme) {
    struct Case {
        Json reply;
        bool overlayAtStart;
        bool logging;
        const char* scheme;
    };
    // FRONTEND_LOG 1 turns logging on, 0 leaves it on where the settings began with it, and 2
    // leaves it off where they did not. Only \"https\" gives the secure socket scheme here; a
    // reply without \"proto\" falls back to the plain one.
    const Case cases[] = {
        {ConfigReply({{"FRONTEND_LOG", 1}}), false, true, "ws://"},
        {ConfigReply({{"FRONTEND_LOG", 0}}), true, true, "ws://"},
        {ConfigReply({{"FRONTEND_LOG", 2}}), false, false, "ws://"},
        {Json{{"host", "h"}, {"port", "1"}, {"proto", "https"}, {"config", Json::object()}}, false,
         false, "wss://"},
        {Json{{"host", "h"}, {"port", "1"}, {"config", Json::object()}}, false, false, "ws://"},
    };
    for (const auto& c : cases) {
        debugLog = c.overlayAtStart;
        Build();
        Connect(c.reply);
        EXPECT_EQ(scene->link().isDebugLog(), c.logging) << c.reply.dump();
        EXPECT_EQ(scene->logOverlayShown(), c.logging) << c.reply.dump();
        EXPECT_EQ(socket.address.rfind(c.scheme, 0), 0u) << socket.address;
        scene.reset();
        Step(0.05);
    }
}

TEST_F(SessionScenario, NoInternetMeansNoFetchNoHeartbeatAndItsOwnText) {
    Build();
    // Build has just installed the standing answer, so it is removed afterwards and before the
    // first frame, when no check has run yet.
    http.standing.erase(kPingUrl);
    device.reachable = false;
    Step(0.1);
    EXPECT_FALSE(scene->gs().state().internetAvail);
    http.Answer(kPingUrl, FakeHttp::Refused());
    Step(2);
    EXPECT_EQ(std::count(http.requests.begin(), http.requests.end(), kConfigUrl), 0);
    // The network comes back: the probe succeeds, the configuration is fetched and connected.
    device.reachable = true;
    http.standing[kPingUrl] = FakeHttp::Ok("ok");
    // Checks sent while offline are still waiting. The loop answers them until none is left, so
    // that no old request keeps the client offline.
    while (http.Answer(kPingUrl, FakeHttp::Ok("ok"))) {
    }
    Step(1.2);
    Connect();
    ASSERT_TRUE(scene->link().isSocketConnected());
    // Losing it again stops the heartbeat without counting misses.
    http.standing.erase(kPingUrl);
    device.reachable = false;
    Step(3.5);
    while (http.Answer(kPingUrl, FakeHttp::Refused())) {
    }
    Step(0.1);
    ASSERT_FALSE(scene->gs().state().internetAvail);
    // The count is taken only once the client knows it is offline; heartbeats sent before that are
    // legitimate.
    const auto heartbeats = socket.Count("hb");
    Step(10);
    EXPECT_EQ(socket.Count("hb"), heartbeats);
    // Without beats there are no misses, so 10 s of silence do not make the client close a socket
    // that may still be good.
    EXPECT_EQ(socket.closes, 0);
    socket.ServerCloses();
    Step(1.0);
    EXPECT_EQ(scene->preloader().text().rfind("Connecting to internet", 0), 0u);
}

// The rows fit two limits, both inclusive: r up to chance gives an ad, and with iOnly set, r up to
// half the chance gives InterstitialOnly. With chance 30, r = 15 is still InterstitialOnly, 16 and
// 30 give Interstitial and 31 gives None. Without the ad flag the answer is None whatever the
// numbers.
TEST(AdChance, Table) {
    struct Case {
        std::int32_t chance, r;
        bool ad, iOnly;
        AdChoice expected;
    };
    const Case cases[] = {
        {0, 0, true, false, AdChoice::Interstitial},
        {0, 0, true, true, AdChoice::InterstitialOnly},
        {0, 1, true, true, AdChoice::None},
        {30, 15, true, true, AdChoice::InterstitialOnly},
        {30, 16, true, true, AdChoice::Interstitial},
        {30, 30, true, false, AdChoice::Interstitial},
        {30, 31, true, true, AdChoice::None},
        {100, 0, false, true, AdChoice::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseAd(c.chance, c.r, c.ad, c.iOnly), c.expected) << c.chance << " " << c.r;
    }
}

TEST_F(SessionScenario, TableIndicatorShowsSpinnerLateAndHidesOnAnyMessage) {
    Build();
    Step(0.1);
    EXPECT_TRUE(scene->playPreloader().isOn());  // until the first server message
    Connect();
    Push({{"en", "TL"}, {"status", "success"}, {"data", Json::array()}});
    EXPECT_FALSE(scene->playPreloader().isOn());
    scene->playPreloader().Play(10);
    // The spinner is still hidden at 1.9 s and visible at 2.1 s, so a quick answer from the server
    // never makes it flash up.
    Step(1.9);
    EXPECT_FALSE(scene->playPreloader().spinnerShown());
    Step(0.2);
    EXPECT_TRUE(scene->playPreloader().spinnerShown());
    // The code is one the client has no special handling for in these tests, which shows that the
    // arrival of a message is what hides the indicator.
    Push({{"en", "anything"}, {"status", "success"}});
    EXPECT_FALSE(scene->playPreloader().isOn());
    EXPECT_FALSE(scene->playPreloader().spinnerShown());
}

// The flag changes only the shape. With all three aspects at 1, the selection stays square, and an
// oval in a square is a circle.
TEST(CropSettingsTest, SquareSelectionOvalOnlyForCircles) {
    struct Case {
        bool isCircle;
        CropSettings::Shape shape;
    };
    for (const Case& c :
         {Case{true, CropSettings::Shape::Oval}, Case{false, CropSettings::Shape::Rectangle}}) {
        SCOPED_TRACE(c.isCircle);
        const CropSettings s = GS::getCropSettings(c.isCircle);
        EXPECT_EQ(s.shape, c.shape);
        EXPECT_TRUE(s.autoZoom);
        EXPECT_EQ(s.selectionAspect, 1.0f);
        EXPECT_EQ(s.minAspect, 1.0f);
        EXPECT_EQ(s.maxAspect, 1.0f);
        EXPECT_EQ(s.background, (CropSettings::Colour{0, 0, 0, 0}));
        EXPECT_TRUE(s.resultReadable);
    }
}

TEST(DevIdentityTest, SameAddressSameIdentity) {
    // The spaces and capitals differ from the next line's address, and so does the name, yet the
    // ids must match: only the provider and the cleaned address count.
    const DevIdentity a = MakeDevIdentity("Google", "A", " Mia@X.org ");
    const DevIdentity b = MakeDevIdentity("Google", "Other", "mia@x.org");
    EXPECT_EQ(a.id, b.id);
    EXPECT_NE(a.id, MakeDevIdentity("Facebook", "A", "mia@x.org").id);
    EXPECT_EQ(a.picture, b.picture);
    // The picture is a number written as text, and it must stay below 12.
    EXPECT_LT(std::stoi(a.picture), 12);
}

}  // namespace
}  // namespace corvanta
