/*
 * Checks the values a Tween sets, the clock it follows and what ends it. The tests start tweens on
 * nodes under the engine's root, advance time with Step, and then compare the node's properties or
 * what the callbacks recorded. The two parameterised tests change or destroy the owning node or
 * the bound component half-way and look at whether the tween still completes. Destruction ends a
 * tween one frame later than the call, which explains the extra update those tests count.
 */
#include "engine/core/tween.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/fadable.hpp"
#include "engine/core/tests/engine_fixture.hpp"
#include "engine/core/tests/label_name.hpp"

namespace engine {
namespace {

using TweenTest = testing::EngineTest;

// Stands in for the rendering layer's canvas group.
struct Group : Component, Fadable {
    // Plain storage behind the Fadable interface, so the test can read directly what Tween::Fade
    // has set.
    float value = 1;
    float alpha() const override { return value; }
    void SetAlpha(float a) override { value = a; }
};

TEST_F(TweenTest, FinishedTweenLandsExactlyOnItsTarget) {
    Node& n = engine.root().AddChild("n");
    n.AddComponent<Group>();
    // These decimals have no exact binary form, and the comparisons below are exact. They hold
    // only if the last step assigns the target itself and not a value computed from start and
    // ease.
    const Vec3 target{123.456f, -78.9f, 0.25f};
    Tween::Move(n, target, 0.3).SetEase(Ease::OutBounce);
    Tween::Scale(n, {0.001f, 0.001f, 1}, 0.3).SetEase(Ease::InBack);
    Tween::Size(n, {120, 165}, 0.3).SetEase(Ease::OutBack);
    Tween::RotateLocal(n, {0, 90, 0}, 0.3).SetEase(Ease::InOutSine);
    Tween::Fade(n, 0.5f, 0.3).SetEase(Ease::InExpo);
    // 30 frames of 1/60 s are 0.5 s, safely past the 0.3 s of the tweens. 0.3 s is no exact number
    // of such steps in floating point, so the landing must not depend on hitting it.
    Step(1.0 / 60, 30);
    EXPECT_EQ(n.position(), target);
    EXPECT_EQ(n.localScale(), (Vec3{0.001f, 0.001f, 1}));
    EXPECT_EQ(n.size(), (Vec2{120, 165}));
    EXPECT_EQ(n.localEulerAngles(), (Vec3{0, 90, 0}));
    EXPECT_EQ(n.GetComponent<Group>()->value, 0.5f);
    EXPECT_FALSE(Tween::IsTweening(n));
}

TEST_F(TweenTest, DefaultsAreOneSecondOfEaseOutExpoWithoutDelay) {
    Node& n = engine.root().AddChild("n");
    bool done = false;
    // Neither a duration nor an ease is given, so the checks below pin the defaults.
    Tween::MoveLocal(n, {100, 0, 0}).OnComplete([&] { done = true; });
    Step(0.5);
    // Half of the default second has passed, so x must be 100 times the ease at 0.5.
    EXPECT_NEAR(n.localPosition().x, 100 * Evaluate(Ease::OutExpo, 0.5f), 1e-3f);
    EXPECT_FALSE(done);
    Step(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(n.localPosition().x, 100);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    Node& n = engine.root().AddChild("n");
    Tween::MoveLocal(n, {100, 0, 0}, 1).SetDelay(0.5).SetEase(Ease::Linear);
    Step(0.25);
    n.SetLocalPosition({50, 0, 0});  // moved during the delay: the tween starts from here
    // Uses up the rest of the 0.5 s delay with no time left over for the move, so x is still the
    // 50 set by hand.
    Step(0.25);
    EXPECT_EQ(n.localPosition().x, 50);
    Step(0.5);
    // Half of the one-second move from 50 to 100 gives 50 + 25 = 75. A start value read at
    // creation would have given 50.
    EXPECT_NEAR(n.localPosition().x, 75, 1e-3f);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTimeScale) {
    Node& game = engine.root().AddChild("game");
    Node& real = engine.root().AddChild("real");
    Tween::MoveAxis(game, Axis::Y, 10, 1, Space::Local).SetEase(Ease::Linear);
    Tween::MoveAxis(real, Axis::Y, 10, 1, Space::Local).SetEase(Ease::Linear).SetRealTime();
    // Scale 0 halts game time altogether, so only the real-time tween moves: half of its second
    // takes it to 5.
    engine.SetTimeScale(0);
    Step(0.5);
    EXPECT_EQ(game.localPosition().y, 0);
    EXPECT_NEAR(real.localPosition().y, 5, 1e-3f);
}

TEST_F(TweenTest, ValueTweenReportsEasedValues) {
    Node& owner = engine.root().AddChild("owner");
    std::vector<float> seen;
    Tween::Value(owner, 10, 20, 0.5, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(0.25, 3);
    // Three frames but two reports, at 0.25 s and 0.5 s: nothing is reported at the start and
    // nothing after the end.
    ASSERT_EQ(seen.size(), 2u);
    // 10 + (20 - 10) * 0.5 = 15.
    EXPECT_NEAR(seen[0], 15, 1e-4f);
    EXPECT_EQ(seen[1], 20);
}

TEST_F(TweenTest, WorldMovesAndRotationsAccountForTheParent) {
    Node& parent = engine.root().AddChild("parent");
    // The parent sits at x = 100, turned 90 degrees about z. The world target (100, 50) is (0, 50)
    // away from it, and turning that back by 90 degrees gives the local position (50, 0). The
    // world angle of 90 equals the parent's, which leaves a local angle of 0.
    parent.SetLocalPosition({100, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    Node& n = parent.AddChild("n");
    Tween::Move(n, {100, 50, 0}, 0.1);
    Tween::Rotate(n, {0, 0, 90}, 0.1);
    Tween::MoveAxis(engine.root().AddChild("x"), Axis::X, -300, 0.1);
    Step(0.1, 2);
    EXPECT_NEAR(n.localPosition().x, 50, 1e-3f);
    EXPECT_NEAR(n.localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(n.localEulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(engine.root().FindChild("x")->position().x, -300);
}

TEST_F(TweenTest, CancelStopsWithoutCompleting) {
    Node& n = engine.root().AddChild("n");
    Node& other = engine.root().AddChild("other");
    bool completed = false;
    Tween::MoveLocal(n, {100, 0, 0}, 1).OnComplete([&] { completed = true; });
    Tween::Scale(n, {2, 2, 2}, 1);
    // Two moves run on the same node; cancelling this one through its handle must leave the other
    // to reach y = 100.
    Tween single = Tween::MoveLocal(other, {100, 0, 0}, 1);
    Tween::MoveLocal(other, {0, 100, 0}, 1);  // later tween of the same node keeps going
    Step(0.25, 2);
    const Vec3 stoppedAt = n.localPosition();
    // Ends both tweens of n, the move and the scale, without naming either.
    Tween::CancelAll(n);
    single.Cancel();
    EXPECT_FALSE(single.running());
    // Two more seconds would have finished every one-second tween still alive, so the unchanged
    // position shows that those of n are gone.
    Step(1, 2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(n.localPosition(), stoppedAt);
    EXPECT_EQ(other.localPosition().y, 100);
}

// The owner's fate decides a tween's: destroyed drops it, deactivated and scale 0 keep it.
struct FateCase {
    const char* label;
    int change;  // 0 destroy, 1 deactivate, 2 scale to zero
    bool completes;
};

class TweenOwner : public TweenTest, public ::testing::WithParamInterface<FateCase> {};

TEST_P(TweenOwner, FollowsItsNode) {
    const FateCase& c = GetParam();
    Node& n = engine.root().AddChild("n");
    int updates = 0;
    bool completed = false;
    // Started on n, so n is its owner even though the values only go to a counter.
    Tween::Value(n, 0, 1, 0.5, [&](float) { ++updates; }).OnComplete([&] { completed = true; });
    Step(0.1, 2);
    if (c.change == 0) Destroy(n);
    if (c.change == 1) n.SetActive(false);
    if (c.change == 2) n.SetLocalScale({0, 0, 0});
    // With the 0.2 s before the change this makes 0.8 s, enough for a surviving tween of 0.5 s to
    // complete.
    Step(0.1, 6);
    EXPECT_EQ(completed, c.completes) << c.label;
    if (!c.completes) {
        // Two updates came before the change and one in the frame that carries out the Destroy: 2
        // + 1 = 3.
        EXPECT_EQ(updates, 3) << c.label;  // the frame of the destroy still steps it
    }
}

INSTANTIATE_TEST_SUITE_P(Fates, TweenOwner,
                         ::testing::Values(FateCase{"destroyed", 0, false},
                                           FateCase{"deactivated", 1, true},
                                           FateCase{"scaled to zero", 2, true}),
                         testing::LabelName());

// Moves another node with callbacks that use `this`, as a table controller moves a card.
struct Mover : Component {
    int moves = 0;
    int ticks = 0;
    // This pointer and the next lead to locals of the test and not to members, so the results can
    // still be read after the component has been destroyed.
    int* seen = nullptr;
    bool* completed = nullptr;
    // The first tween belongs to the card, which outlives the component in every case, so only
    // BindTo can end it together with this object. The second runs on the component's own node.
    // Both callbacks use this, which makes the binding necessary.
    void MoveBound(Node& card) {
        Tween::MoveLocal(card, {100, 0, 0}, 0.5).BindTo(*this).OnUpdate([this](float) {
            *seen = ++moves;
        });
        Tween::Value(node(), 0, 1, 0.5, [this](float) { ++ticks; })
            .BindTo(*this)
            .OnComplete([this] { *completed = true; });
    }
};

struct BoundCase {
    const char* label;
    int change;  // 0 destroy the component, 1 destroy its node, 2 disable it, 3 deactivate its node
    bool keepsRunning;
};

class BoundTween : public TweenTest, public ::testing::WithParamInterface<BoundCase> {};

// A bound tween ends with its component, so its callbacks never run on a destroyed `this`
// (the sanitizers would catch it); while the component lives, it plays out.
TEST_P(BoundTween, EndsWithTheComponentThatStartedIt) {
    const BoundCase& c = GetParam();
    Node& controller = engine.root().AddChild("controller");
    Node& card = engine.root().AddChild("card");
    Node& free = engine.root().AddChild("free");
    Mover& mover = controller.AddComponent<Mover>();
    int seen = 0;
    bool completed = false;
    // Both pointers must be set before MoveBound, since the callbacks write through them
    // unchecked.
    mover.seen = &seen;
    mover.completed = &completed;
    mover.MoveBound(card);
    Tween::MoveLocal(free, {100, 0, 0}, 0.5);  // not bound: lives on whatever happens
    Step(0.125, 2);
    if (c.change == 0) Destroy(mover);
    // Takes the mover along with the node, so the tween on the card must end although the card
    // itself is untouched.
    if (c.change == 1) Destroy(controller);
    // Neither disabling the component nor deactivating its node destroys it, so its tweens go on
    // to the end.
    if (c.change == 2) mover.SetEnabled(false);
    if (c.change == 3) controller.SetActive(false);
    // Read after the change but before the next frame, so the check below counts only the updates
    // that came later.
    const int seenBefore = seen;
    Step(0.125, 4);
    EXPECT_EQ(completed, c.keepsRunning) << c.label;
    // Compares two truth values: the card is at 100 exactly when the case says that the tween
    // keeps running.
    EXPECT_EQ(card.localPosition().x == 100, c.keepsRunning) << c.label;
    if (!c.keepsRunning) {
        EXPECT_EQ(seen, seenBefore + 1)
            << c.label << ": only the frame of the destroy still steps it";
    }
    // Holds in every case: 0.75 s have passed, so the tween of 0.5 s was either ended early or has
    // finished.
    EXPECT_FALSE(Tween::IsTweening(card)) << c.label;
    EXPECT_EQ(free.localPosition().x, 100) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Changes, BoundTween,
                         ::testing::Values(BoundCase{"component destroyed", 0, false},
                                           BoundCase{"its node destroyed", 1, false},
                                           BoundCase{"component disabled", 2, true},
                                           BoundCase{"its node deactivated", 3, true}),
                         testing::LabelName());

TEST_F(TweenTest, CompletionMayChainTheNextTween) {
    Node& n = engine.root().AddChild("n");
    // n is captured by reference, which holds because the node lives until the test has ended.
    Tween::MoveLocal(n, {10, 0, 0}, 0.1).OnComplete([&n] {
        // Starts a tween from inside the completion of another on the same node, while the engine
        // is stepping the frame. The new one must be taken up and run from (10, 0, 0).
        Tween::MoveLocal(n, {10, 10, 0}, 0.1);
    });
    // 0.4 s for two moves of 0.1 s, which leaves room for the second to start a frame after the
    // first has landed.
    Step(0.1, 4);
    EXPECT_EQ(n.localPosition(), (Vec3{10, 10, 0}));
}

}  // namespace
}  // namespace engine
