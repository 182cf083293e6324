/*
 * Checks when the engine resumes its coroutines after each kind of wait, and what ends a routine
 * before its last line. A test starts small Routine functions with StartRoutine, advances the
 * frames by hand with Step, and reads what the routines left in journal or in a counter. The
 * routines reach those through pointers, so whatever is pointed to has to outlive the routine's
 * frame. Ownership runs through the later tests: a routine belongs to a node or to a component,
 * and ends with it.
 */
#include "engine/core/routine.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/completion.hpp"
#include "engine/core/event.hpp"
#include "engine/core/tests/engine_fixture.hpp"
#include "engine/core/tests/label_name.hpp"

namespace engine {
namespace {

using RoutineTest = testing::EngineTest;
using Journal = std::vector<std::string>;

// Routines are free functions: their parameters live in the frame, captures would not.
Routine WaitThenNote(Journal* journal, double seconds, bool realTime, std::string note) {
    // The note is taken by value because the caller's temporary string is gone by the time the
    // wait ends and the frame reads it.
    if (realTime)
        co_await WaitRealtime(seconds);
    else
        co_await Wait(seconds);
    journal->push_back(note);
}

// Has no end of its own, so it runs until something stops it. The wait comes before the increment,
// so starting it leaves the count at 0 and each later resumption adds one.
Routine CountFrames(int* frames) {
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleButRealTimeWaitsDoNot) {
    Node& owner = engine.root().AddChild("owner");
    engine.SetTimeScale(0.5);
    engine.StartRoutine(owner, WaitThenNote(&journal, 1.0, false, "game"));
    engine.StartRoutine(owner, WaitThenNote(&journal, 1.0, true, "real"));

    // Three steps give 0.75 s of real time and, at scale 0.5, 0.375 s of game time, so neither
    // one-second wait is due.
    Step(0.25, 3);
    EXPECT_TRUE(journal.empty());
    Step(0.25);  // 1 s real, 0.5 s game
    EXPECT_EQ(journal, (Journal{"real"}));
    // Now 1.75 s real but only 0.875 s game, still short of the game wait.
    Step(0.25, 3);
    EXPECT_EQ(journal, (Journal{"real"}));
    Step(0.25);  // 2 s real, 1 s game
    EXPECT_EQ(journal, (Journal{"real", "game"}));
    // The steps of 0.25 and their halves are exact in binary, so the sums carry no rounding error
    // and the waits end in exactly the frames expected.
    EXPECT_DOUBLE_EQ(engine.time().time, 1.0);
    EXPECT_DOUBLE_EQ(engine.time().unscaledTime, 2.0);
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitAndNeverResumesTheSameFrame) {
    Node& owner = engine.root().AddChild("owner");
    // Even a wait of zero seconds suspends: the note is missing right after the start and appears
    // with the next frame.
    engine.StartRoutine(owner, WaitThenNote(&journal, 0, false, "zero wait"));
    int frames = 0;
    engine.StartRoutine(owner, CountFrames(&frames));
    EXPECT_TRUE(journal.empty());
    Step(0.01);
    EXPECT_EQ(journal, (Journal{"zero wait"}));
    EXPECT_EQ(frames, 1);
    Step(0.01, 4);
    EXPECT_EQ(frames, 5);
}

// Exactly one of the two waits runs for kind 0 or 1, and the note carries the name of the stage
// that was waited for.
Routine WaitForStage(Journal* journal, int kind) {
    if (kind == 0) co_await EndOfFrame();
    if (kind == 1) co_await NextFixedStep();
    journal->push_back(kind == 0 ? "end of frame" : "fixed step");
}

// Notes the frame's stages around the routines' resumption points.
struct StageNotes : Component {
    // Has to be set right after AddComponent and before the first Step, since the stage methods
    // use it without a null check.
    Journal* journal = nullptr;
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

TEST_F(RoutineTest, EndOfFrameAndFixedStepResumeAtTheirStages) {
    Node& owner = engine.root().AddChild("owner");
    owner.AddComponent<StageNotes>().journal = &journal;
    // Notes the rendering as well, so that the journal can show the end-of-frame resumption coming
    // after it.
    engine.SetRenderStage([&] { journal.push_back("render"); });
    engine.StartRoutine(owner, WaitForStage(&journal, 0));
    // Started second but noted first, because the order comes from the stages of the frame and not
    // from the order of starting.
    engine.StartRoutine(owner, WaitForStage(&journal, 1));
    // A step of 0.02 s runs one fixed step here, so "FixedUpdate" stands in the journal once.
    Step(0.02);
    EXPECT_EQ(journal, (Journal{"FixedUpdate", "fixed step", "Update", "LateUpdate", "render",
                                "end of frame"}));
}

// The predicate captures the pointer and not the value, so each check reads the flag as it is
// then. The bool has to outlive the wait.
Routine PollUntil(const bool* flag, Journal* journal) {
    co_await Until([flag] { return *flag; });
    journal->push_back("until");
}

TEST_F(RoutineTest, UntilChecksEachFrame) {
    bool flag = false;
    engine.StartRoutine(engine.root(), PollUntil(&flag, &journal));
    Step(0.1, 3);
    EXPECT_TRUE(journal.empty());
    // Set between two frames, the change is noticed by the check in the next one.
    flag = true;
    Step(0.1);
    EXPECT_EQ(journal, (Journal{"until"}));
}

// Writes to out only after it has been resumed, so a routine ended during the wait leaves the
// target as it was. The test with the dead owner relies on this.
Routine AwaitReply(Completion<std::string> reply, std::string* out) {
    *out = co_await reply;
}

TEST_F(RoutineTest, CompletionResolvedThroughThePosterResumesWithTheValue) {
    Node& owner = engine.root().AddChild("owner");
    Completion<std::string> reply;
    std::string got;
    engine.StartRoutine(owner, AwaitReply(reply, &got));
    auto post = engine.Poster();
    // The lambda resolves its own copy of reply while the routine awaits another, so the copies
    // must share one state.
    post([reply] { reply.Resolve("ok"); });
    EXPECT_TRUE(got.empty());  // nothing runs before the frame drains the queue
    Step(0.01);
    EXPECT_EQ(got, "ok");

    // Already resolved: no wait at all.
    std::string again;
    // With the value already there the await does not suspend, and again is filled before
    // StartRoutine returns.
    engine.StartRoutine(owner, AwaitReply(reply, &again));
    EXPECT_EQ(again, "ok");
}

TEST_F(RoutineTest, CompletionForADeadOwnerIsNeverApplied) {
    Node& owner = engine.root().AddChild("owner");
    Completion<std::string> reply;
    std::string got = "untouched";
    engine.StartRoutine(owner, AwaitReply(reply, &got));
    Destroy(owner);
    // This frame carries out the destruction, so the routine is gone before Resolve is called.
    // Resolving must then find nobody to resume.
    Step(0.01);
    reply.Resolve("late");
    Step(0.01);
    EXPECT_EQ(got, "untouched");
}

// How the owner is treated; only hiding by scale keeps routines alive.
enum class OwnerChange { Destroy, Deactivate, DeactivateParent, ScaleToZero, Reparent };

struct OwnerCase {
    const char* label;
    OwnerChange change;
    bool keepsRunning;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the engine fixture already has.
class RoutineOwner : public RoutineTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(RoutineOwner, EndsWithItsOwner) {
    const OwnerCase& c = GetParam();
    Node& parent = engine.root().AddChild("parent");
    Node& owner = parent.AddChild("owner");
    int frames = 0;
    RoutineHandle handle = engine.StartRoutine(owner, CountFrames(&frames));
    Step(0.01);
    switch (c.change) {
        case OwnerChange::Destroy:
            Destroy(owner);
            break;
        case OwnerChange::Deactivate:
            owner.SetActive(false);
            break;
        case OwnerChange::DeactivateParent:
            parent.SetActive(false);
            break;
        case OwnerChange::ScaleToZero:
            owner.SetLocalScale({0, 0, 0});
            break;
        case OwnerChange::Reparent:
            owner.SetParent(engine.root());
            break;
    }
    // Three frames with the change in force, before anything is switched on again below.
    Step(0.01, 3);
    // Reactivating does not bring a stopped routine back.
    if (Handle<Node> alive(engine.root().Find("parent/owner")); alive) alive->SetActive(true);
    // Undoes the DeactivateParent case. It changes nothing in the others, where the parent was
    // active all along.
    parent.SetActive(true);
    Step(0.01);
    EXPECT_EQ(handle.running(), c.keepsRunning) << c.label;
    if (c.keepsRunning) {
        // One frame before the change, three after it and one after the reactivation: 1 + 3 + 1 =
        // 5.
        EXPECT_EQ(frames, 5) << c.label;
    } else {
        // One frame before the change, and at most one more for the frame in which a Destroy takes
        // effect.
        EXPECT_LE(frames, 2) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RoutineOwner,
    ::testing::Values(OwnerCase{"destroyed", OwnerChange::Destroy, false},
                      OwnerCase{"deactivated", OwnerChange::Deactivate, false},
                      OwnerCase{"parent deactivated", OwnerChange::DeactivateParent, false},
                      OwnerCase{"scaled to zero", OwnerChange::ScaleToZero, true},
                      OwnerCase{"moved elsewhere", OwnerChange::Reparent, true}),
    testing::LabelName());

// A component whose routine keeps a subscription to its own event in the routine frame.
struct Listener : Component {
    Event<> changed;
    int heard = 0;
    Routine Listen() {
        // A local of the coroutine, so it lives as long as the frame does, and its destructor
        // unsubscribes from changed. The frame must therefore be destroyed before the component
        // that holds the event. The endless loop below keeps it alive until then.
        ScopedSubscription<> sub(changed, [this] { ++heard; });
        for (;;) co_await NextFrame();
    }
};

TEST_F(RoutineTest, FramesEndBeforeTheOwnerTheyReferToIsFreed) {
    Node& owner = engine.root().AddChild("owner");
    Listener& listener = owner.AddComponent<Listener>();
    // Started through the component and not through the engine, which makes the component the
    // owner instead of the node.
    RoutineHandle h = listener.StartRoutine(listener.Listen());
    Step(0.01);
    listener.changed.Raise();
    EXPECT_EQ(listener.heard, 1);
    Destroy(owner);
    Step(0.01);  // the frame's subscription leaves the event while the event still exists
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, ComponentRoutinesEndWithTheirComponent) {
    Node& owner = engine.root().AddChild("owner");
    Listener& listener = owner.AddComponent<Listener>();
    RoutineHandle h = listener.StartRoutine(listener.Listen());
    int frames = 0;
    RoutineHandle nodeOwned = engine.StartRoutine(owner, CountFrames(&frames));
    Listener& other = owner.AddComponent<Listener>();
    RoutineHandle others = other.StartRoutine(other.Listen());
    // Stops only the routines of this component; the first Listener on the same node keeps its
    // own.
    other.StopAllRoutines();
    EXPECT_FALSE(others.running());
    EXPECT_TRUE(h.running());

    Destroy(listener);
    Step(0.01);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(nodeOwned.running());  // the node lives on, and so do its own routines
}

TEST_F(RoutineTest, HandleStopsOneRoutine) {
    int a = 0, b = 0;
    RoutineHandle first = engine.StartRoutine(engine.root(), CountFrames(&a));
    RoutineHandle second = engine.StartRoutine(engine.root(), CountFrames(&b));
    Step(0.01);
    first.Stop();
    first.Stop();  // twice is harmless
    Step(0.01, 2);
    // The first routine saw one frame before it was stopped, the second saw that one and two more.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    // An empty handle can be asked as well and simply reports that nothing runs.
    EXPECT_FALSE(RoutineHandle().running());
}

// Stops itself while running: its frame must survive until it suspends.
Routine StopSelf(RoutineHandle* self, Journal* journal) {
    // This wait lets StartRoutine return and the test assign its handle before the body uses self.
    // Without it, Stop would be called on a handle that is still empty.
    co_await NextFrame();
    self->Stop();
    journal->push_back("after stop");
    co_await NextFrame();
    journal->push_back("never");
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextSuspension) {
    RoutineHandle self;
    self = engine.StartRoutine(engine.root(), StopSelf(&self, &journal));
    Step(0.01, 3);
    EXPECT_EQ(journal, (Journal{"after stop"}));
    EXPECT_FALSE(self.running());
}

// Deactivates its own owner mid-run; the same rule applies.
Routine HideOwner(Node* owner, Journal* journal) {
    co_await NextFrame();
    // Ends this routine from inside its own body. The code up to the next co_await still runs, so
    // "hidden" is noted and "never" is not.
    owner->SetActive(false);
    journal->push_back("hidden");
    co_await NextFrame();
    journal->push_back("never");
}

TEST_F(RoutineTest, DeactivatingItsOwnOwnerEndsAtTheNextSuspension) {
    Node& owner = engine.root().AddChild("owner");
    engine.StartRoutine(owner, HideOwner(&owner, &journal));
    Step(0.01, 3);
    EXPECT_EQ(journal, (Journal{"hidden"}));
}

Routine Inner(Journal* journal) {
    journal->push_back("inner start");
    co_await Wait(0.1);
    journal->push_back("inner end");
}

// Awaiting a Routine runs it as part of this one: it starts at once, and this body goes on in the
// same frame in which the inner one ends.
Routine Outer(Journal* journal) {
    co_await Inner(journal);
    journal->push_back("outer after inner");
    co_await Inner(journal);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndInline) {
    RoutineHandle h = engine.StartRoutine(engine.root(), Outer(&journal));
    EXPECT_EQ(journal, (Journal{"inner start"}));
    Step(0.1);
    // One step of 0.1 s ends the first inner wait, returns to the outer body and starts the second
    // Inner up to its own wait, all within that frame.
    EXPECT_EQ(journal, (Journal{"inner start", "inner end", "outer after inner", "inner start"}));
    Step(0.1);
    EXPECT_EQ(journal.back(), "inner end");
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheNestedOne) {
    RoutineHandle h = engine.StartRoutine(engine.root(), Outer(&journal));
    // The outer routine is suspended inside Inner at this point. The 0.4 s stepped below are well
    // past the inner wait of 0.1 s, so a surviving inner routine would show up in the journal.
    h.Stop();
    Step(0.2, 2);
    EXPECT_EQ(journal, (Journal{"inner start"}));
}

Routine Throws(Journal* journal) {
    co_await NextFrame();
    // Thrown after the first resumption, so it comes up while the engine is stepping the frame and
    // not inside StartRoutine. The counter on the same owner must still get both frames.
    throw std::runtime_error("boom");
    journal->push_back("never");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    int frames = 0;
    RoutineHandle bad = engine.StartRoutine(engine.root(), Throws(&journal));
    engine.StartRoutine(engine.root(), CountFrames(&frames));
    Step(0.01, 2);
    EXPECT_FALSE(bad.running());
    EXPECT_EQ(frames, 2);
}

TEST_F(RoutineTest, InactiveOwnerStartsNothing) {
    Node& owner = engine.root().AddChild("owner");
    owner.SetActive(false);
    // On an active owner this routine would note "x" after one frame. Here the handle is already
    // not running when StartRoutine returns.
    RoutineHandle h = engine.StartRoutine(owner, WaitThenNote(&journal, 0, false, "x"));
    EXPECT_FALSE(h.running());
    Step(0.01);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
