/*
 * Drives the dashboard through the drawn lobby scene on a virtual clock and checks texts, node
 * visibility, notices and the requests left on the fake socket. A test builds the scene, signs in,
 * then feeds it server messages with Push, taps node paths or calls the dashboard directly; time
 * moves when Step runs, which Push and Tap also do. Screens that live elsewhere come in as
 * LaterScreens hooks, which have to be filled before Build. Session state that the first opening
 * should see must be set after Build, which creates the session, and before SignIn, which brings
 * up the dashboard.
 */
#include <cmath>

#include "client/lobby/popups/level_up.hpp"
#include "client/lobby/private_tables/private_table.hpp"
#include "client/lobby/tests/lobby_scene.hpp"
#include "client/lobby/texts/lobby_texts.hpp"
#include "client/overlays/alert_ui.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DashboardScenario : public DrawnLobby {};

// The expected texts come from the default profile in SignIn: Guest 42, 1200 chips, level 3. That
// profile carries no friendRequestCount, so the badge has to stay hidden.
TEST_F(DashboardScenario, LoginOpensDashboardWithPlayerDataAndLevelBar) {
    Build();
    SignIn();
    EXPECT_TRUE(dashboard().isShown());
    EXPECT_EQ(state().currentState, UIState::Dashboard);
    EXPECT_EQ(prefs.IntOr(prefkey::kAgree, 0), 1);
    EXPECT_FALSE(session().preloader().isPreloaderOn());
    EXPECT_EQ(dashboard().view().userName->text(), "Guest 42");
    EXPECT_EQ(dashboard().view().userChip->text(), "1,200");
    EXPECT_EQ(dashboard().view().lvlTxt->text(), "3");
    EXPECT_FALSE(dashboard().view().friendRequestCountObj->activeSelf());
    Step(1.1);
    EXPECT_NEAR(dashboard().levelFill(), 0.25f, 0.001f);  // 30 of 120 points

    // A balance change redraws the chips.
    Push({{"en", "UC"}, {"status", "success"}, {"data", {{"chips", 2500000}}}});
    // Large amounts are shortened while smaller ones keep their digits: 1200 reads 1,200 above,
    // and 2500000 reads 2.5M here.
    EXPECT_EQ(dashboard().view().userChip->text(), "2.5M");
    // Any other screen hides the dashboard, which stays alive.
    session().gs().OpenScreenUI("Play");
    EXPECT_FALSE(dashboard().isShown());
    EXPECT_TRUE(DashboardUI::Inst());
}

TEST_F(DashboardScenario, LevelThatNeedsNoPointsShowsAnEmptyBar) {
    Build();
    // With a total of 0 the usual points-over-total share has no value, so 10 of 0 must give
    // exactly an empty bar. The same login brings two friend requests, which turns the badge on.
    SignIn({{"ulp", 10}, {"tlp", 0}, {"friendRequestCount", 2}});
    Step(1.1);
    EXPECT_EQ(dashboard().levelFill(), 0.f);
    EXPECT_TRUE(dashboard().view().friendRequestCountObj->activeSelf());
    EXPECT_EQ(dashboard().view().friendRequestCount->text(), "2");
}

TEST_F(DashboardScenario, SlotsFollowTheServerListWithLevelLocks) {
    Build();
    SignIn();
    EXPECT_TRUE(dashboard().slots().empty());  // no built-in list
    Push({{"en", "TL"}, {"status", "success"}, {"data", ThreeTables()}});
    const auto& slots = dashboard().slots();
    ASSERT_EQ(slots.size(), 3u);
    const char* boots[] = {"100", "500", "5,000"};
    const char* points[] = {"Quick", "100 Points", "200 Points"};
    // The default login is level 3 and the tables open at levels 1, 5 and 10, so the first is open
    // and the other two are locked.
    const bool locked[] = {false, true, true};
    const char* unlock[] = {"Level 1", "Level 5", "Level 10"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(slots[i].bv->text(), boots[i]) << i;
        EXPECT_EQ(slots[i].points->text(), points[i]) << i;
        EXPECT_EQ(slots[i].lockMode->activeSelf(), locked[i]) << i;
        EXPECT_EQ(slots[i].unlockLvlModeTxt->text(), unlock[i]) << i;
    }

    // A locked table only says which level opens it.
    ASSERT_TRUE(Tap("Screens/Dashboard/tables/content/table-1"));
    // The wording may be any entry of kLockMessages, so each one is filled in with level 5, the
    // unlock level of table-1, and one match is enough.
    bool known = false;
    for (std::size_t i = 0; i < lobby_text::kLockMessages.size(); ++i) {
        known = known || notice() == lobby_text::LockMessage(i, 5);
    }
    EXPECT_TRUE(known) << notice();
    // Checked apart from the wording, so that a message list without the level in it would still
    // fail.
    EXPECT_NE(notice().find('5'), std::string::npos);
    EXPECT_TRUE(Requests("STAJ").empty());

    // An open one asks to be seated.
    ASSERT_TRUE(Tap("Screens/Dashboard/tables/content/table-0/body/play"));
    const auto joins = Requests("STAJ");
    ASSERT_EQ(joins.size(), 1u);
    // The whole data object is compared, so an extra or missing field fails too. The values are
    // those of the first table in the list: bv 100, target 0 and the text Quick.
    EXPECT_EQ(joins[0]["data"], (Json{{"_ip", 0}, {"bv", 100}, {"target", 0}, {"txt", "Quick"}}));

    // A slot with no list entry sends nothing.
    dashboard().OnPlayOptionClick(7);
    // Index 7 lies past the three listed tables. The count stays at the one request sent by the
    // tap above.
    EXPECT_EQ(Requests("STAJ").size(), 1u);

    // Levelling up past a lock opens it at the next list.
    state().myProfile.lvc = 5;
    // The level was changed straight in the state, so the locks stay as they were until the list
    // is laid out again. Reaching the unlock level is enough: 5 opens the table of level 5, while
    // the one of level 10 stays shut.
    dashboard().setClassicTableLists();
    EXPECT_FALSE(slots[1].lockMode->activeSelf());
    EXPECT_TRUE(slots[2].lockMode->activeSelf());
}

TEST_F(DashboardScenario, AsManySlotsAsTablesScrollingWhenTheyDoNotFit) {
    Build();
    // Level 30 is above the unlock level of every table used here. Tables gives entry i the level
    // 1 + 2 * i, at most 23 for twelve tables, so a lock can't swallow the last tap.
    SignIn({{"lvc", 30}});
    Push({{"en", "TL"}, {"status", "success"}, {"data", Tables(6)}});
    const engine::Node& viewport = *dashboard().view().tableViewport;
    const engine::Node& content = *dashboard().view().tableContent;
    ASSERT_EQ(dashboard().slots().size(), 6u);
    // Content as wide as its viewport leaves nothing to scroll, which is why both page arrows must
    // be off after the next frames.
    EXPECT_EQ(content.size().x, viewport.size().x);  // six fit side by side
    Step(0.05);
    EXPECT_FALSE(dashboard().view().pageLeft->activeSelf());
    EXPECT_FALSE(dashboard().view().pageRight->activeSelf());

    Push({{"en", "TL"}, {"status", "success"}, {"data", Tables(12)}});
    ASSERT_EQ(dashboard().slots().size(), 12u);
    // With twelve tables the viewport stops growing at its limit and the content runs on beyond
    // it. The view starts at the left end, so just the right arrow shows.
    EXPECT_EQ(viewport.size().x, DashboardUI::kSlotsMaxWidth);
    EXPECT_FALSE(dashboard().view().pageLeft->activeSelf());
    ASSERT_TRUE(dashboard().view().pageRight->activeSelf());
    ASSERT_TRUE(Tap("Screens/Dashboard/pageRight"));  // one page on: the seventh slot in view
    EXPECT_TRUE(dashboard().view().pageLeft->activeSelf());
    // A slot counts as in view when its centre falls inside the 1280 pixels of screen width.
    // Screen coordinates are needed because the slot's own position doesn't tell how far the
    // content has been scrolled.
    const engine::gfx::Point seventh =
        engine::gfx::HeadlessScene::CentreOf(*dashboard().slots()[6].root);
    EXPECT_GT(seventh.x, 0);
    EXPECT_LT(seventh.x, 1280);
    EXPECT_GT(content.size().x, viewport.size().x);
    // Position 1 is the right end of the scroll range, so the twelfth slot must now be on the
    // screen and the right arrow must go off.
    dashboard().view().tableScroll->SetHorizontalNormalizedPosition(1);
    Step(0.1);
    const engine::gfx::Point last =
        engine::gfx::HeadlessScene::CentreOf(*dashboard().slots().back().root);
    EXPECT_GT(last.x, 0);
    EXPECT_LT(last.x, 1280);
    Step(0.05);
    EXPECT_TRUE(dashboard().view().pageLeft->activeSelf());
    EXPECT_FALSE(dashboard().view().pageRight->activeSelf());  // nothing more to the right
    ASSERT_TRUE(Tap("Screens/Dashboard/tables/content/table-11"));
    ASSERT_EQ(Requests("STAJ").size(), 1u);
    // Tables gives entry i a bv of 100 * (i + 1) * (i + 1), so table-11 asks for 100 * 12 * 12 =
    // 14400. This shows that the tapped slot still matches its own list entry after scrolling.
    EXPECT_EQ(Requests("STAJ")[0]["data"]["bv"], 14400);

    Push({{"en", "TL"}, {"status", "success"}, {"data", ThreeTables()}});
    Step(0.05);
    EXPECT_EQ(dashboard().slots().size(), 3u);
    // Going from twelve tables to three must also take the surplus nodes out of the content; a
    // shorter slot list alone would leave old tables on the screen.
    EXPECT_EQ(dashboard().view().tableContent->childCount(), 3u);
}

// One login asks for all three at once, and each opening of the dashboard may show just the first
// one still due. The hooks count their calls, so a screen shown too early or twice is noticed.
TEST_F(DashboardScenario, OpeningShowsLevelUpBeforeDailyBonusBeforeTutorial) {
    int dailyBonuses = 0, tutorials = 0;
    LaterScreens later;
    later.dailyBonus = [&](engine::Node&) { ++dailyBonuses; };
    // Reports the bonus screen as closed, since the counting hook above opens nothing that could
    // stand in the way of the tutorial.
    later.dailyBonusOpen = [] { return false; };
    later.tutorial = [&] { ++tutorials; };
    Build(later);
    state().levelUPChip = 500;
    SignIn({{"lvc", 4}, {"bonus", {{"total_chips", 1000}, {"day", 2}}}, {"isTutorial", 1}});
    ASSERT_TRUE(LevelUP::Inst());
    EXPECT_EQ(dailyBonuses, 0);
    EXPECT_EQ(tutorials, 0);

    // Closing the pop-up doesn't bring up the next one by itself; the dashboard has to be opened
    // again for the daily bonus to get its turn.
    LevelUP::Inst()->onOptionClick("close");
    Step(0.5);
    EXPECT_FALSE(LevelUP::Inst());
    session().gs().OpenScreenUI("Dashboard");
    EXPECT_EQ(dailyBonuses, 1);
    EXPECT_EQ(tutorials, 0);

    // The hook only counts, so the test clears the flag that a collected bonus would leave
    // cleared. While it is set, the tutorial has to wait.
    state().isDailyBonus = false;
    session().gs().OpenScreenUI("Dashboard");
    EXPECT_EQ(tutorials, 1);
    // The flag is dropped once the tutorial has been started, so the next opening leaves the count
    // at 1.
    EXPECT_FALSE(state().myProfile.isTutorial);
    session().gs().OpenScreenUI("Dashboard");
    EXPECT_EQ(tutorials, 1);
}

// No hooks are given to Build here, so the dashboard falls back to a notice for the screen that is
// due. The flags are set by hand to pick which one that is.
TEST_F(DashboardScenario, PopupsOfScreensNotBuiltYetSaySo) {
    Build();
    SignIn();
    state().isDailyBonus = true;
    session().gs().OpenScreenUI("Dashboard");
    EXPECT_EQ(notice(), "The daily bonus screen is not built yet.");
    state().isDailyBonus = false;
    state().myProfile.isTutorial = true;
    session().gs().OpenScreenUI("Dashboard");
    EXPECT_EQ(notice(), "The tutorial is not built yet.");
}

TEST_F(DashboardScenario, EveryButtonDoesSomething) {
    Build();
    SignIn();
    // Each case expects either a request or a notice. An empty string means none, and the loop
    // then checks that nothing was sent or shown.
    struct Case {
        const char* path;
        const char* request;  // sent, or empty
        const char* notice;   // shown, or empty
    };
    const Case cases[] = {
        {"Screens/Dashboard/ButtonBar/profile", "MP", ""},
        {"Screens/Dashboard/ButtonBar/buddies", "BL", ""},
        {"Screens/Dashboard/ButtonBar/leaderboard", "TodayTop3", ""},
        {"Screens/Dashboard/ButtonBar/chat", "", "The private chat screen is not built yet."},
        {"Screens/Dashboard/ButtonBar/freechips", "", "The free chips screen is not built yet."},
        {"Screens/Dashboard/PlayerBar/chipsPill/freechips", "",
         "The free chips screen is not built yet."},
        {"Screens/Dashboard/ButtonBar/rules", "", "The rules page screen is not built yet."},
        {"Screens/Dashboard/ButtonBar/moregames", "", "The more games screen is not built yet."},
        {"Screens/Dashboard/PlayerBar/rate", "", "The rating screen is not built yet."},
        {"Screens/Dashboard/PlayerBar/setting", "", "The settings screen is not built yet."},
    };
    for (const Case& c : cases) {
        const std::size_t sent = socket.Requests().size();
        // Empties the notice so that the text left by the previous case can't pass for this one's.
        session().notice().ALERT_("", 0);
        ASSERT_TRUE(Tap(c.path)) << c.path;
        // Tests the first character, which is the terminating zero for an empty string.
        if (*c.request) {
            ASSERT_EQ(socket.Requests().size(), sent + 1) << c.path;
            EXPECT_EQ(socket.Requests().back()["en"], c.request);
            EXPECT_TRUE(session().preloader().isPreloaderOn()) << c.path;
        } else {
            EXPECT_EQ(socket.Requests().size(), sent) << c.path;
        }
        EXPECT_EQ(notice(), c.notice) << c.path;
        // Turned off again so that the preloader check of the next request can't pass on this
        // one's.
        session().preloader().DisablePreloader();
    }
    // The profile button asks for the player's own record, using the _id from the login, while the
    // buddies request needs no data.
    EXPECT_EQ(Requests("MP")[0]["data"], (Json{{"uid", "u1"}}));
    EXPECT_EQ(Requests("BL")[0]["data"], Json::object());

    // The answers open screens that other parts build; until then they say so.
    Push({{"en", "BL"}, {"status", "success"}, {"data", Json::array()}});
    EXPECT_EQ(notice(), "The friends screen is not built yet.");
    Push({{"en", "TodayTop3"}, {"status", "success"}, {"data", Json::object()}});
    EXPECT_EQ(notice(), "The leaderboard screen is not built yet.");
    Push({{"en", "MP"}, {"status", "success"}, {"data", {{"_id", "u1"}}}});
    EXPECT_EQ(notice(), "The profile screen is not built yet.");

    // This node differs from moregames in the table above: it goes straight to the address given
    // in the lobby settings instead of showing a notice.
    ASSERT_TRUE(Tap("Screens/Dashboard/ButtonBar/moreGame"));
    ASSERT_FALSE(platform.requestedAddresses.empty());
    EXPECT_EQ(platform.requestedAddresses.back(), "https://store.example/dev?id=Corvanta");

    ASSERT_TRUE(Tap("Screens/Dashboard/PlayerBar/share"));
    ASSERT_EQ(platform.shares.size(), 1u);
    const engine::ShareRequest& share = platform.shares.back();
    EXPECT_EQ(share.subject, "Corvanta1.0");
    // The text is joined from the invitation in the lobby settings, a tab and line break, and the
    // store details address with the package id added. A change to any of these in the fixture
    // changes this string.
    EXPECT_EQ(
        share.text,
        "Come and play rummy with me!\t\nhttps://store.example/details?id=com.corvanta.rummy");
    EXPECT_EQ(share.attachmentName, "Image.png");
    EXPECT_EQ(share.attachment, session().gs().GameIconPath());
}

TEST_F(DashboardScenario, BonusAnswerBurstsChipsAndNamesTheBonusWhenGiven) {
    Build();
    SignIn();
    Push({{"en", "collectBonus"}, {"status", "success"}, {"data", Json::object()}});
    EXPECT_GT(dashboard().view().chipsBlast->alive(), 0u);
    // An answer without a bonus amount still bursts the chips but must not name a sum, so the
    // notice stays empty.
    EXPECT_EQ(notice(), "");
    Push({{"en", "collectBonus"}, {"status", "success"}, {"data", {{"bonus", 250}}}});
    EXPECT_EQ(notice(), "250 bonus coins added to your account.");
}

TEST_F(DashboardScenario, WaitingSendersPollUntilConnectedThenSendOnce) {
    Build();
    SignIn();
    // Starts a delayed sender, not an immediate request. It is still silent after about 0.4
    // seconds and has sent once by about 0.6.
    dashboard().UpdateUserChips();
    Step(0.4);
    EXPECT_TRUE(Requests("collectBonus").empty());  // half a second first
    Step(0.2);
    ASSERT_EQ(Requests("collectBonus").size(), 1u);
    const auto bonus = Requests("collectBonus")[0]["data"]["bonus"].get<double>();
    // The amount is picked from the table, so the test accepts any entry and fails on a value
    // outside it.
    EXPECT_NE(std::find(DashboardUI::kBonusTable.begin(), DashboardUI::kBonusTable.end(),
                        static_cast<std::int32_t>(bonus)),
              DashboardUI::kBonusTable.end());

    socket.ServerCloses();
    Step(0.1);
    ASSERT_FALSE(session().link().isSocketConnected());
    // All three senders start while the link is down. They must keep waiting instead of dropping
    // the request or handing it to a closed socket.
    dashboard().UpdateUserChips();
    dashboard().earnRewardedforDailyWheelCoins();
    dashboard().sendFriendRequest("u9");
    Step(6);  // no giving up, nothing sent
    EXPECT_EQ(Requests("collectBonus").size(), 1u);
    EXPECT_TRUE(Requests("dailyBonusEarnRewards").empty());
    EXPECT_TRUE(Requests("InviteFromLeaderboard").empty());

    socket.ServerOpens();
    // Reconnecting takes some frames, so the loop stops as soon as the link is up, or after 60
    // frames, which is two seconds of virtual time.
    for (int frame = 0; frame < 60 && !session().link().isSocketConnected(); ++frame) Step(kFrame);
    ASSERT_TRUE(session().link().isSocketConnected());
    Step(0.15);  // the next poll finds the link up
    // One request from the first call and one from the call made offline.
    EXPECT_EQ(Requests("collectBonus").size(), 2u);
    ASSERT_EQ(Requests("dailyBonusEarnRewards").size(), 1u);
    EXPECT_EQ(Requests("dailyBonusEarnRewards")[0]["data"], Json::object());
    ASSERT_EQ(Requests("InviteFromLeaderboard").size(), 1u);
    EXPECT_EQ(Requests("InviteFromLeaderboard")[0]["data"], (Json{{"uid", "u9"}}));
    EXPECT_EQ(notice(), lobby_text::kFriendRequestSent);
    // Two more seconds without a change in the counts show that each sender stops after its one
    // request.
    Step(2);
    EXPECT_EQ(Requests("collectBonus").size(), 2u);
    EXPECT_EQ(Requests("dailyBonusEarnRewards").size(), 1u);
    EXPECT_EQ(Requests("InviteFromLeaderboard").size(), 1u);
}

TEST_F(DashboardScenario, IdleParticlesAndAdvertTouchAreasOnlyOnTheBareDashboard) {
    NativeAdvert advert{nullptr, nullptr, "Corvanta Games", "Try our solitaire", "Install", {}};
    std::vector<std::string> registered;
    // Collects the assets handed over for touch, so the test can tell that five parts of the
    // advert were registered.
    advert.registerView = [&](const std::string& asset, engine::Node&) {
        registered.push_back(asset);
    };
    LaterScreens later;
    later.nativeAdvert = [&advert] { return &advert; };
    Build(later);
    // The advert needs both the hook that supplies it and this switch in the server's
    // configuration.
    SignIn({}, {{"nativeAds", true}});
    Step(0.1);
    const DashboardView& view = dashboard().view();
    ASSERT_TRUE(view.adPanel->activeSelf());
    EXPECT_EQ(registered.size(), 5u);
    EXPECT_EQ(view.adPanel->child(3).GetComponent<engine::gfx::Text>()->text(),
              "Try our solitaire");
    // The row's buttons make room: nothing of theirs lies under the advert.
    const float advertLeft = view.adPanel->localPosition().x - view.adPanel->size().x / 2;
    for (const engine::Node* button : view.besideAdPanel) {
        EXPECT_LT(button->localPosition().x + button->size().x / 2, advertLeft) << button->name();
    }
    const auto* cta = view.nativeBoxes[0]->GetComponent<engine::gfx::Button>();
    EXPECT_TRUE(view.getChipParticles->activeSelf());
    EXPECT_TRUE(cta->interactable());

    // Index -1 stands for no table in the list but opens the chooser. While that covers the
    // dashboard, the particles rest and the advert's button must not take touches.
    dashboard().OnPlayOptionClick(-1);  // the private-table chooser
    Step(0.1);
    EXPECT_TRUE(dashboard().isPopupOpen());
    EXPECT_FALSE(view.getChipParticles->activeSelf());
    EXPECT_FALSE(cta->interactable());
    ASSERT_TRUE(Tap("Screens/Dashboard/PrivateTable/popup/panel/close"));
    Step(0.5);
    EXPECT_FALSE(dashboard().isPopupOpen());
    EXPECT_TRUE(view.getChipParticles->activeSelf());
    EXPECT_TRUE(cta->interactable());

    // An alert belongs to the session and not to the dashboard's pop-ups, yet it has to block the
    // advert in the same way until it has closed.
    session().alert().InitAlert("Server says hello");
    Step(0.5);
    EXPECT_FALSE(cta->interactable());
    session().alert().AlertClose();
    Step(0.6);
    EXPECT_TRUE(cta->interactable());
}

}  // namespace
}  // namespace corvanta
