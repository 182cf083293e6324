// The app's assembly of the table with the lobby and the tutorial: a new account walks through
// the tutorial before the dashboard, and the table holds the lobby's waiting screen.
#include "client/app/tests/assembled_scene.hpp"
#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/popups/searching_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/tutorial/tutorial_manager.hpp"

namespace corvanta::testing {
namespace {

struct NewAccount {
    int isTutorial;
    bool tutorialOpens;
};

class TutorialBeforeDashboard : public AssembledScene,
                                public ::testing::WithParamInterface<NewAccount> {};

TEST_P(TutorialBeforeDashboard, OpensOverTheDashboardOnceForANewAccountOnly) {
    SignIn({{"isTutorial", GetParam().isTutorial}});
    ASSERT_EQ(scene->gs().state().currentState, UIState::Dashboard);
    TutorialManager& manager = tutorial->manager();
    ASSERT_EQ(manager.isOpen(), GetParam().tutorialOpens);
    if (!GetParam().tutorialOpens) return;
    EXPECT_TRUE(manager.promptShown());
    EXPECT_FALSE(scene->gs().state().myProfile.isTutorial);
    // Drawn over the dashboard, which joined the scene after it.
    EXPECT_GT(manager.node().GetSiblingIndex(), lobby->dashboard().node().GetSiblingIndex());
    Step(0.4);
    manager.onAlertClick("start");
    Step(1.0);
    EXPECT_EQ(manager.shownStep(), 0);
    manager.onTutorialOpenClose(false);
    ASSERT_EQ(Sent("TutorialEnd"), 1u);
    EXPECT_EQ(LastRequest()["data"]["uid"], "me");
    Step(0.5);
    EXPECT_FALSE(manager.isOpen());
    scene->gs().OpenScreenUI("Dashboard");
    Step(0.1);
    EXPECT_FALSE(manager.isOpen());  // once per new account
}

INSTANTIATE_TEST_SUITE_P(IsTutorial, TutorialBeforeDashboard,
                         ::testing::Values(NewAccount{1, true}, NewAccount{0, false}),
                         [](const ::testing::TestParamInfo<NewAccount>& account) {
                             return "isTutorial" + std::to_string(account.param.isTutorial);
                         });

TEST_F(AssembledScene, ASignInReplyHidesAnOpenTutorial) {
    SignIn({{"isTutorial", 1}});
    ASSERT_TRUE(tutorial->manager().isOpen());
    Push("GAME_LOGIN", {{"un", "Guest 42"}, {"chips", 1200}, {"_id", "me"}, {"ult", "guest"}});
    EXPECT_FALSE(tutorial->manager().isOpen());
}

// A reconnect's sign-in reply asks for the tutorial again while the server has not heard it
// answered: it is offered again only when it went unanswered in this run, and a table taking
// the screen puts the offer away.
struct Answer {
    const char* choice;  // "" when the prompt was left alone
    bool offeredAgain;
};

class TutorialAfterReconnect : public AssembledScene,
                               public ::testing::WithParamInterface<Answer> {};

TEST_P(TutorialAfterReconnect, ComesBackOnlyUnansweredAndNeverStaysOverATable) {
    SignIn({{"isTutorial", 1}});
    TutorialManager& manager = tutorial->manager();
    ASSERT_TRUE(manager.promptShown());
    Step(0.4);
    if (*GetParam().choice) manager.onAlertClick(GetParam().choice);
    Step(0.5);

    Push("GAME_LOGIN", {{"un", "Guest 42"}, {"_id", "me"}, {"ult", "guest"}, {"isTutorial", 1}});
    Step(0.4);
    ASSERT_EQ(scene->gs().state().currentState, UIState::Dashboard);
    EXPECT_EQ(manager.isOpen(), GetParam().offeredAgain);

    SeatAlone();
    ASSERT_EQ(scene->gs().state().currentState, UIState::Play);
    Step(0.5);
    EXPECT_FALSE(manager.isOpen()) << "the table is not covered";
}

INSTANTIATE_TEST_SUITE_P(Answers, TutorialAfterReconnect,
                         ::testing::Values(Answer{"", true}, Answer{"start", false},
                                           Answer{"skip", false}),
                         [](const ::testing::TestParamInfo<Answer>& answer) {
                             return *answer.param.choice ? std::string(answer.param.choice)
                                                         : std::string("unanswered");
                         });

TEST_F(AssembledScene, TheTableHoldsTheLobbysWaitingScreenWhileAlone) {
    SignIn();
    SeatAlone();
    ASSERT_EQ(scene->gs().state().currentState, UIState::Play);
    SearchingPlayer* searching = SearchingPlayer::Inst().get();
    ASSERT_NE(searching, nullptr);
    EXPECT_TRUE(searching->node().IsChildOf(table->play().node()));
    Step(1.0);
    EXPECT_EQ(searching->searchText().rfind("Searching", 0), 0u);
    searching->onInviteClick();
    EXPECT_EQ(LastRequest()["en"], "ITF");
    Json other = Me();
    other["_id"] = "p1";
    other["si"] = 1;
    other["ui"] = {{"_id", "p1"}, {"un", "Aarav"}, {"si", 1}, {"pp", "r1"}};
    Push("JT", other);
    EXPECT_FALSE(SearchingPlayer::Inst());
}

}  // namespace
}  // namespace corvanta::testing
