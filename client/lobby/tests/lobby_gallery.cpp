// The lobby's screens for the gallery: the dashboard, its pop-ups, private tables and help.
#include "client/lobby/help/help_ui.hpp"
#include "client/lobby/popups/level_up.hpp"
#include "client/lobby/popups/searching_player.hpp"
#include "client/lobby/private_tables/join_table.hpp"
#include "client/lobby/tests/lobby_scene.hpp"
#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/testing/pictures/screenshots.hpp"

namespace corvanta {
namespace {

class LobbyGallery : public DrawnLobby {
  protected:
    // The pictures go in before a test calls Build, so the screens find them when they are made.
    void SetUp() override {
        ASSERT_TRUE(graphics.ok());
        art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
    }
    // Runs two frames first so that the latest change is drawn. A failed ASSERT in here ends this
    // function but not the test that called it, so later pictures are still taken.
    void Shoot(const std::string& name) {
        Step(0.05);
        ASSERT_TRUE(testing::Shoot(graphics, "lobby-" + name));
    }
};

// At level 5 the picture shows both kinds of slot: the six tables open at 1, 3, 5, 7, 9 and 11, so
// three are open and three locked. The level bar stands at 70 of 120, a little over half.
TEST_F(LobbyGallery, DashboardWithSixAndTwelveTables) {
    Build();
    SignIn({{"un", "Aarav Sharma"},
            {"chips", 1250000},
            {"lvc", 5},
            {"ulp", 70},
            {"tlp", 120},
            {"friendRequestCount", 3},
            {"pp", "4"}});
    Push({{"en", "TL"}, {"status", "success"}, {"data", Tables(6)}});
    Step(1.5);
    Shoot("dashboard-6");
    Push({{"en", "TL"}, {"status", "success"}, {"data", Tables(12)}});
    Step(0.2);
    Shoot("dashboard-12");
    dashboard().view().tableScroll->SetHorizontalNormalizedPosition(1);
    Shoot("dashboard-12-scrolled");
    // Table-7 opens at level 1 + 2 * 7 = 15, so for this player the tap brings up the lock message
    // instead of a seat request.
    ASSERT_TRUE(Tap("Screens/Dashboard/tables/content/table-7"));
    Shoot("dashboard-lock-message");
}

TEST_F(LobbyGallery, PopupsAndPrivateTables) {
    Build();
    // Set before the login so that the first opening of the dashboard shows the level-up pop-up.
    state().levelUPChip = 2500;
    SignIn({{"lvc", 4}}, {{"PRIVATE_BV", {100, 500, 1000, 5000}}});
    Push({{"en", "TL"}, {"status", "success"}, {"data", Tables(6)}});
    Step(0.6);
    Shoot("level-up");
    LevelUP::Inst()->onOptionClick("close");
    Step(0.5);
    ASSERT_TRUE(Tap("Screens/Dashboard/privateTable"));
    Step(0.6);
    Shoot("private-table");
    ASSERT_TRUE(Tap("Screens/Dashboard/PrivateTable/popup/panel/createTable/button"));
    Step(0.8);
    Shoot("create-table");
    ASSERT_TRUE(Tap("Screens/Dashboard/CreateTable/popup/panel/seats-1"));
    ASSERT_TRUE(Tap("Screens/Dashboard/CreateTable/popup/panel/target-2"));
    Shoot("create-table-chosen");
    ASSERT_TRUE(Tap("Screens/Dashboard/CreateTable/popup/panel/close"));
    Step(0.6);
    // Joining is reached through the chooser, which has to be opened again after the create
    // screen.
    ASSERT_TRUE(Tap("Screens/Dashboard/privateTable"));
    Step(0.6);
    ASSERT_TRUE(Tap("Screens/Dashboard/PrivateTable/popup/panel/joinTable/button"));
    Step(0.8);
    Shoot("join-table");
    engine.root()
        .Find("Screens/Dashboard/JoinTable")
        ->GetComponent<JoinTable>()
        ->joinCodeField()
        .SetText("K7QX2M");
    Shoot("join-table-typed");
}

TEST_F(LobbyGallery, TheSocialSignInPromptOverTheDashboard) {
    Build();
    SignIn();
    // Fills the slots, which stay empty until a list arrives, so the prompt is pictured over a
    // complete dashboard.
    Push({{"en", "TL"}, {"status", "success"}, {"data", Tables(6)}});
    Step(0.5);
    dashboard().ShowSocialSignInPrompt();
    Step(0.8);
    Shoot("social-sign-in-prompt");
}

TEST_F(LobbyGallery, HelpPagesAndSearchingScreen) {
    Build();
    SignIn();
    ASSERT_TRUE(Tap("Screens/Dashboard/help"));
    Step(1);
    for (int page = 0; page < 5; ++page) {
        Shoot("help-" + std::to_string(page + 1));
        // The turn comes after the picture, so the first picture shows page 0. The fifth turn has
        // nowhere to go and leaves the last page in place.
        HelpUI::Inst()->OnHelpBtnClick("next");
        Step(0.4);
    }
    HelpUI::Inst()->OnHelpBtnClick("close");
    Step(0.6);
    engine::Node& table = engine.root().AddChild("Table");
    table.SetSize({1280, 720});
    ui::TableBackground(table, graphics.pictures());
    game->lobby->OpenSearchingPlayer(table);
    for (int frame = 0; frame < 3; ++frame) {
        Step(0.7);
        Shoot("searching-" + std::to_string(frame + 1));
    }
}

}  // namespace
}  // namespace corvanta
