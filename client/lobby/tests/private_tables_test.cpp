/*
 * Drives the private-table screens by tapping nodes in a drawn lobby, and checks what they show,
 * which requests they send and when an advert video comes first. The scenarios build a game, sign
 * in with chosen player data and settings, tap by path, then step time on so that a screen has
 * opened or gone before it is looked up. Loops reset the game or close the screen between rounds,
 * so that one round's state does not decide the next. The last test needs no scene and compares
 * finished share texts.
 */
#include "client/lobby/private_tables/create_table.hpp"
#include "client/lobby/private_tables/join_table.hpp"
#include "client/lobby/private_tables/private_table.hpp"
#include "client/lobby/tests/lobby_scene.hpp"
#include "client/lobby/texts/lobby_texts.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

// These paths end in a slash so that a button's name can be appended. The sums start with
// std::string because two char pointers cannot be added.
constexpr const char* kChooser = "Screens/Dashboard/PrivateTable/popup/panel/";
constexpr const char* kCreate = "Screens/Dashboard/CreateTable/popup/panel/";
constexpr const char* kJoin = "Screens/Dashboard/JoinTable/popup/panel/";

class PrivateTableScenario : public DrawnLobby {
  protected:
    // nlohmann::json takes a braced pair that starts with a string as an object member, so this is
    // an object with one key holding an array of four numbers.
    static Json Boots() { return {{"PRIVATE_BV", {100, 500, 1000, 5000}}}; }

    // Takes the player's route from the dashboard through the chooser, and returns a reference
    // into the live scene, which must not be used once that screen has closed or the game is
    // reset. EXPECT is used because the ASSERT macros only work in functions returning void.
    CreateTable& OpenCreate() {
        EXPECT_TRUE(Tap("Screens/Dashboard/privateTable"));
        Step(0.5);
        EXPECT_TRUE(Tap(std::string(kChooser) + "createTable/button"));
        Step(0.7);
        engine::Node* node = engine.root().Find("Screens/Dashboard/CreateTable");
        EXPECT_NE(node, nullptr);
        return *node->GetComponent<CreateTable>();
    }
};

// The slider's value is an index into the boot list, not an amount. With 1200 chips the highest
// affordable boot is 1000, at index 2, so the maximum is 2. 5000 chips reach index 3, as a boot
// equal to the chips still counts. 50 chips afford nothing, yet the lowest boot stays on offer.
TEST_F(PrivateTableScenario, SliderOffersOnlyAffordableBootValues) {
    struct Case {
        double chips;
        float max;
        const char* shown;
    };
    for (const Case& c :
         {Case{1200, 2, "500"}, Case{300, 0, "100"}, Case{50, 0, "100"}, Case{5000, 3, "500"}}) {
        Build();
        SignIn({{"chips", c.chips}}, Boots());
        CreateTable& create = OpenCreate();
        EXPECT_EQ(create.slider().minValue(), 0) << c.chips;
        EXPECT_EQ(create.slider().maxValue(), c.max) << c.chips;
        EXPECT_EQ(create.entryTxt().text(), c.shown) << c.chips;
        // Moving to the far end shows that the index is turned back into an amount: position 2
        // must give a boot of 1000.
        create.slider().SetValue(c.max);
        EXPECT_EQ(create.bv(),
                  Boots()["PRIVATE_BV"][static_cast<std::size_t>(c.max)].get<double>());
        // The game goes before the next Build, so the next player signs in to a fresh lobby.
        game.reset();
        Step(0.1);
    }
}

TEST_F(PrivateTableScenario, CreateSendsSeatsTargetAndBootValue) {
    Build();
    SignIn({{"chips", 1200}}, Boots());
    CreateTable& create = OpenCreate();
    // The labels are compared in order because the target buttons are tapped by index below.
    ASSERT_EQ(create.targetPointsTxt().size(), 4u);
    std::vector<std::string> labels;
    for (const auto* label : create.targetPointsTxt()) labels.push_back(label->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"Quick", "100", "200", "300"}));

    struct Case {
        const char* seats;
        const char* target;
        int ms;
        int sentTarget;
    };
    // The sent seat count is the button's index plus two. "target-0" is the "Quick" label and
    // sends 0, while "target-2" sends the 200 it shows.
    const Case cases[] = {{"seats-0", "target-0", 2, 0},
                          {"seats-1", "target-2", 3, 200},
                          {"seats-2", "target-3", 4, 300}};
    for (const Case& c : cases) {
        // The first round uses the screen opened above; later rounds must open it again, because a
        // successful create closes it.
        if (!engine.root().Find("Screens/Dashboard/CreateTable")) OpenCreate();

        ASSERT_TRUE(Tap(std::string(kCreate) + c.seats));
        ASSERT_TRUE(Tap(std::string(kCreate) + c.target));
        ASSERT_TRUE(Tap(std::string(kCreate) + "create"));
        const auto sent = Requests("MPR");
        ASSERT_FALSE(sent.empty());
        // The slider is left alone, so the boot is the 500 that 1200 chips start with. The last
        // request is the one to look at, since all rounds share one session.
        EXPECT_EQ(sent.back()["data"],
                  (Json{{"bv", 500}, {"_ip", 1}, {"ms", c.ms}, {"target", c.sentTarget}}));
        EXPECT_TRUE(session().preloader().isPreloaderOn());
        Step(0.5);
        EXPECT_EQ(engine.root().Find("Screens/Dashboard/CreateTable"), nullptr);
        // Without this the next round would find the preloader still on from this one, and its
        // check would prove nothing.
        session().preloader().DisablePreloader();
    }
    EXPECT_EQ(Requests("MPR").size(), 3u);
}

TEST_F(PrivateTableScenario, JoinSendsTheCodeAsTypedAndNothingWhenEmpty) {
    Build();
    SignIn();
    ASSERT_TRUE(Tap("Screens/Dashboard/privateTable"));
    Step(0.5);
    ASSERT_TRUE(Tap(std::string(kChooser) + "joinTable/button"));
    Step(0.7);
    EXPECT_EQ(engine.root().Find("Screens/Dashboard/PrivateTable"), nullptr);  // the chooser closed
    ASSERT_TRUE(Tap(std::string(kJoin) + "join"));
    // An empty code sends nothing and leaves the dialog open for another try.
    EXPECT_TRUE(Requests("JPR").empty());
    ASSERT_NE(engine.root().Find("Screens/Dashboard/JoinTable"), nullptr);

    engine.root()
        .Find("Screens/Dashboard/JoinTable")
        ->GetComponent<JoinTable>()
        ->joinCodeField()
        .SetText("k7qx 2m");
    ASSERT_TRUE(Tap(std::string(kJoin) + "join"));
    ASSERT_EQ(Requests("JPR").size(), 1u);
    // The lower case and the inner space must arrive unchanged, so the client neither trims nor
    // normalises a code.
    EXPECT_EQ(Requests("JPR")[0]["data"], (Json{{"code", "k7qx 2m"}}));
    Step(0.5);
    EXPECT_EQ(engine.root().Find("Screens/Dashboard/JoinTable"), nullptr);
}

// CTRVP 10 must bring a video on every attempt and 0 on none; five attempts make it unlikely that
// a chance in between would pass either case.
TEST_F(PrivateTableScenario, VideoBeforeCreateOrJoinFollowsItsChance) {
    int videos = 0;
    std::function<void()> finish;
    LaterScreens later;
    later.advertsVisible = [] { return true; };
    later.rewardedVideoReady = [] { return true; };
    // The completion callback is kept rather than run, so the test decides when the video ends and
    // can look at the screen before that.
    later.showRewardedVideo = [&](std::function<void()> done) {
        ++videos;
        finish = std::move(done);
    };
    struct Case {
        int ctrvp;
        bool video;
    };
    for (const Case c : {Case{10, true}, Case{0, false}}) {
        videos = 0;
        finish = nullptr;
        Build(later);
        SignIn({}, {{"CTRV", true}, {"CTRVP", c.ctrvp}});
        for (int attempt = 0; attempt < 5; ++attempt) {
            ASSERT_TRUE(Tap("Screens/Dashboard/privateTable"));
            Step(0.5);
            ASSERT_TRUE(engine.root()
                            .Find("Screens/Dashboard/PrivateTable")
                            ->GetComponent<PrivateTable>()
                            ->adButtonsShown());
            ASSERT_TRUE(Tap(std::string(kChooser) + "joinTablead/button"));
            Step(0.1);
            if (c.video) {
                // The join screen must wait for the completion callback; opening it as soon as the
                // video starts would fail here.
                EXPECT_EQ(engine.root().Find("Screens/Dashboard/JoinTable"), nullptr);
                ASSERT_TRUE(finish);
                finish();
            }
            Step(0.7);
            ASSERT_NE(engine.root().Find("Screens/Dashboard/JoinTable"), nullptr) << c.ctrvp;
            // The join screen is closed again so that the next attempt can start from the
            // dashboard's button.
            engine.root()
                .Find("Screens/Dashboard/JoinTable")
                ->GetComponent<JoinTable>()
                ->OpenScreen(false);
            Step(0.5);
        }
        EXPECT_EQ(videos, c.video ? 5 : 0) << c.ctrvp;
        game.reset();
        Step(0.1);
    }
}

TEST_F(PrivateTableScenario, VideoClosedEarlyLeavesThePlayerOnTheChooser) {
    LaterScreens later;
    later.advertsVisible = [] { return true; };
    later.rewardedVideoReady = [] { return true; };
    later.showRewardedVideo = [](std::function<void()>) {};  // never completes
    Build(later);
    SignIn({}, {{"CTRV", true}, {"CTRVP", 10}});
    ASSERT_TRUE(Tap("Screens/Dashboard/privateTable"));
    Step(0.5);
    ASSERT_TRUE(Tap(std::string(kChooser) + "createTablead/button"));
    // One second is longer than the 0.7 after which the create screen is expected elsewhere, so
    // its absence is not just a matter of timing.
    Step(1);
    EXPECT_NE(engine.root().Find("Screens/Dashboard/PrivateTable"), nullptr);
    EXPECT_EQ(engine.root().Find("Screens/Dashboard/CreateTable"), nullptr);
}

// CTRV on its own does not bring the advert buttons; this lobby is built without the hooks that
// report adverts as visible.
TEST_F(PrivateTableScenario, WithoutAdvertsTheChooserShowsPlainButtons) {
    Build();
    SignIn({}, {{"CTRV", true}});
    ASSERT_TRUE(Tap("Screens/Dashboard/privateTable"));
    Step(0.5);
    EXPECT_FALSE(engine.root()
                     .Find("Screens/Dashboard/PrivateTable")
                     ->GetComponent<PrivateTable>()
                     ->adButtonsShown());
}

// The two boots cover both number styles: 1000 is written with a comma, 2500000 is shortened to
// 2.5M.
TEST(PrivateTableShareText, CodeInQuotesAndStorePageAfterALineBreakAndASpace) {
    EXPECT_EQ(
        lobby_text::PrivateTableShareText("K7QX2M", 1000, "https://store/details?id=x"),
        "Hey, Let's go! Use my private room code 'K7QX2M' and come on the game to play a "
        "private room with 1,000 coins. If you had not installed yet then go to store and "
        "download now! You can download that Corvanta online from \n https://store/details?id=x");
    EXPECT_EQ(lobby_text::PrivateTableShareText("AB", 2500000, "s"),
              "Hey, Let's go! Use my private room code 'AB' and come on the game to play a "
              "private room with 2.5M coins. If you had not installed yet then go to store and "
              "download now! You can download that Corvanta online from \n s");
    EXPECT_EQ(lobby_text::DashboardShareText("Play with me", "https://store"),
              "Play with me\t\nhttps://store");
}

}  // namespace
}  // namespace corvanta
