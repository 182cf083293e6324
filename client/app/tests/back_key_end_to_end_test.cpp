// The back key against the real development server with every screen the app assembles: it
// closes only the topmost pop-up shown, as that pop-up's own close button does, and with none
// shown it is raised.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/social_assembly.hpp"
#include "client/app/tests/e2e_clients.hpp"
#include "client/lobby/private_tables/private_table.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/free_chips/free_chips.hpp"
#include "client/services/pages/feedback_ui.hpp"
#include "client/services/settings/setting_ui.hpp"
#include "client/social/chat/chat_ui.hpp"
#include "client/social/chat/emoji_chat_ui.hpp"
#include "client/social/friends/friends_ui.hpp"
#include "client/social/gift/gift_screen.hpp"
#include "client/social/invite/invite_ui.hpp"
#include "client/social/private_chat/private_chat.hpp"
#include "client/social/profile/avatar_ui.hpp"
#include "client/social/profile/profile_ui.hpp"
#include "client/social/rank/rank_ui.hpp"
#include "client/social/scene/social_screens.hpp"
#include "client/table/scene/table_scene.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "engine/core/engine.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// The app's parts: the platform screens, the table, the social screens over the dashboard and
// the profile.
struct AppClient : e2e::Client {
    AppClient(engine::Engine& engine, engine::gfx::Graphics& graphics, int port,
              const fs::path& data)
        : e2e::Client(engine, graphics, port, data, "back-device", true) {}
};

class BackKeyEndToEnd : public e2e::EndToEnd {
  protected:
    void SetUp() override {
        // The process id keeps the data of test runs going on at the same time apart; TearDown
        // removes the whole directory, so no saved data carries over to the next test.
        data = fs::temp_directory_path() / ("corvanta-back-" + std::to_string(::getpid()));
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path data;
};

// One pop-up: how the player opens it and whether it still shows.
struct Popup {
    // `open` may rely on the pop-up below it in the stack: the picture choice, for one, uses
    // ProfileUI::Inst() without a null check, so the profile must already be open.
    const char* name;
    std::function<void(AppClient&)> open;
    std::function<bool(AppClient&)> shown;
};

// Counts a screen as shown for as long as its instance exists. It suits pop-ups that are destroyed
// on closing, not the settings or the alert, which are asked for their visibility instead.
template <class Screen>
bool Alive() {
    return Screen::Inst() != nullptr;
}

// Clears the start-up forms, then runs each case: opens its pop-ups bottom first, presses back
// once for each from the top down, and presses once more with none left. One client serves all the
// cases, so a case has to leave every pop-up closed or the next would start on top of it.
TEST_F(BackKeyEndToEnd, EachPressClosesTheTopmostPopupAsItsCloseButtonDoes) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    AppClient app(engine, graphics, server.port(), data);
    ASSERT_TRUE(RunUntil([&] { return app.dashboard().isShown(); }, std::chrono::seconds(20)));
    // Counts the presses that no pop-up took.
    int raised = 0;
    graphics.input().backPressed.Subscribe([&raised] { ++raised; });
    // The first start's consent form and a new account's daily bonus have no close: the key
    // puts neither away, skips no prize and reaches nothing under them.
    ASSERT_TRUE(RunUntil([] { return DailyBonusUI::Inst() != nullptr; }, std::chrono::seconds(5)));
    ASSERT_TRUE(RunUntil([] { return ConsentFormUI::Inst() != nullptr; }, std::chrono::seconds(5)));
    graphics.input().Back();
    // A RunUntil whose condition already holds serves as one short wait. Thirty of them give a
    // wrongful closing time to happen before the check below.
    for (int i = 0; i < 30; ++i) RunUntil([] { return true; });
    ASSERT_TRUE(ConsentFormUI::Inst());
    // The consent form is answered first so that the next press is tested against the daily bonus
    // alone.
    ConsentFormUI::Inst()->Answer(true);
    for (int i = 0; i < 40; ++i) RunUntil([] { return true; });
    graphics.input().Back();
    for (int i = 0; i < 30; ++i) RunUntil([] { return true; });
    ASSERT_TRUE(DailyBonusUI::Inst());
    EXPECT_EQ(raised, 0);
    // The key cannot close the bonus, so it is destroyed directly; left in place, it would take
    // the presses meant for the pop-ups below.
    engine::Destroy(DailyBonusUI::Inst()->node());
    for (int i = 0; i < 2; ++i) RunUntil([] { return true; });

    const auto dashboardButton = [](const char* key) {
        // Captures the pointer by value; it points to a string literal, so it stays valid for as
        // long as the Popup is used.
        return [key](AppClient& a) { a.dashboard().OnDashboardBtnClick(key); };
    };
    const Popup friends{"friends", dashboardButton("buddies"),
                        [](AppClient&) { return Alive<FriendsUI>(); }};
    const Popup chatFromFriends{
        "private chat over friends",
        [](AppClient& a) { a.social->OpenPrivateChat(FriendsUI::Inst()->node()); },
        [](AppClient&) { return Alive<PrivateChat>(); }};
    const Popup privateChat{"private chat", dashboardButton("chat"),
                            [](AppClient&) { return Alive<PrivateChat>(); }};
    const Popup leaderboard{"leaderboard", dashboardButton("leaderboard"),
                            [](AppClient&) { return Alive<RankUI>(); }};
    const Popup profile{"profile", dashboardButton("profile"),
                        [](AppClient&) { return Alive<ProfileUI>(); }};
    // The picture choice is a state of the profile screen, not a screen of its own, so it shows
    // only while the profile exists and reports it open. The null check covers the profile having
    // gone.
    const Popup pictureChoice{
        "profile picture choice", [](AppClient&) { ProfileUI::Inst()->onUIClick("updatepicture"); },
        [](AppClient&) { return ProfileUI::Inst() && ProfileUI::Inst()->uploadOpen(); }};
    const Popup avatars{"avatars",
                        [](AppClient&) { ProfileUI::Inst()->OnProfileOptionBtnClick("avatar"); },
                        [](AppClient&) { return Alive<AvatarUI>(); }};
    // Judged by its opacity, because the settings screen is reached through the client's parts
    // whether it shows or not.
    const Popup settings{"settings", dashboardButton("setting"),
                         [](AppClient& a) { return a.parts->settings().alpha() > 0; }};
    const Popup support{"support",
                        [](AppClient& a) { a.parts->settings().OnSettingBtnClick("chat"); },
                        [](AppClient&) { return Alive<FeedbackUI>(); }};
    const Popup freeChips{"free chips", dashboardButton("freechips"),
                          [](AppClient&) { return Alive<FreeChips>(); }};
    const Popup privateTables{
        "private tables", [](AppClient& a) { a.dashboard().OnPlayOptionClick(-1); },
        [](AppClient& a) {
            // The chooser can still be in the tree while it closes, so one that is closing already
            // counts as not shown.
            auto* chooser = a.dashboard().node().GetComponentInChildren<PrivateTable>();
            return chooser && !chooser->closing();
        }};
    const Popup tableChat{"table chat",
                          [](AppClient& a) { a.social->OpenChat(a.dashboard().node()); },
                          [](AppClient&) { return Alive<ChatUI>(); }};
    const Popup emoji{"emoji", [](AppClient& a) { a.social->OpenEmoji(a.dashboard().node()); },
                      [](AppClient&) { return Alive<EmojiChatUI>(); }};
    const Popup gift{"gift", [](AppClient& a) { a.social->OpenGift(a.dashboard().node(), 0, 1); },
                     [](AppClient&) { return Alive<GiftScreen>(); }};
    const Popup invite{"invite",
                       [](AppClient& a) { a.social->OpenInvite(a.dashboard().node(), {}); },
                       [](AppClient&) { return Alive<InviteUI>(); }};
    const Popup alert{"alert", [](AppClient& a) { a.scene.alert().InitAlert("Table is full."); },
                      [](AppClient& a) { return a.scene.alert().isShown(); }};
    // Shares the alert screen and its visibility test with the alert above, so the two could not
    // be told apart in one stack.
    const Popup leaveConfirmation{"leave confirmation",
                                  [](AppClient& a) { a.scene.alert().InitTableExitAlert(); },
                                  [](AppClient& a) { return a.scene.alert().isShown(); }};

    struct Case {
        const char* name;
        std::vector<Popup> stack;  // opened bottom first; each press closes the top one
    };
    const Case cases[] = {
        {"friends", {friends}},
        {"private chat opened from friends", {friends, chatFromFriends}},
        {"private chat", {privateChat}},
        {"leaderboard", {leaderboard}},
        {"profile, its picture choice and the avatars", {profile, pictureChoice, avatars}},
        {"support opened from the settings", {settings, support}},
        {"free chips", {freeChips}},
        {"private tables", {privateTables}},
        {"table chat", {tableChat}},
        {"emoji", {emoji}},
        {"gift", {gift}},
        {"invite", {invite}},
        {"an alert over the friends", {friends, alert}},
        {"the leave confirmation", {leaveConfirmation}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Popup& popup : c.stack) {
            SCOPED_TRACE(popup.name);
            popup.open(app);
            ASSERT_TRUE(RunUntil([&] { return popup.shown(app); }, std::chrono::seconds(10)));
            for (int i = 0; i < 45; ++i) RunUntil([] { return true; });  // fully open
        }
        std::string picture = std::string("back-key-") + c.name;
        // Spaces and commas each become a dash, so the profile case gives
        // "back-key-profile--its-picture-choice-and-the-avatars".
        std::replace_if(
            picture.begin(), picture.end(), [](char ch) { return ch == ' ' || ch == ','; }, '-');
        const bool stacked = c.stack.size() > 1;
        if (stacked) {
            ASSERT_TRUE(testing::Shoot(graphics, picture));
        }
        // Walks from the last opened to the first. With profile, picture choice and avatars, the
        // first press must close the avatars and leave the other two, the second closes the
        // picture choice, and the third the profile.
        for (auto top = c.stack.rbegin(); top != c.stack.rend(); ++top) {
            SCOPED_TRACE(top->name);
            graphics.input().Back();
            ASSERT_TRUE(RunUntil([&] { return !top->shown(app); }, std::chrono::seconds(10)));
            // On a reverse iterator std::next moves towards the bottom of the stack, so this
            // visits just the pop-ups under the closed one. EXPECT lets each one that wrongly
            // closed be reported.
            for (auto under = std::next(top); under != c.stack.rend(); ++under)
                EXPECT_TRUE(under->shown(app)) << under->name << " closed with it";
            for (int i = 0; i < 45; ++i) RunUntil([] { return true; });  // its closing ends
            // A closing's advert chance would take the next press, as it should.
            if (auto advert = HouseAdvertUI::Inst()) advert->Close();
            for (int i = 0; i < 30; ++i) RunUntil([] { return true; });
            // Taken after the first press only, to pair with the picture of the full stack taken
            // before it.
            if (stacked && top == c.stack.rbegin()) {
                ASSERT_TRUE(testing::Shoot(graphics, picture + "-after-one-press"));
            }
        }
        EXPECT_EQ(raised, 0) << "a pop-up took every press";

        graphics.input().Back();
        // Checked straight after Back() with no wait between, so the event has to be raised within
        // the call itself.
        EXPECT_EQ(raised, 1) << "with none shown the key is raised";
        // Back to zero, or the next case's check that its pop-ups took every press would fail.
        raised = 0;
    }
}

}  // namespace
}  // namespace corvanta
