// The headless client against a real development server on loopback, encryption on.
#include <cctype>

#include "client/app/tests/e2e_clients.hpp"
#include "client/lobby/private_tables/create_table.hpp"
#include "client/lobby/private_tables/private_table.hpp"
#include "client/model/json/field_readers.hpp"
#include "client/model/text/format_number.hpp"
#include "client/overlays/preloader.hpp"
#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/free_chips/free_chips.hpp"
#include "client/rewards/wheel/spin_wheel.hpp"

namespace corvanta {
namespace {

using e2e::Client;
using e2e::EndToEnd;
using e2e::Json;
using e2e::WireGuest;
namespace fs = std::filesystem;

// The server is stopped and started under a running client, which has to notice the loss, show it,
// and sign in again without any input.
TEST_F(EndToEnd, GuestSignsInAndComesBackAfterServerRestart) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    Client client(engine, graphics, server.port());
    SessionScene& scene = client.scene;

    ASSERT_TRUE(RunUntil([&] { return client.dashboard().isShown(); }, std::chrono::seconds(20)));
    EXPECT_EQ(scene.gs().state().game_session, GameSession::guest);
    EXPECT_FALSE(scene.gs().state().myProfile.id_.empty());
    EXPECT_EQ(client.dashboard().view().userName->text(), scene.gs().state().myProfile.userName);

    server.Stop();
    // Waits until the client has noticed the loss, so that the restart below cannot go by unseen.
    ASSERT_TRUE(
        RunUntil([&] { return scene.preloader().isPreloaderOn(); }, std::chrono::seconds(10)));
    // rfind with position 0 only tries the start of the text, so this is a prefix check.
    EXPECT_EQ(scene.preloader().text().rfind("Connecting to", 0), 0u);

    // Cleared while the server is down, so an id that appears later can only come from a new
    // sign-in and not from the first one.
    scene.gs().state().myProfile.id_.clear();
    server.Start();
    ASSERT_TRUE(RunUntil([&] { return !scene.gs().state().myProfile.id_.empty(); },
                         std::chrono::seconds(30)));
    EXPECT_TRUE(scene.link().isSocketConnected());
    // The preloader may stay up for some frames after the profile is filled, so its end is waited
    // for and not checked at once.
    EXPECT_TRUE(
        RunUntil([&] { return !scene.preloader().isPreloaderOn(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(client.dashboard().isShown());
}

TEST_F(EndToEnd, DashboardShowsTheServersTablesAndSeatsTheGuestAtOne) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    Client client(engine, graphics, server.port());
    SessionScene& scene = client.scene;
    ASSERT_TRUE(RunUntil([&] { return client.dashboard().isShown(); }, std::chrono::seconds(20)));
    // The dashboard can be shown before its slots are built, so they get a wait of their own.
    ASSERT_TRUE(
        RunUntil([&] { return !client.dashboard().slots().empty(); }, std::chrono::seconds(10)));

    // As many slots as the server lists, each with its boot value and point label.
    const auto& tables = scene.gs().state().config_.tableLists_;
    const auto& slots = client.dashboard().slots();
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(slots.size(), tables.size());
    ASSERT_GE(slots.size(), 2u);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].points->text(), tables[i].txt) << i;
        // A slot is locked while the player's lvc is below the table's: with 1 against 3 the lock
        // shows, with 3 against 3 it does not.
        EXPECT_EQ(slots[i].lockMode->activeSelf(), scene.gs().state().myProfile.lvc < tables[i].lvc)
            << i;
    }
    // The first table must be open to a new guest, as the click below goes to it.
    EXPECT_FALSE(slots[0].lockMode->activeSelf());

    client.dashboard().OnPlayOptionClick(0);
    ASSERT_TRUE(RunUntil([&] { return scene.gs().state().gameTable_.has_value(); },
                         std::chrono::seconds(10)));
    EXPECT_EQ(scene.gs().state().gameTable_->bv, tables[0].bv);
    EXPECT_FALSE(client.dashboard().isShown());  // the table screen takes over
    // Robots fill the other seats: each arrives as "JT".
    EXPECT_TRUE(RunUntil([&] { return client.Last("JT") != nullptr; }, std::chrono::seconds(20)));
    // The inbox keeps what it has received, so this also holds if the message came in during an
    // earlier wait.
    EXPECT_TRUE(RunUntil([&] { return client.Last("CBV") != nullptr; }, std::chrono::seconds(20)));
}

// A new player's first day: the wheel spun and collected, its extra coins and free chips after
// watched videos. The shown balance is the server's after every step, and a fresh sign-in
// reports the same ledger balance.
TEST_F(EndToEnd, TheDailyWheelAndFreeChipsShowTheServersBalanceAtEveryStep) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    // The data folder makes the client build its platform part. Without it client.parts stays
    // null, and isRewardAdAvailable would have nothing to ask.
    Client client(engine, graphics, server.port(), server.dir() / "client");
    SessionScene& scene = client.scene;
    // A reference, so each check below reads the balance as it is at that moment.
    const double& shown = scene.gs().state().myProfile.userCoins;
    ASSERT_TRUE(RunUntil([&] { return client.dashboard().isShown(); }, kHangGuard));
    // The consent form is answered first, before the test goes on to the bonus and the videos.
    ASSERT_TRUE(RunUntil([] { return ConsentFormUI::Inst() != nullptr; }, kHangGuard));
    ConsentFormUI::Inst()->Answer(true);

    // Copied, because Last points into the inbox and a message arriving later can move its
    // storage.
    const Json login = client.Last("GAME_LOGIN")->at("data");
    ASSERT_TRUE(login.contains("bonus")) << "a new player's first sign-in carries the day's bonus";
    const double total = login["bonus"].value("total_chips", 0.0);
    EXPECT_DOUBLE_EQ(shown, login.value("chips", 0.0)) << "the reply's balance holds the bonus";
    // The balance the server is expected to hold, carried forward by hand so that every step has a
    // figure to compare with.
    double ledger = shown;

    ASSERT_TRUE(RunUntil([] { return DailyBonusUI::Inst() != nullptr; }, kHangGuard));
    DailyBonusUI& bonus = *DailyBonusUI::Inst();
    // The spinner grows into place, and the click waits until it is practically at full size.
    ASSERT_TRUE(RunUntil([&] { return bonus.node().Find("Spinner")->localScale().x > 0.999f; },
                         kHangGuard));
    bonus.wheel().OnSpinBtnClick();
    ASSERT_TRUE(RunUntil([&] { return !bonus.wheelBonusTxt().empty(); }, kHangGuard));
    // The day's total is the wheel's prize plus the fixed day bonus. If the server sent a total of
    // 700 with a DAY_BONUS of 200, the wheel would have to stop on 500.
    EXPECT_DOUBLE_EQ(bonus.wheel().prizeValue() + scene.gs().state().DAY_BONUS, total)
        << "the wheel stops on the segment the server paid";
    EXPECT_EQ(bonus.totalText(), FormatNumber(total) + " COINS");
    // The bonus was already in the sign-in balance, so the spin must not add it a second time.
    EXPECT_DOUBLE_EQ(shown, ledger);

    // Extra coins after a video watched to its end.
    ASSERT_TRUE(RunUntil([&] { return isRewardAdAvailable(client); }, kHangGuard));
    const auto balances = [&] { return client.Count("updateUserChips"); };
    // Counted before the click, since a balance message from earlier would satisfy a plain search
    // by code.
    std::size_t before = balances();
    bonus.OnDailyOptionsClick("watchAd");
    WatchTheVideo();
    ASSERT_TRUE(RunUntil([&] { return balances() > before; }, kHangGuard));
    // Read only after the new balance is in. This relies on the reply with the amount arriving no
    // later than that, as Last gives null for a code not yet received.
    const int extra = client.Last("dailyBonusEarnRewards")->at("data").value("bonus", 0);
    ledger = client.Last("updateUserChips")->at("data").value("chips", 0.0);
    EXPECT_GT(extra, 0);
    // Built on the sign-in balance: 1000 chips and an extra of 150 must give 1150 from the server,
    // and the same on screen.
    EXPECT_DOUBLE_EQ(ledger, login.value("chips", 0.0) + extra);
    EXPECT_DOUBLE_EQ(shown, ledger);
    EXPECT_EQ(bonus.totalText(), FormatNumber(total + extra) + " COINS");

    bonus.OnDailyOptionsClick("collect");
    EXPECT_DOUBLE_EQ(shown, ledger) << "collecting adds nothing the server has not";
    ASSERT_TRUE(RunUntil([] { return DailyBonusUI::Inst() == nullptr; }, kHangGuard));
    if (auto advert = HouseAdvertUI::Inst()) advert->Close();  // the chance after collecting

    // Free chips after another watched video.
    client.dashboard().OnDashboardBtnClick("freechips");
    // The pop-up alone is not enough. The next video must be available too before the button is
    // pressed.
    ASSERT_TRUE(
        RunUntil([&] { return FreeChips::Inst() && isRewardAdAvailable(client); }, kHangGuard));
    // Taken afresh, because the count has grown since the first video.
    before = balances();
    FreeChips::Inst()->OnBtnClick("freechip");
    WatchTheVideo();
    ASSERT_TRUE(RunUntil([&] { return balances() > before; }, kHangGuard));
    const int chips = client.Last("collectBonus")->at("data").value("bonus", 0);
    EXPECT_GT(chips, 0);
    // ledger still holds the balance from before this reward and is only raised afterwards, so the
    // amount is counted once.
    EXPECT_DOUBLE_EQ(shown, ledger + chips);
    ledger += chips;

    // The ledger as a fresh sign-in on this device reports it.
    WireGuest again(engine, server.port());
    // The client's own device id leads to the same account, and the empty name leaves the naming
    // to the server. An ASSERT inside SignIn only returns from SignIn, so the wrapper is what ends
    // this test when signing in fails.
    ASSERT_NO_FATAL_FAILURE(SignIn(again, "", client.session.device.DeviceId(), kHangGuard));
    const Json relogin = again.Last("GAME_LOGIN")->at("data");
    EXPECT_EQ(relogin.value("_id", ""), scene.gs().state().myProfile.id_);
    EXPECT_DOUBLE_EQ(relogin.value("chips", 0.0), ledger);
    EXPECT_FALSE(relogin.contains("bonus")) << "one bonus a day";
}

// The host is the full client and the friend a bare wire player, because the screens are single
// instances and two clients cannot share a process. One engine drives both, so each RunUntil moves
// host and friend along together.
TEST_F(EndToEnd, TwoPlayersMeetAtAPrivateTableByItsCode) {
    testing::DevServer server;
    ASSERT_TRUE(server.running());
    Client host(engine, graphics, server.port());
    SessionScene& scene = host.scene;
    ASSERT_TRUE(RunUntil([&] { return host.dashboard().isShown(); }, std::chrono::seconds(20)));

    // The host creates a two-seat private table through the pop-ups.
    host.dashboard().OnPlayOptionClick(-1);
    // The option click with -1 opens the private table pop-up instead of a listed table. Its node
    // turns up under the dashboard's own node.
    ASSERT_TRUE(
        RunUntil([&] { return host.dashboard().node().FindChild("PrivateTable") != nullptr; },
                 std::chrono::seconds(2)));
    host.dashboard()
        .node()
        .FindChild("PrivateTable")
        ->GetComponent<PrivateTable>()
        ->OnPrivateTableAction("createTable");
    // Looked up again on every frame and left null until both the node and its component exist, so
    // the pointer is set once the wait succeeds.
    CreateTable* create = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::Node* node = host.dashboard().node().FindChild("CreateTable");
            create = node ? node->GetComponent<CreateTable>() : nullptr;
            return create != nullptr;
        },
        std::chrono::seconds(2)));
    // Nothing is changed in the pop-up before this, so the two seats checked below are its
    // starting choice.
    create->OnPlayOptionsClick();
    ASSERT_TRUE(RunUntil([&] { return scene.gs().state().gameTable_.has_value(); },
                         std::chrono::seconds(10)));
    // A copy, so that the id and the code can still be compared after later messages have changed
    // the live table.
    const GameTable table = *scene.gs().state().gameTable_;
    ASSERT_FALSE(table.joinCode.empty());
    EXPECT_EQ(table.ms, 2);
    // With one person seated the table has no status yet. The game waits for the friend.
    EXPECT_EQ(scene.gs().state().tableStatus, "");

    // A friend signs in elsewhere and joins with the code, typed in lower case.
    WireGuest friendClient(engine, server.port());
    ASSERT_NO_FATAL_FAILURE(
        SignIn(friendClient, "Friend", "e2e-friend-device", std::chrono::seconds(10)));
    std::string code = table.joinCode;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    friendClient.Send(request::JoinPrivateTable(code));
    ASSERT_TRUE(
        RunUntil([&] { return friendClient.Last("GT") != nullptr; }, std::chrono::seconds(10)));
    // A reference into the friend's inbox, valid only as long as no new message is added. The
    // lines that use it run no frames.
    const Json& joined = *friendClient.Last("GT");
    EXPECT_EQ(joined.value("status", ""), "success");
    EXPECT_EQ(joined["data"].value("_id", ""), table.id_);
    // The reply carries the code as the host got it, not in the lower case that was sent.
    EXPECT_EQ(joined["data"].value("joinCode", ""), table.joinCode);
    const std::string friendId = friendClient.Last("GAME_LOGIN")->at("data").value("_id", "");

    // The host is told the friend sat down, and the game starts with two people.
    ASSERT_TRUE(RunUntil([&] { return host.Last("JT") != nullptr; }, std::chrono::seconds(10)));
    // The id is looked for in the ui object inside data, and data's own _id is handed over as the
    // fallback.
    EXPECT_EQ(STRING_ParseAndGetValue(JSON_ParseAndGetValue(host.Last("JT")->at("data"), "ui"),
                                      "_id", host.Last("JT")->at("data").value("_id", "")),
              friendId);
    EXPECT_TRUE(RunUntil([&] { return host.Last("CBV") != nullptr; }, std::chrono::seconds(15)));
}

}  // namespace
}  // namespace corvanta
