/*
 * Feeds server messages as JSON to a Dispatcher and checks which screen calls follow and what
 * changes in SessionState and the preferences. Recorders stand in for the five ports and append
 * short texts to one shared Log, so a test can compare the exact order of effects across ports.
 * The fixture's open flags decide whether a screen lookup gives a recorder or null. Receive clears
 * the log first, but state, preferences and flags last for the whole test, so later messages build
 * on earlier ones.
 */
#include "client/net/dispatch/dispatcher.hpp"

#include <gtest/gtest.h>

#include <deque>

#include "client/model/state/preference_keys.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;
using Log = std::vector<std::string>;

struct RecordingSession : SessionPort {
    Log& log;
    explicit RecordingSession(Log& l) : log(l) {}

    void HideLoadingIndicators() override { log.push_back("hide-loaders"); }
    void ShowAlertNow(const std::string& text) override { log.push_back("alert " + text); }
    void ShowSmallAlert(const std::string& text, double) override {
        log.push_back("notice " + text);
    }
    void LoginRefused() override { log.push_back("login-refused"); }
    void TableRefused() override { log.push_back("table-refused"); }
    void SignedOut() override { log.push_back("signed-out"); }
    void LoginStarting() override { log.push_back("login-starting"); }
    void LoginFinished(const std::string& tableId) override {
        log.push_back("login-finished " + tableId);
    }
    void TableSnapshotArrived() override { log.push_back("snapshot-arrived"); }
    void LocalPlayerLeft() override { log.push_back("local-left"); }
    void MaintenanceScheduled() override { log.push_back("mm-start"); }
    void MaintenanceCancelled() override { log.push_back("mm-stop"); }
    DateTime Now() override { return ParseDateTime("2026-03-01T12:00:00Z"); }
};

// Besides logging, it answers questions from plain fields: seated for HasPlayer, localSeat for
// IsLocalSeat, resultOpen for LocalPlayerLeft. By default player "p2" is seated and the local seat
// is 1, values the join and turn tests count on.
struct RecordingTable : TableGamePort {
    Log& log;
    std::vector<std::string> seated{"p2"};
    std::int32_t localSeat = 1;
    bool resultOpen = false;
    explicit RecordingTable(Log& l) : log(l) {}

    void ApplySnapshot(const msg::TableSnapshot& s) override {
        log.push_back("table snapshot deck=" + std::to_string(s.deckCards) +
                      " ap=" + std::to_string(s.ap));
    }
    bool HasPlayer(const std::string& id) const override {
        return std::find(seated.begin(), seated.end(), id) != seated.end();
    }
    bool IsLocalSeat(std::int32_t si) const override { return si == localSeat; }
    void AddTablePlayerDetail(const msg::SeatEntry& e) override {
        log.push_back("table add-player " + e.player.id);
    }
    void CollectBootAmount(const std::vector<std::int32_t>& s) override {
        log.push_back("table boot " + std::to_string(s.size()));
    }
    void DealingCard(const msg::Deal& d) override {
        log.push_back("table deal " + d.firstOpenCard);
    }
    void StartGameRound(std::int32_t s) override {
        log.push_back("table round " + std::to_string(s));
    }
    void TurnStarted(const msg::TurnStart& t, std::int32_t secs) override {
        log.push_back("table turn " + std::to_string(t.nt) + " " + std::to_string(secs));
    }
    void CardTaken(const msg::CardTaken& t) override {
        log.push_back(std::string("table take ") + (t.fromDeck ? "deck" : "pile"));
    }
    void CardDiscarded(const msg::Discarded& d) override {
        log.push_back("table discard" + std::string(d.reshuffle ? " reshuffle" : ""));
    }
    void TurnTimedOut(const msg::TurnTimeout& t) override {
        log.push_back("table timeout " + t.Card());
    }
    void MeldLaid(const msg::MeldLaid& m) override {
        log.push_back("table meld " + std::to_string(m.meld.size()));
    }
    void HitCard(const msg::MeldEdit&) override { log.push_back("table hit"); }
    void JokerReplaced(const msg::MeldEdit&) override { log.push_back("table joker"); }
    // One method serves both endings, and the flag picks the text: true for the game, false for a
    // round.
    void ShowResult(const msg::Result&, bool end) override {
        log.push_back(end ? "table game-result" : "table round-result");
    }
    void PlayAgainReply(const msg::PlayAgain&) override { log.push_back("table play-again"); }
    // The own-leave test expects no "table reset" in its log, which shows that the dispatcher does
    // not make this call itself.
    bool LocalPlayerLeft() override {
        log.push_back("table reset");
        return !resultOpen;
    }
    void LeaveUser(const msg::Leave&) override { log.push_back("table leave-user"); }
    void ShowLocalChips(double) override { log.push_back("table chips"); }
    void ShowXP() override { log.push_back("table xp"); }
};

struct RecordingSeats : SeatSocialPort {
    Log& log;
    std::int32_t localSeat = 1;
    bool inviteOpen = false;
    explicit RecordingSeats(Log& l) : log(l) {}

    bool SeatChat(const msg::TableChat& c) override { return c.si == localSeat; }
    void SendGift(const msg::Gift& g) override {
        log.push_back("seats gift " + std::to_string(g.from) + ">" + std::to_string(g.to));
    }
    void RequestArrive(const msg::IncomingRequest& r, bool invite) override {
        log.push_back((invite ? "seats invitation " : "seats friend-request ") + r.senderUser);
    }
    bool InviteScreenOpen() const override { return inviteOpen; }
    void OpenInviteFriends(const std::vector<msg::InviteFriend>& f) override {
        log.push_back("seats invite-list " + std::to_string(f.size()));
    }
    void OpenProfile(const msg::Profile& p) override { log.push_back("seats profile " + p.un); }
};

struct RecordingDashboard : DashboardPort {
    Log& log;
    explicit RecordingDashboard(Log& l) : log(l) {}
    void DashboardDataUI() override { log.push_back("dash data"); }
    void setClassicTableLists() override { log.push_back("dash tables"); }
    void ChipBurst(std::int32_t) override { log.push_back("dash burst"); }
    void openLeaderboard(const std::string& code, const msg::Leaderboard& b) override {
        log.push_back("dash leaderboard " + code + " " + std::to_string(b.topUsers.size()));
    }
    void OpenBuddiesUI(const std::vector<msg::Buddy>&) override { log.push_back("dash buddies"); }
    void OpenProfile(const msg::Profile& p) override { log.push_back("dash profile " + p.un); }
    void ShowSocialSignInPrompt() override { log.push_back("dash social-prompt"); }
};

struct RecordingFriends : FriendsPort {
    Log& log;
    explicit RecordingFriends(Log& l) : log(l) {}
    void InitList(const std::vector<msg::Buddy>&) override { log.push_back("friends list"); }
    void showSearchFriends(const std::vector<msg::Buddy>&) override {
        log.push_back("friends search");
    }
};

// Declaration order matters: log comes before the recorders that refer to it, and the dispatcher
// comes last, after the state, preferences, session and screens it is given. GoogleTest makes a
// new fixture for each test, so nothing here carries over between tests.
class DispatcherTest : public ::testing::Test {
  protected:
    Log log;
    SessionState state;
    MemoryPreferences prefs;
    RecordingSession session{log};
    RecordingTable table{log};
    RecordingSeats seats{log};
    RecordingDashboard dashboard{log};
    RecordingFriends friendsScreen{log};
    bool tableOpen = true, dashboardOpen = true, friendsOpen = false;
    // The lambdas read the flags at the time of each lookup, so a test can open or close a screen
    // between messages. One flag, tableOpen, governs both the table and the seats. The last three
    // entries stay empty.
    ScreenDirectory screens{
        [this]() -> TableGamePort* { return tableOpen ? &table : nullptr; },
        [this]() -> SeatSocialPort* { return tableOpen ? &seats : nullptr; },
        [this]() -> DashboardPort* { return dashboardOpen ? &dashboard : nullptr; },
        [this]() -> FriendsPort* { return friendsOpen ? &friendsScreen : nullptr; },
        {},
        {},
        {}};
    Dispatcher dispatcher{state, prefs, session, screens};

    // Returns a copy of the effects of this one message; log itself keeps them until the next
    // call, so tests may also inspect it directly.
    Log Receive(const std::string& json) {
        log.clear();
        dispatcher.SocketHandler_OnSocketResponse(Json::parse(json));
        return log;
    }
};

// A refused message hides the loaders first and then shows the alert. Login and table refusals add
// one more call so that the session can react.
TEST_F(DispatcherTest, ErrorRepliesShowAlertAndRouteOnlyLoginAndTable) {
    struct Case {
        const char* json;
        Log expected;
    };
    // multiLogin alerts and signs out even with status "success", a reply without a status counts
    // as an error, and an error without a message gives an empty alert text.
    const Case cases[] = {
        {R"({"en": "GAME_LOGIN", "status": "error", "message": "banned"})",
         {"hide-loaders", "alert banned", "login-refused"}},
        {R"({"en": "GT", "status": "error", "message": "full"})",
         {"hide-loaders", "alert full", "table-refused"}},
        {R"({"en": "multiLogin", "status": "success", "message": "elsewhere"})",
         {"hide-loaders", "alert elsewhere", "signed-out"}},
        {R"({"en": "TL", "message": "no status", "data": []})",
         {"hide-loaders", "alert no status"}},
        {R"({"en": "UC", "status": "error", "data": {"chips": 5}})", {"hide-loaders", "alert "}},
    };
    for (const auto& c : cases) EXPECT_EQ(Receive(c.json), c.expected) << c.json;
    // The last case carried 5 chips; a balance still at 0 shows that the data of an error reply is
    // not applied.
    EXPECT_EQ(state.myProfile.userCoins, 0);
}

TEST_F(DispatcherTest, LoginFillsProfileStoresKindAndReportsIt) {
    // Two entries need cleaning: "f2" arrives with quotes inside the string and is stored without
    // them, and the unreadable avatar "x" becomes 0.
    const Log effects = Receive(R"({"en": "GAME_LOGIN", "status": "success", "data": {
        "un": "Gia", "_id": "u1", "gid": "g-1", "ue": "g@x", "pp": "http://pic", "chips": 900,
        "ult": "google", "friends": ["f1", "\"f2\""], "avatars": [3, "x"],
        "bonus": {"total_chips": 700, "bonus_index": 2}}})");
    // The trailing space after "login-finished" is the empty table id: this login names no table.
    EXPECT_EQ(effects, (Log{"hide-loaders", "login-starting", "dash data", "login-finished "}));
    EXPECT_EQ(state.myProfile.userName, "Gia");
    EXPECT_EQ(state.game_session, GameSession::google);
    EXPECT_EQ(prefs.IntOr(prefkey::kSession, 0), 3);
    EXPECT_EQ(prefs.StringOr(prefkey::kGoogleId), "g-1");
    EXPECT_EQ(prefs.StringOr(prefkey::kGooglePicture), "http://pic");
    EXPECT_GE(prefs.flushes, 1);
    EXPECT_EQ(state.myFriends, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(state.PurchasedAvatarList, (std::vector<std::int32_t>{3, 0}));
    EXPECT_TRUE(state.isDailyBonus);
    EXPECT_EQ(state.total_chips, 700);
    // The day is one lower than the index sent: bonus_index 2 gives DAY 1.
    EXPECT_EQ(state.DAY, 1);
}

TEST_F(DispatcherTest, LoginNamingTableReportsIt) {
    // With no "ult" the kind falls back to guest, which is stored as 1, and no Google id is
    // written. The status "ok" is accepted like "success".
    const Log effects =
        Receive(R"({"en": "GAME_LOGIN", "status": "ok", "data": {"_id": "u1", "tbid": "t7"}})");
    EXPECT_EQ(effects.back(), "login-finished t7");
    EXPECT_EQ(state.myProfile.id_, "u1");
    EXPECT_EQ(state.game_session, GameSession::guest);
    EXPECT_EQ(prefs.IntOr(prefkey::kSession, 0), 1);
    EXPECT_FALSE(prefs.Has(prefkey::kGoogleId));
}

TEST_F(DispatcherTest, BalanceMessages) {
    state.myProfile.userCoins = 100;
    // With inTable 1 the chips are an amount to add: 100 + 50 = 150, and the notice shows the new
    // balance, not the amount added.
    Receive(R"({"en": "updateUserChips", "status": "ok", "data": {"chips": 50, "inTable": 1}})");
    EXPECT_EQ(state.myProfile.userCoins, 150);
    EXPECT_EQ(log.back(), "notice 150 chips updated to account.");
    // With inTable 0 the same 50 is the whole balance and replaces 150.
    Receive(R"({"en": "updateUserChips", "status": "ok", "data": {"chips": 50, "inTable": 0}})");
    EXPECT_EQ(state.myProfile.userCoins, 50);
    // A UC for a rewarded bonus video must leave the balance at 50; its 9 chips are not taken
    // over, unlike those of the plain UC below.
    Receive(R"({"en": "UC", "status": "ok",
                "data": {"t": "rewardedBonusVideo", "coin_type": "chips", "chips": 9}})");
    EXPECT_EQ(state.myProfile.userCoins, 50);
    state.currentState = UIState::Play;
    EXPECT_EQ(Receive(R"({"en": "UC", "status": "ok", "data": {"chips": 9}})"),
              (Log{"hide-loaders", "dash data", "table chips"}));
    EXPECT_EQ(state.myProfile.userCoins, 9);
}

// The server's side of the daily bonus: credited at sign-in and in the reply's balance, the whole
// balance in every later push, the wheel's extra coins credited when earned. Whatever the order,
// the shown balance is the server's at every step, collecting included.
TEST_F(DispatcherTest, DailyBonusShowsTheServersBalanceInEveryOrder) {
    // With these numbers the ledger starts at 5000 + 1600 = 6600, so a client that added the bonus
    // again on collecting would show 8200.
    static constexpr double kBefore = 5000, kTotal = 1600, kExtra = 500, kFee = 100;
    struct Server {
        double ledger = kBefore + kTotal;  // credited at sign-in
        double total = kTotal;             // what the wheel shows
    };
    const auto login = [](double chips, bool bonus) {
        Json data = {{"_id", "me"}, {"chips", chips}};
        if (bonus)
            data["bonus"] = {
                {"total_chips", kTotal}, {"bonus_index", 2}, {"day_bonus", 100}, {"day", 1}};
        return Json{{"en", "GAME_LOGIN"}, {"status", "success"}, {"data", data}};
    };
    const auto push = [](double chips) {
        return Json{{"en", "updateUserChips"},
                    {"status", "success"},
                    {"data", {{"chips", chips}, {"inTable", 0}}}};
    };
    enum Step { Collect, Push, Fee, Video, Relogin };
    // The orders put the collect both before and after other balance changes. For {Push, Video,
    // Fee, Collect} the ledger goes 6600, 7100, 7000 and the collect returns 1600 + 500 = 2100.
    const std::vector<std::vector<Step>> orders = {
        {Collect},        {Push, Collect},           {Collect, Push},
        {Fee, Collect},   {Video, Collect},          {Push, Video, Fee, Collect},
        {Collect, Video}, {Video, Relogin, Collect}, {Relogin, Push, Collect},
    };
    for (const auto& order : orders) {
        // Each order gets its own Server but shares the dispatcher and state, so the opening login
        // also has to replace what the previous order left behind.
        Server server;
        dispatcher.SocketHandler_OnSocketResponse(login(server.ledger, true));
        bool collected = false;
        for (const Step step : order) {
            switch (step) {
                case Collect:
                    // The first collect returns the bonus total and a repeat returns 0. The amount
                    // is for display, since the check after the switch expects the balance not to
                    // move.
                    EXPECT_EQ(state.CollectDailyBonus(), collected ? 0 : server.total);
                    collected = true;
                    break;
                case Push:
                    dispatcher.SocketHandler_OnSocketResponse(push(server.ledger));
                    break;
                case Fee:
                    server.ledger -= kFee;
                    dispatcher.SocketHandler_OnSocketResponse(push(server.ledger));
                    break;
                case Video:
                    server.ledger += kExtra;
                    // After the collect the extra coins still reach the ledger, but the wheel
                    // total is closed and stays at 1600.
                    if (!collected) server.total += kExtra;
                    // The reward arrives as three messages: the bonus earned, a video UC with the
                    // new balance, and a whole-balance push. The 500 must be counted once, so 6600
                    // becomes 7100 and not 7600.
                    dispatcher.SocketHandler_OnSocketResponse(
                        Json{{"en", "dailyBonusEarnRewards"},
                             {"status", "success"},
                             {"data", {{"bonus", static_cast<int>(kExtra)}}}});
                    dispatcher.SocketHandler_OnSocketResponse(Json{{"en", "UC"},
                                                                   {"status", "success"},
                                                                   {"data",
                                                                    {{"t", "rewardedBonusVideo"},
                                                                     {"coin_type", "chips"},
                                                                     {"chips", server.ledger}}}});
                    dispatcher.SocketHandler_OnSocketResponse(push(server.ledger));
                    break;
                case Relogin:
                    dispatcher.SocketHandler_OnSocketResponse(login(server.ledger, false));
                    collected = true;  // not offered again
                    break;
            }
            EXPECT_EQ(state.myProfile.userCoins, server.ledger) << "after step " << step;
        }
        // One more collect covers coins earned after the first, as in {Collect, Video}. Its amount
        // is not checked, but it must not move the balance, and no bonus may stay on offer.
        state.CollectDailyBonus();
        EXPECT_EQ(state.myProfile.userCoins, server.ledger)
            << "order of " << order.size() << " steps starting " << order[0];
        EXPECT_FALSE(state.isDailyBonus);
    }
}

TEST_F(DispatcherTest, MaintenancePushStartsAndStopsCountdown) {
    Receive(R"({"en": "MMOF", "status": "ok", "data": {"MMSFLAG": true, "MMSD": "2026-03-02"}})");
    EXPECT_EQ(log.back(), "mm-start");
    EXPECT_EQ(state.config_.MMSD, ParseDateTime("2026-03-02"));
    // Receive cleared the log, so the "mm-start" found after this push is a new call: without
    // MMSFLAG the earlier true still stands and the countdown is started again.
    Receive(R"({"en": "MMOF", "status": "ok", "data": {"MM": false}})");
    EXPECT_EQ(log.back(), "mm-start");  // the flag is kept when absent
    Receive(R"({"en": "MMOF", "status": "ok", "data": {"MMSFLAG": false}})");
    EXPECT_EQ(log.back(), "mm-stop");
}

TEST_F(DispatcherTest, MessagesForClosedScreensAreDropped) {
    tableOpen = dashboardOpen = false;
    const char* messages[] = {
        R"({"en": "TL", "status": "ok", "data": [{"bv": 10}]})",
        R"({"en": "BL", "status": "ok", "data": []})",
        R"({"en": "UTS", "status": "ok", "data": {"nt": 1}})",
        R"({"en": "COR", "status": "ok", "data": {"si": 1}})",
        R"({"en": "dailyBonusEarnRewards", "status": "ok", "data": {}})",
        R"({"en": "unknownCode", "status": "ok"})",
        R"({"en": "LT", "status": "ok", "data": {"uid": "other"}})",
    };
    // Each message, even one with an unknown code, still hides the loaders, and no other port call
    // may follow.
    for (const char* m : messages) EXPECT_EQ(Receive(m), Log{"hide-loaders"}) << m;
    EXPECT_EQ(state.config_.tableLists_.size(), 1u);  // the record still changes
    EXPECT_EQ(state.tableStatus, "RoundStarted");
}

TEST_F(DispatcherTest, FriendListsGoToOpenScreenOrOpenIt) {
    EXPECT_EQ(Receive(R"({"en": "BUL", "status": "ok", "data": []})").back(), "dash buddies");
    friendsOpen = true;
    EXPECT_EQ(Receive(R"({"en": "BL", "status": "ok", "data": []})").back(), "friends list");
    EXPECT_EQ(Receive(R"({"en": "findFriendsByName", "status": "ok", "data": []})").back(),
              "friends search");
}

TEST_F(DispatcherTest, TableStatusFollowsPhaseMessages) {
    struct Case {
        const char* code;
        const char* data;
        const char* status;
        const char* effect;
    };
    // Each case's status differs from the one before, apart from the two RTS cases, so a status
    // left over from the previous message fails. RTS without a value gives 5, a turn is passed 30,
    // and a snapshot without a draw pile reports 106 cards.
    const Case cases[] = {
        {"CBV", R"({"s": [0, 1]})", "CollectingBootValue", "table boot 2"},
        {"RTS", "{}", "RoundTimerStarted", "table round 5"},
        {"RTS", R"({"RTS": 8})", "RoundTimerStarted", "table round 8"},
        {"SDC", R"({"throwCardPile": "1-k-3"})", "StartDealingCard", "table deal 1-k-3"},
        {"UTS", R"({"nt": 1})", "RoundStarted", "table turn 1 30"},
        {"roundResult", "{}", "roundResult", "table round-result"},
        {"WD", "{}", "winnerDeclare", "table game-result"},
        {"GT", R"({"tst": "RoundStarted", "pi": [{"si": 0}, {"si": 1}]})", "RoundStarted",
         "table snapshot deck=106 ap=2"},
    };
    state.config_ = Config::FromJson(Json{{"config", Json::object()}}, {}, session.Now());
    for (const auto& c : cases) {
        const std::string json =
            std::string(R"({"status": "ok", "en": ")") + c.code + R"(", "data": )" + c.data + "}";
        EXPECT_EQ(Receive(json).back(), c.effect) << c.code;
        EXPECT_EQ(state.tableStatus, c.status) << c.code;
    }
}

TEST_F(DispatcherTest, SnapshotTakesRecordSeatAndScreen) {
    state.myProfile.id_ = "me";
    // The deck count is the length of pickCardPile, here 3, and the local seat comes from the
    // entry whose id matches the profile, giving si 2.
    const Log effects = Receive(R"({"en": "GT", "status": "ok", "data": {"_id": "t1", "bv": 50,
        "pickCardPile": [1, 2, 3], "pi": [{"ui": {"_id": "me", "si": 2}, "si": 2}], "ap": 1}})");
    EXPECT_EQ(effects, (Log{"hide-loaders", "snapshot-arrived", "table snapshot deck=3 ap=1"}));
    ASSERT_TRUE(state.gameTable_);
    EXPECT_EQ(state.gameTable_->id_, "t1");
    EXPECT_EQ(state.myProfile.si, 2);
    EXPECT_EQ(state.tableStatus, "");
}

TEST_F(DispatcherTest, TurnMessagesSetFirstTurnFlag) {
    // nt 1 is the recorder's local seat, so firstturn 0 is taken over into the flag.
    Receive(R"({"en": "UTS", "status": "ok", "data": {"nt": 1, "firstturn": 0}})");
    EXPECT_EQ(state.isMyFirstTurn, 0);
    // A card taken from the open pile by seat 3, which is not the local one, sets the flag to 1.
    Receive(R"({"en": "PickFromThrownCard", "status": "ok", "data": {"si": 3}})");
    EXPECT_EQ(state.isMyFirstTurn, 1);
    EXPECT_EQ(log.back(), "table take pile");
    Receive(R"({"en": "UTS", "status": "ok", "data": {"nt": 3, "firstturn": 0}})");
    EXPECT_EQ(state.isMyFirstTurn, 1);  // another seat's turn
}

TEST_F(DispatcherTest, JoinOfSeatedPlayerIsIgnored) {
    // p2 is in the recorder's seated list, so passing the join on would seat the same player
    // twice.
    EXPECT_EQ(Receive(R"({"en": "JT", "status": "ok", "data": {"_id": "p2"}})"),
              Log{"hide-loaders"});
    EXPECT_EQ(Receive(R"({"en": "JT", "status": "ok", "data": {"_id": "p3"}})").back(),
              "table add-player p3");
}

TEST_F(DispatcherTest, OwnLeaveGoesToSessionOtherLeaveToTable) {
    state.myProfile.id_ = "me";
    // The id arrives with quotes inside the string and still has to match the profile's id, or the
    // local player's leave would be treated as another player's.
    EXPECT_EQ(Receive(R"({"en": "LT", "status": "ok", "data": {"uid": "\"me\""}})"),
              (Log{"hide-loaders", "local-left"}));
    EXPECT_EQ(Receive(R"({"en": "LT", "status": "ok", "data": {"uid": "p2"}})"),
              (Log{"hide-loaders", "table leave-user"}));
}

TEST_F(DispatcherTest, SessionListsAndFriendAnswers) {
    state.myProfile.id_ = "me";
    // An accepted answer can name the local player in either "s" or "_id", and the friend added is
    // the other one. So the first adds x, the second y, and the third adds nobody because accepted
    // is 0.
    Receive(R"({"en": "HBR", "status": "ok", "data": {"accepted": 1, "s": "me", "_id": "x"}})");
    Receive(R"({"en": "HBR", "status": "ok", "data": {"accepted": 1, "s": "y", "_id": "me"}})");
    Receive(R"({"en": "HBR", "status": "ok", "data": {"accepted": 0, "s": "z", "_id": "me"}})");
    EXPECT_EQ(state.myFriends, (std::vector<std::string>{"x", "y"}));

    Receive(R"({"en": "RML", "status": "ok", "data": {"MessageList": ["a", "\"b\""]}})");
    EXPECT_EQ(state.chatList_, (std::vector<std::string>{"a", "b"}));
    // An avatar entry without a price is kept with price 0, so positions in the list still match
    // the server's.
    Receive(R"({"en": "avatarStore", "status": "ok",
                "data": {"avatars": [{"price": 10}, {}], "gifts": [{"price": 5}]}})");
    EXPECT_EQ(state.avatarPrices, (std::vector<std::int32_t>{10, 0}));
    ASSERT_EQ(state.GiftVoList.size(), 1u);
    EXPECT_EQ(state.GiftVoList[0].price, 5);

    // An xp of 0 updates the level but does not touch the table; with xp 5 the table is told as
    // well.
    Receive(R"({"en": "LVLUP", "status": "ok", "data": {"xp": 0, "lvc": 4}})");
    EXPECT_EQ(state.myProfile.lvc, 4);
    EXPECT_EQ(log, Log{"hide-loaders"});
    EXPECT_EQ(Receive(R"({"en": "LVLUP", "status": "ok", "data": {"xp": 5}})").back(), "table xp");
}

TEST_F(DispatcherTest, SeatSocialAndProfileMessagesReachTheirPorts) {
    struct Case {
        const char* code;
        const char* data;
        const char* effect;
    };
    const Case cases[] = {
        {"buyGift", R"({"from": 1, "to": 3, "gift": 2})", "seats gift 1>3"},
        {"ABR", R"({"senderUser": "Di"})", "seats friend-request Di"},
        {"InviteFromLeaderboard", R"({"senderUser": "Ed"})", "seats friend-request Ed"},
        {"IPR", R"({"senderUser": "Fa", "tableId": "t1"})", "seats invitation Fa"},
        {"ITF", R"([{"_id": "a"}, {"_id": "b"}])", "seats invite-list 2"},
        {"MP", R"({"un": "Gus"})", "dash profile Gus"},
        {"AllleaderBoard", R"({"topUsers": [{}, {}, {}]})", "dash leaderboard AllleaderBoard 3"},
    };
    for (const auto& c : cases) {
        const std::string json =
            std::string(R"({"status": "ok", "en": ")") + c.code + R"(", "data": )" + c.data + "}";
        EXPECT_EQ(Receive(json).back(), c.effect) << c.code;
    }
    // The same MP code goes to the seats instead of the dashboard once the state is Play.
    state.currentState = UIState::Play;
    EXPECT_EQ(Receive(R"({"en": "MP", "status": "ok", "data": {"un": "Hal"}})").back(),
              "seats profile Hal");
    seats.inviteOpen = true;
    EXPECT_EQ(Receive(R"({"en": "ITF", "status": "ok", "data": []})"), Log{"hide-loaders"});
}

TEST_F(DispatcherTest, UnreadableBootSeatNamesNoSeat) {
    std::vector<std::int32_t> seen;
    // Keeps the seat numbers themselves, where the base recorder logs just their count.
    struct SeatsTable : RecordingTable {
        std::vector<std::int32_t>& seen;
        SeatsTable(Log& l, std::vector<std::int32_t>& s) : RecordingTable(l), seen(s) {}
        void CollectBootAmount(const std::vector<std::int32_t>& s) override { seen = s; }
    } bootTable{log, seen};
    // The directory is changed after the dispatcher was built, so this relies on the dispatcher
    // looking up the table through it when the message arrives.
    screens.table = [&bootTable]() -> TableGamePort* { return &bootTable; };
    Receive(R"({"en": "CBV", "status": "ok", "data": {"s": [0, "x", "2"]}})");
    // The unreadable "x" becomes -1, which matches no seat, while 0 would point at a real one; the
    // text "2" is still read as a number.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, -1, 2}));
}

}  // namespace
}  // namespace corvanta
