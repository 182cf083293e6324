/*
 * Runs the session flow against fakes and compares the ordered trace of effects it leaves.
 * Services, table and dashboard append short strings to one shared log, so the order of calls
 * across all three can be checked in a single comparison. The tests call the flow's entry points
 * directly, with session state and preferences set by hand. Chance is scripted through a queue of
 * digits and the time of day is fixed, so a run gives the same log again.
 */
#include "client/session/flow/session_flow.hpp"

#include <gtest/gtest.h>

#include <deque>

#include "client/model/state/preference_keys.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;
using Log = std::vector<std::string>;

// Holds the log by reference, not its own copy; that is what lets its entries interleave with
// those of the table and the dashboard in call order.
struct RecordingServices : SessionServices {
    Log& log;
    std::deque<std::int32_t> digits;  // the draws to hand out, 9 when exhausted
    std::vector<request::Request> sent;
    explicit RecordingServices(Log& l) : log(l) {}

    void HideLoadingIndicators() override { log.push_back("hide-loaders"); }
    // Logs the first number cut to a whole one, so 10.0 reads "overlay 10"; the second argument
    // goes unrecorded.
    void ShowLoadingOverlay(double s, double) override {
        log.push_back("overlay " + std::to_string(static_cast<int>(s)));
    }
    void ShowAlertNow(const std::string& text) override { log.push_back("alert " + text); }
    void CloseAlertWithFade() override { log.push_back("alert-fade"); }
    void ShowSmallAlert(const std::string& text, double) override {
        log.push_back("notice " + text);
    }
    void ShowLoginUI() override { log.push_back("login-ui"); }
    void OpenScreenUI(const std::string& name) override { log.push_back("open " + name); }
    // The log keeps only the code, so the whole request is stored as well for tests that look at
    // its data.
    void Send(const request::Request& r) override {
        sent.push_back(r);
        log.push_back("send " + r.code);
    }
    void StartMaintenanceTimer() override { log.push_back("mm-start"); }
    void StopMaintenanceTimer() override { log.push_back("mm-stop"); }
    void AfterLoginServices() override { log.push_back("after-login"); }
    void HideTutorial() override { log.push_back("hide-tutorial"); }
    void FetchMoreGames() override { log.push_back("more-games"); }
    void FetchSupportConversation() override { log.push_back("support"); }
    void ShowInterstitial(bool only) override { log.push_back(only ? "ad-only" : "ad"); }
    void ShowRatePrompt() override { log.push_back("rate"); }
    // Each draw uses up one digit from the front. An empty queue answers 9 without failing, so a
    // script may be shorter than the number of draws.
    std::int32_t DrawDigit() override {
        if (digits.empty()) return 9;
        const auto d = digits.front();
        digits.pop_front();
        return d;
    }
    DateTime Now() override { return ParseDateTime("2026-03-01T12:00:00Z"); }
};

// Only what leaving asks of the table: the reset and whether a result screen was open.
struct LeavingTable : TableGamePort {
    Log& log;
    bool resultOpen = false;
    explicit LeavingTable(Log& l) : log(l) {}

    // Answers the inverse of resultOpen: true when no result screen was open, false when one was.
    bool LocalPlayerLeft() override {
        log.push_back("table reset");
        return !resultOpen;
    }
    void ApplySnapshot(const msg::TableSnapshot&) override {}
    bool HasPlayer(const std::string&) const override { return false; }
    bool IsLocalSeat(std::int32_t) const override { return false; }
    void AddTablePlayerDetail(const msg::SeatEntry&) override {}
    void CollectBootAmount(const std::vector<std::int32_t>&) override {}
    void DealingCard(const msg::Deal&) override {}
    void StartGameRound(std::int32_t) override {}
    void TurnStarted(const msg::TurnStart&, std::int32_t) override {}
    void CardTaken(const msg::CardTaken&) override {}
    void CardDiscarded(const msg::Discarded&) override {}
    void TurnTimedOut(const msg::TurnTimeout&) override {}
    void MeldLaid(const msg::MeldLaid&) override {}
    void HitCard(const msg::MeldEdit&) override {}
    void JokerReplaced(const msg::MeldEdit&) override {}
    void ShowResult(const msg::Result&, bool) override {}
    void PlayAgainReply(const msg::PlayAgain&) override {}
    void LeaveUser(const msg::Leave&) override {}
    void ShowLocalChips(double) override {}
    void ShowXP() override {}
};

// Logs only the sign-in prompt. The other dashboard calls leave no trace, so a comparison of the
// log cannot notice them.
struct PromptingDashboard : DashboardPort {
    Log& log;
    explicit PromptingDashboard(Log& l) : log(l) {}
    void ShowSocialSignInPrompt() override { log.push_back("dash social-prompt"); }
    void DashboardDataUI() override {}
    void setClassicTableLists() override {}
    void ChipBurst(std::int32_t) override {}
    void openLeaderboard(const std::string&, const msg::Leaderboard&) override {}
    void OpenBuddiesUI(const std::vector<msg::Buddy>&) override {}
    void OpenProfile(const msg::Profile&) override {}
};

class SessionFlowTest : public ::testing::Test {
  protected:
    // Must stay the first member: the fakes below bind to it while they are constructed. The flow
    // is built from the state, preferences, services and screens, so it has to come after them.
    Log log;
    SessionState state;
    MemoryPreferences prefs;
    RecordingServices services{log};
    LeavingTable table{log};
    PromptingDashboard dashboard{log};
    // Only the table and dashboard lookups are filled in, each returning the fixture's own fake;
    // the other five slots stay empty.
    ScreenDirectory screens{[this]() -> TableGamePort* { return &table; },
                            {},
                            [this]() -> DashboardPort* { return &dashboard; },
                            {},
                            {},
                            {},
                            {}};
    SessionFlow flow{state, prefs, services, screens};
};

// All four calls write to the same log, one entry each, in call order. Comparing the whole log
// also shows that none of them causes a second recorded effect.
TEST_F(SessionFlowTest, RefusalsAndSignOutPickTheScreen) {
    flow.LoginRefused();
    flow.SignedOut();
    flow.TableRefused();
    flow.TableSnapshotArrived();
    EXPECT_EQ(log, (Log{"login-ui", "login-ui", "open Dashboard", "open Play"}));
}

TEST_F(SessionFlowTest, LoginOpensDashboardOrRejoinsTheNamedTable) {
    flow.LoginStarting();
    flow.LoginFinished("");
    EXPECT_EQ(log,
              (Log{"after-login", "hide-tutorial", "open Dashboard", "more-games", "support"}));

    log.clear();
    state.myProfile.id_ = "u1";
    // A table id leads to a rejoin: the dashboard is not opened, and RJT goes out with the
    // player's id and that table's id. The two fetches at the end follow in both cases.
    flow.LoginFinished("t7");
    EXPECT_EQ(log, (Log{"overlay 10", "send RJT", "more-games", "support"}));
    // Stops the test here if nothing was sent, because the next line indexes the vector.
    ASSERT_EQ(services.sent.size(), 1u);
    EXPECT_EQ(services.sent[0].data, (Json{{"_id", "u1"}, {"tbid", "t7"}}));
}

TEST_F(SessionFlowTest, OwnLeaveReturnsToDashboardWithChances) {
    state.game_session = GameSession::guest;
    struct Case {
        std::deque<std::int32_t> digits;
        bool resultOpen;
        bool rated;
        Log tail;
    };
    // In the first three rows only the digits differ. A leading 2 brings the sign-in prompt, while
    // 3 and 9 do not; after that, 5 and 6 end in "ad", 4 and 1 in "ad-only", 7 and 3 in "rate".
    // With a result screen open, 9 and 3 are enough to reach "rate".
    const Case cases[] = {
        {{2, 5, 6}, false, false, {"dash social-prompt", "ad"}},
        {{3, 4, 1}, false, false, {"table reset", "ad-only"}},
        {{9, 7, 3}, false, false, {"table reset", "rate"}},
        {{9, 3}, true, false, {"table reset", "rate"}},
        {{9, 3}, true, true, {"alert-fade", "open Dashboard", "table reset"}},
    };
    for (const auto& c : cases) {
        log.clear();
        // Replaces the queue, so digits left over from one row cannot leak into the next.
        services.digits = c.digits;
        table.resultOpen = c.resultOpen;
        // Nothing clears this preference again and the rows share one fixture, so the rated row
        // has to stay last. It repeats the digits of the row before, and the rate prompt no longer
        // appears.
        if (c.rated) prefs.SetInt(prefkey::kRate, 1);
        flow.LocalPlayerLeft();
        // Guards the iterator arithmetic below: stepping back further than the log is long would
        // be undefined behaviour.
        ASSERT_GE(log.size(), c.tail.size());
        EXPECT_EQ(Log(log.end() - static_cast<long>(c.tail.size()), log.end()), c.tail);
        EXPECT_EQ(log[0], "alert-fade");
    }
}

TEST_F(SessionFlowTest, LeaveAfterLevelUpSkipsTheSignInChance) {
    state.game_session = GameSession::guest;
    // The first digit is 2, which brought the sign-in prompt in the test above. With level-up
    // chips present, the full log shows that no prompt came.
    state.levelUPChip = 500;
    services.digits = {2, 6};
    flow.LocalPlayerLeft();
    EXPECT_EQ(log, (Log{"alert-fade", "open Dashboard", "table reset", "ad"}));
}

}  // namespace
}  // namespace corvanta
