/*
 * Walks the help screen by buttons, swipes and the back key, comparing page number, scroll value
 * and highlighted dot. Pages count from 0 and the scroll value is the page divided by the last
 * index, so page 2 of 0 to 4 sits at 0.5. Each action is followed by a Step that lets the movement
 * or closing finish before anything is read.
 */
#include "client/lobby/help/help_ui.hpp"
#include "client/lobby/tests/lobby_scene.hpp"

namespace corvanta {
namespace {

class HelpScenario : public DrawnLobby {
  protected:
    // Uses EXPECT because the ASSERT macros return without a value, which a function returning a
    // reference can't do. The reference is good until the screen is closed.
    HelpUI& Open() {
        Build();
        SignIn();
        EXPECT_TRUE(Tap("Screens/Dashboard/help"));
        Step(1);
        EXPECT_TRUE(HelpUI::Inst());
        return *HelpUI::Inst();
    }
    // Gives the index of the highlighted dot, or -1 when there is none. A second highlighted dot
    // fails the inner check.
    int CurrentDot(const HelpUI& help) const {
        int current = -1;
        for (std::size_t i = 0; i < help.Rounds().size(); ++i) {
            if (help.Rounds()[i]->color() == HelpUI::kDotCurrent) {
                EXPECT_EQ(current, -1);
                current = static_cast<int>(i);
            }
        }
        return current;
    }
    static constexpr const char* kPanel = "Screens/Dashboard/HelpUI/popup/panel/";
};

TEST_F(HelpScenario, ButtonsTurnFivePagesAndStopAtTheEnds) {
    HelpUI& help = Open();
    // This is the index of the last page, not the number of pages.
    EXPECT_EQ(help.noOfPage(), 4);
    ASSERT_TRUE(Tap(std::string(kPanel) + "back"));
    Step(0.3);
    EXPECT_EQ(help.page(), 0);
    EXPECT_EQ(help.scrollValue(), 0);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Tap(std::string(kPanel) + "next"));
    Step(0.3);
    EXPECT_EQ(help.page(), 2);
    EXPECT_FLOAT_EQ(help.scrollValue(), 0.5f);
    EXPECT_EQ(CurrentDot(help), 2);
    // Four presses from page 2 would reach 6; the page stops at 4.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap(std::string(kPanel) + "next"));
    Step(0.3);
    EXPECT_EQ(help.page(), 4);
    EXPECT_FLOAT_EQ(help.scrollValue(), 1.f);  // a press past the end keeps the last page in view
    EXPECT_EQ(CurrentDot(help), 4);
}

// The two lengths lie on either side of the turning distance: 100 pixels springs back, 200 turns
// one page.
TEST_F(HelpScenario, ShortSwipesSnapBackLongOnesTurnThePage) {
    HelpUI& help = Open();
    Swipe({700, 360}, {600, 360});  // 100 pixels to the left
    Step(0.3);
    EXPECT_EQ(help.page(), 0);
    EXPECT_EQ(help.scrollValue(), 0);
    Swipe({700, 360}, {500, 360});  // 200 to the left
    Step(0.3);
    EXPECT_EQ(help.page(), 1);
    EXPECT_FLOAT_EQ(help.scrollValue(), 0.25f);
    Swipe({500, 360}, {700, 360});  // back to the right
    Step(0.3);
    EXPECT_EQ(help.page(), 0);
    Swipe({500, 360}, {700, 360});  // nothing before the first page
    Step(0.3);
    EXPECT_EQ(help.page(), 0);
    EXPECT_EQ(help.scrollValue(), 0);
}

TEST_F(HelpScenario, CloseButtonAndBackKeyRemoveTheScreen) {
    Open();
    ASSERT_TRUE(Tap(std::string(kPanel) + "close"));
    Step(0.6);
    EXPECT_FALSE(HelpUI::Inst());
    ASSERT_TRUE(Tap("Screens/Dashboard/help"));
    Step(1);
    ASSERT_TRUE(HelpUI::Inst());
    graphics.input().Back();
    Step(0.6);
    EXPECT_FALSE(HelpUI::Inst());
}

}  // namespace
}  // namespace corvanta
