// The practice hand on the virtual clock: the prompt, the deal, the grouping, the scripted
// melds and the one event sent at the close; then three steps for the gallery.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "client/tutorial/tutorial_manager.hpp"
#include "client/tutorial/tutorial_script.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/app/graphics.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace corvanta {
namespace {

// Holds a headless engine with the tutorial opened at its prompt. Tests move it on with Press and
// Step, and requests collect in `sent` instead of reaching a server.
class TutorialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // graphics.
        ASSERT_TRUE(graphics.ok());
        art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
        context = std::make_unique<TutorialContext>(TutorialContext{
            graphics.pictures(),
            [this](const request::Request& request) { sent.push_back(request); },
            [] { return std::string("me-1"); }, [] { return std::string("Avatar/3"); }, 7});
        manager = &engine.root().AddChild("Tutorial").AddComponent<TutorialManager>(*context);
        manager->onTutorialOpenClose(true);
        // Longer than the 0.3 s the overlay takes to fade in, so tests start with the prompt fully
        // shown.
        Step(0.5);
    }

    void Step(double seconds) {
        constexpr double kFrame = 1.0 / 30;
        // Rounded to the nearest frame, so 4.7 s is 141 frames and not 140 when the quotient falls
        // slightly short.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kFrame);
            engine.Frame();
        }
    }

    // Presses the shown step's button.
    void Press() {
        const int shown = manager->shownStep();
        // While no step shows, shownStep() is -1, which must not index Steps(). The assertion
        // leaves Press only; the calling test carries on.
        ASSERT_GE(shown, 0);
        manager->OnPlayerAction(std::string(tutorial::Steps()[shown].action));
    }

    // From the prompt to the dealt, opened hand with step 6 showing.
    void PlayToDealtHand() {
        manager->onAlertClick("start");
        // Six presses use up steps 0 to 5. The sixth is "gamestart", which hides the step and
        // starts the timer's message.
        for (int i = 0; i < 6; ++i) {
            Press();
            Step(0.5);
        }
        // Roughly 4.7 s for the message to type, 2 s while it stays up, and 6 s for the deal and
        // the opening of the hand.
        Step(4.7 + 2 + 6);
    }

    std::vector<std::string> HandCodes() const {
        std::vector<std::string> out;
        for (TCardCell* card : manager->table()->UserCards()) out.push_back(card->code());
        return out;
    }

    void Shoot(const std::string& name) {
        ASSERT_TRUE(testing::Shoot(graphics, "tutorial-" + name));
    }

    engine::VirtualClock clock;
    engine::Engine engine{clock};
    engine::gfx::Graphics graphics{engine, engine::gfx::GraphicsOptions{}};
    std::unique_ptr<TutorialContext> context;
    TutorialManager* manager = nullptr;
    std::vector<request::Request> sent;
};

// Skip, the prompt's close and the back key all end it at once, and it is not offered again in
// this run.
class TutorialSkip : public TutorialTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TutorialSkip, EndsAtOnceWithoutATable) {
    ASSERT_TRUE(manager->promptShown());
    const std::string way = GetParam();
    if (way == "back key") {
        graphics.input().Back();
    } else {
        // The path is made of node names given when the prompt is built, so renaming a node there
        // breaks this lookup.
        engine::Node* button = manager->node().Find("TutorialOverlay/TutorialAlertUI/panel/" + way);
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::gfx::Button>()->onClick().Invoke();
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, "TutorialEnd");
    EXPECT_EQ(sent[0].data, (request::Json{{"uid", "me-1"}}));
    // The table is made by the "playgame" action, which a skipped prompt never reaches.
    EXPECT_EQ(manager->table(), nullptr);
    // The request goes out as closing starts, but isOpen() turns false only after the 0.3 s fade.
    Step(0.5);
    EXPECT_FALSE(manager->isOpen());
    EXPECT_TRUE(manager->answered());
    manager->onTutorialOpenClose(true);
    EXPECT_FALSE(manager->isOpen()) << "answered once in this run";
}

INSTANTIATE_TEST_SUITE_P(Ways, TutorialSkip, ::testing::Values("Skip", "close", "back key"),
                         [](const ::testing::TestParamInfo<const char*>& way) {
                             std::string name = way.param;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "back key" becomes "backkey".
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(TutorialTest, TheBackKeyEndsTheWalkThroughAfterThePrompt) {
    PlayToDealtHand();
    ASSERT_GE(manager->shownStep(), 0);
    graphics.input().Back();
    // With the prompt gone, the back key takes the other branch of the handler, yet the same
    // single request is sent.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, "TutorialEnd");
    Step(0.5);
    EXPECT_FALSE(manager->isOpen());
}

TEST_F(TutorialTest, TheTimerTypesItsMessageThenDealsTheFixedHand) {
    manager->onAlertClick("start");
    for (int i = 0; i < 6; ++i) {
        Press();
        Step(0.5);
    }
    TutorialUI& table = *manager->table();
    EXPECT_EQ(manager->shownStep(), -1);
    EXPECT_FLOAT_EQ(manager->overlayAlpha(), 0);
    EXPECT_TRUE(table.messageBoxShown());
    // The loop has already spent 0.5 s since "gamestart", so this stops at 4.5 s, 0.2 s before the
    // message is complete. The next step goes to 4.9 s, just past it.
    Step(4.7 - 0.5 - 0.2);
    EXPECT_LT(table.gameMessage().size(), tutorial::kTimerMessage.size());
    Step(0.4);
    EXPECT_EQ(table.gameMessage(), tutorial::kTimerMessage);
    EXPECT_EQ(table.dealtCards(), 0);
    // Now 7.1 s in: the box has had its 2 s and the deal is under way.
    Step(2.2);
    EXPECT_FALSE(table.messageBoxShown());
    EXPECT_GT(table.dealtCards(), 0);
    Step(1.5);
    // Three seats with thirteen cards each.
    EXPECT_EQ(table.dealtCards(), 39);
    const std::vector<std::string> fixed(tutorial::kPlayerCards.begin(),
                                         tutorial::kPlayerCards.end());
    EXPECT_EQ(HandCodes(), fixed);
    Step(4);
    EXPECT_EQ(table.seatName(0), "You");
    for (int seat = 1; seat < 3; ++seat) {
        const std::string& name = table.seatName(seat);
        ASSERT_EQ(name.rfind("Guest-", 0), 0u) << name;
        // Six characters are the length of "Guest-", so "Guest-42" gives 42.
        const int number = std::stoi(name.substr(6));
        EXPECT_TRUE(number >= 0 && number <= 998) << name;
    }
    EXPECT_EQ(manager->shownStep(), 6);
    EXPECT_EQ(table.shownTurnButton(), 0);
    EXPECT_FLOAT_EQ(manager->overlayAlpha(), 1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(TutorialTest, GroupingRaisesTheSequenceAndMeldingLaysBothMelds) {
    PlayToDealtHand();
    TutorialUI& table = *manager->table();
    for (int i = 0; i < 3; ++i) {  // steps 6 to 8
        Press();
        Step(0.5);
    }
    ASSERT_EQ(manager->shownStep(), 9);
    // With step 9 shown, currentStep is already 10, the value that makes this action lift the
    // cards.
    Press();  // "groupingCards" with step 10 next
    Step(1.5);
    EXPECT_EQ(manager->shownStep(), 10);
    std::vector<std::string> raised;
    for (TCardCell* card : table.UserCards())
        if (card->isCardUp) raised.push_back(card->code());
    // Sorted as text, so the check does not depend on hand order; that is why "1-l-11" comes
    // before "1-l-9".
    std::sort(raised.begin(), raised.end());
    EXPECT_EQ(raised, (std::vector<std::string>{"1-l-11", "1-l-9", "2-l-10", "2-l-8"}));
    EXPECT_EQ(table.shownTurnButton(), 4);

    Press();  // "meld"
    Step(1);
    EXPECT_EQ(table.cardsOnTable(),
              (std::vector<std::string>{"2-l-8", "1-l-9", "2-l-10", "1-l-11"}));
    // Thirteen cards less the four of the sequence.
    EXPECT_EQ(table.UserCards().size(), 9u);
    EXPECT_EQ(manager->shownStep(), -1);
    // Step 11 appears once the first meld is reported laid, while the second is still to come.
    Step(1.2);
    EXPECT_EQ(manager->shownStep(), 11);
    EXPECT_EQ(table.cardsOnTable().size(), 4u);
    Step(2.2);
    EXPECT_EQ(table.cardsOnTable().size(), 7u);
    EXPECT_EQ(table.tableMelds(),
              (std::vector<std::vector<std::string>>{{"2-f-12", "1-l-12", "1-c-12"}}));
    // The second meld takes three more cards, 9 - 3 = 6. tableMelds() lists that meld alone,
    // although cardsOnTable() counts all seven cards.
    EXPECT_EQ(table.UserCards().size(), 6u);
    EXPECT_TRUE(sent.empty());

    Press();  // step 11
    Step(0.5);
    Press();  // "finish"
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, "TutorialEnd");
    Step(0.5);
    EXPECT_FALSE(manager->isOpen());
}

// What a step points at is left bright and the rest dimmed: inside its focus the frame is drawn
// as with no overlay at all, outside it is not.
TEST_F(TutorialTest, TheFocusIsLeftOutOfTheDimming) {
    struct Pixel {
        int x, y;  // canvas pixels, clear of the step's panel
    };
    struct Case {
        int step;
        Pixel inside, outside;
    };
    manager->onAlertClick("start");
    // Pixel rows count downwards while canvas y counts up. The inside points match marks of the
    // table geometry: 360 - 205 = 155 for the rule panels and 360 + 252 = 612 for the hand.
    for (const Case& c : {Case{3, {640, 155}, {40, 700}}, Case{6, {640, 612}, {40, 40}}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        while (manager->shownStep() < c.step) {
            const bool deals = tutorial::Steps()[manager->shownStep()].action == "gamestart";
            Press();
            // The wait must end with a step on screen, because the loop condition and the next
            // lookup both use shownStep(), and -1 would index outside Steps().
            Step(deals ? 13.5 : 0.5);  // the timer's message, the deal and the opened hand
        }
        ASSERT_EQ(manager->shownStep(), c.step);
        // The focus takes 0.4 s to move and resize, so the hole is at rest by now.
        Step(0.6);
        const auto drawn = [this](Pixel at) {
            EXPECT_TRUE(graphics.Capture(std::filesystem::path(::testing::TempDir()) /
                                         "tutorial-focus.png"));
            return engine::gfx::ColorAt(*graphics.renderer().ReadFrame(), at.x, at.y);
        };
        // Both colours are taken before the overlay is hidden. No time is stepped before the
        // second readings, so the overlay's alpha is what differs between them.
        const engine::gfx::Color inside = drawn(c.inside), outside = drawn(c.outside);
        auto* overlay =
            manager->node().Find("TutorialOverlay")->GetComponent<engine::gfx::CanvasGroup>();
        overlay->SetAlpha(0);
        EXPECT_EQ(inside, drawn(c.inside));
        EXPECT_NE(outside, drawn(c.outside));
        // Showing the next step does not restore the alpha, so it is put back before the second
        // case goes on.
        overlay->SetAlpha(1);
    }
}

// A suite name of its own lets a test filter run the pictures apart from the checks.
class TutorialGallery : public TutorialTest {};

// The prompt, then every step once its message has typed out, up to the closing one.
TEST_F(TutorialGallery, EveryStep) {
    Shoot("00-prompt");
    manager->onAlertClick("start");
    int last = -1;
    // The tick limit turns a walk-through that stalls into a failed count at the end instead of an
    // endless loop.
    for (int tick = 0; tick < 600 && manager->isOpen() && last + 1 < int(tutorial::Steps().size());
         ++tick) {
        const int shown = manager->shownStep();
        // Either the table is playing with no step shown, or the step just photographed is still
        // up; both only need time.
        if (shown < 0 || shown == last) {
            Step(0.1);
            continue;
        }
        // A letter a frame, and a little for the panel to settle.
        Step(static_cast<double>(tutorial::Steps()[shown].message.size()) / 30 + 0.6);
        // Numbers are one above the step index because 00 is the prompt: step 0 is saved as
        // "01-step" and step 9 as "10-step".
        const std::string number = std::to_string(shown + 1);
        Shoot((number.size() < 2 ? "0" : "") + number + "-step");
        last = shown;
        Press();
    }
    EXPECT_EQ(last + 1, int(tutorial::Steps().size()));
}

}  // namespace
}  // namespace corvanta
