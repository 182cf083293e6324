// The analytics and push stand-in on the virtual clock, writing into a scratch data folder.
#include "client/services/analytics/firebase_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "client/model/state/preference_keys.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Collects the file line by line without keeping the newlines. A file that cannot be opened gives
// an empty vector, so callers assert the size before they index into it.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Fixture around one manager whose surroundings are plain members. The context hands it lambdas
// that capture the fixture, so a test may change now, connected or token after Build and the next
// call through the lambda sees the new value. Requests and dialogs are only collected in vectors,
// for the checks to compare.
class FirebaseScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("firebase-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder name comes from the test name, which is the same on each run, so files from
        // an earlier run that stopped early must go before the test counts anything.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        manager.reset();
        fs::remove_all(folder);
    }
    // Kept apart from SetUp because some tests must set connected, token or a stored preference
    // before the component exists. Passing false plays a device on which the services'
    // dependencies are missing.
    void Build(bool available = true) {
        FirebaseSettings settings;
        settings.dataFolder = folder;
        settings.deviceId = "device-1";
        settings.dependenciesAvailable = available;
        // The day counts in EventsAreJsonLinesOneFilePerDayAndOldDaysGo depend on this value.
        settings.keptEventDays = 3;
        FirebaseContext context{
            state,
            prefs,
            [this] { return now; },
            [this] { return connected; },
            [this](const request::Request& r) { sent.push_back(r); },
            [this](const std::string& title, const std::string& message, const std::string&) {
                dialogs.push_back(title + ": " + message);
            },
            nullptr,
            [this] { return token; }};
        engine::Node& node = engine.root().AddChild("Firebase");
        firebase = &node.AddComponent<FirebaseManager>(settings, context);
        manager = std::make_unique<engine::Handle<engine::Node>>(node);
        // Two frames of 0.05 s, so what the component does at its start has happened before the
        // test body goes on.
        Step(0.1);
    }
    // Moves virtual time in slices of 0.05 s with a frame after each, so timed work sees time pass
    // gradually instead of in one jump. Nothing really waits.
    void Step(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            clock.Advance(0.05);
            engine.Frame();
        }
    }

    // Declared before the engine, which is built from it: members are initialised in declaration
    // order.
    engine::VirtualClock clock;
    engine::Engine engine{clock};
    fs::path folder;
    SessionState state;
    MemoryPreferences prefs;
    // The calendar time is separate from the virtual clock. Step does not move it; a test that
    // needs another day adds to it by hand.
    DateTime now = ParseDateTime("2026-12-24T10:00:00Z");
    bool connected = true;
    std::string token = "dev-token-1";
    std::vector<request::Request> sent;
    std::vector<std::string> dialogs;
    // Null until Build has run.
    FirebaseManager* firebase = nullptr;
    std::unique_ptr<engine::Handle<engine::Node>> manager;
};

TEST_F(FirebaseScenario, EventsAreJsonLinesOneFilePerDayAndOldDaysGo) {
    Build();
    firebase->CustomeEvents("DailyBonus", Json::object());
    firebase->CustomeEvents("FreeChips", Json{{"from", "dashboard"}});
    const auto today = Lines(firebase->EventFile(now));
    ASSERT_EQ(today.size(), 2u);
    // Comparing the whole object also proves that an empty payload leaves out the "data" key.
    EXPECT_EQ(Json::parse(today[0]),
              (Json{{"at", "2026-12-24T10:00:00Z"}, {"event", "DailyBonus"}}));
    // The payload is stored as JSON text inside the line, not as a nested object, hence the
    // escaped quotes.
    EXPECT_EQ(Json::parse(today[1])["data"], "{\"from\":\"dashboard\"}");
    // The date goes from the 24th to the 27th with one event a day. With three days kept, counting
    // the current one, the 25th, 26th and 27th remain and the file of the 24th is gone.
    for (int day = 1; day <= 3; ++day) {
        now += std::chrono::days(1);
        firebase->CustomeEvents("Buddies", nullptr);
    }
    EXPECT_FALSE(fs::exists(firebase->EventFile(now - std::chrono::days(3)))) << "kept three days";
    EXPECT_TRUE(fs::exists(firebase->EventFile(now - std::chrono::days(2))));
    EXPECT_EQ(Lines(firebase->EventFile(now)).size(), 1u);
}

// The fixture is connected and its token function would deliver a token, so the empty results come
// from the missing dependencies alone. Even the events folder is not created.
TEST_F(FirebaseScenario, WithoutTheServicesNothingIsRecordedAndNoTokenIsMade) {
    Build(false);
    firebase->CustomeEvents("DailyBonus", nullptr);
    EXPECT_FALSE(firebase->firebaseInitialized());
    EXPECT_FALSE(fs::exists(firebase->eventsFolder()));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(prefs.Has(prefkey::kFirebaseToken));
}

TEST_F(FirebaseScenario, TheTokenIsKeptAndSentOnlyWhileConnected) {
    connected = false;
    Build();
    // Saving the token does not need a connection; only sending it does.
    EXPECT_EQ(prefs.StringOr(prefkey::kFirebaseToken), "dev-token-1");
    EXPECT_TRUE(sent.empty()) << "no socket yet: the next login reply sends it";
    connected = true;
    firebase->SendFirebaseTokenToServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, "saveFirebaseTokenId");
    EXPECT_EQ(sent[0].data, (Json{{"firebaseTokenId", "dev-token-1"}}));
}

TEST_F(FirebaseScenario, AFailedTokenRequestKeepsTheLastPersistedOne) {
    prefs.SetString(prefkey::kFirebaseToken, "older");
    // An empty token plays the failed request. The older value has to be in the preferences before
    // Build, because the manager is created there.
    token.clear();
    Build();
    EXPECT_EQ(firebase->firebaseTokenId(), "older");
    firebase->SendFirebaseTokenToServer();
    // One request in total means that the start, though connected, sent nothing after the failed
    // token request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data["firebaseTokenId"], "older");
}

TEST_F(FirebaseScenario, PlayRefundedShowsOnTheDashboardButWaitsOnTheSignInScreen) {
    Build();
    // The inner object is dumped to a string first: a push carries its data as JSON text under one
    // key, and the manager parses it a second time.
    const Json refunded{{"notificationData",
                         Json{{"type", "PLAY_REFUNDED"}, {"message", "Your fee is back."}}.dump()}};
    state.currentState = UIState::Login;
    firebase->OnMessageReceived(refunded);
    EXPECT_TRUE(dialogs.empty());
    // On the sign-in screen the message is parked in the session state instead of being shown.
    ASSERT_TRUE(state.notificationData.has_value());
    state.currentState = UIState::Dashboard;
    firebase->OnMessageReceived(refunded);
    EXPECT_EQ(dialogs, std::vector<std::string>{"Alert: Your fee is back."});
    // Once the dialog is shown the parked copy is cleared, so the same message is not left
    // waiting.
    EXPECT_FALSE(state.notificationData.has_value());
}

TEST_F(FirebaseScenario, MessagesWithoutATypedObjectAreIgnored) {
    Build();
    // The entries fail at different depths: no key at all, text that is not JSON, JSON that is an
    // array, and an object that has no type.
    for (const Json& message :
         {Json::object(), Json{{"notificationData", ""}}, Json{{"notificationData", "not json"}},
          Json{{"notificationData", "[1,2]"}}, Json{{"notificationData", "{\"a\":1}"}}}) {
        firebase->OnMessageReceived(message);
        EXPECT_FALSE(state.notificationData.has_value()) << message;
    }
}

TEST_F(FirebaseScenario, ADroppedFileIsDeliveredOnceAndRemoved) {
    Build();
    fs::create_directories(firebase->pushFolder());
    const fs::path file = firebase->pushFolder() / "invite.json";
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before any frame can read it.
    std::ofstream(file) << Json{{"notificationData",
                                 Json{{"type", "PLAY_INVITATION"}, {"tableId", "t1"}}.dump()}}
                               .dump();
    std::ofstream(firebase->pushFolder() / "broken.json") << "{";
    Step(1.2);
    ASSERT_TRUE(state.notificationData.has_value());
    EXPECT_EQ((*state.notificationData)["tableId"], "t1");
    EXPECT_FALSE(fs::exists(file));
    // The unreadable file is removed as well, so it is not tried again, and it does not stop the
    // good one from being delivered.
    EXPECT_FALSE(fs::exists(firebase->pushFolder() / "broken.json"));
}

TEST(ProcessDeepLinkManagerTest, HoldsTheStartAddressOrNone) {
    engine::VirtualClock clock;
    engine::Engine engine{clock};
    auto& started = engine.root().AddChild("a").AddComponent<ProcessDeepLinkManager>(
        std::string("corvanta://table/42"));
    EXPECT_EQ(started.deeplinkURL(), "corvanta://table/42");
    // Without a start address the component reports a fixed marker text.
    auto& plain = engine.root().AddChild("b").AddComponent<ProcessDeepLinkManager>(std::nullopt);
    EXPECT_EQ(plain.deeplinkURL(), "[none]");
}

}  // namespace
}  // namespace corvanta
