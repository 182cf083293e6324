/*
 * Checks what a routine gets from co_await on a Tween: true when the tween played out, false when
 * it was ended early, and in which frame the routine goes on. The parameterised test takes one
 * tween through each way of ending and counts the frames until AwaitTween writes to the journal.
 * The tests after it cover several routines waiting for one tween, and a sequence of awaits
 * compared frame by frame with the same moves chained by OnComplete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/tests/engine_fixture.hpp"
#include "engine/core/tests/label_name.hpp"
#include "engine/core/tween.hpp"

namespace engine {
namespace {

using TweenAwaitTest = testing::EngineTest;
using Journal = std::vector<std::string>;

// Writes to the journal only after the await returns, so an entry proves the resumption and a
// second entry would prove a double one.
Routine AwaitTween(Tween tween, Journal* journal) {
    const bool landed = co_await tween;
    journal->push_back(landed ? "completed" : "ended early");
}

// Has no behaviour; it gives BindTo a component that can be destroyed while its node lives on.
struct Binder : Component {};

// AwaitersOwnNodeDestroyed destroys the same node as NodeDestroyed, but there the waiting routine
// belongs to that node too, so nothing is left to resume.
enum class Ending {
    PlaysOut,
    Cancel,
    CancelAll,
    NodeDestroyed,
    BoundComponentDestroyed,
    CancelledBeforeTheAwait,
    AwaitedAfterItPlayedOut,
    AwaitersOwnNodeDestroyed,
};

struct EndingCase {
    const char* label;
    Ending ending;
    const char* heard;   // empty: the routine never resumes
    int framesToResume;  // after the change; 0: without suspending
};

class TweenAwait : public TweenAwaitTest, public ::testing::WithParamInterface<EndingCase> {};

// However the tween ends, the awaiting routine is resumed once and learns how, unless its own
// owner is gone; it is never left waiting.
TEST_P(TweenAwait, ResumesHoweverTheTweenEnds) {
    const EndingCase& c = GetParam();
    Node& n = engine.root().AddChild("n");
    Binder& binder = n.AddComponent<Binder>();
    // Normally the routine belongs to a separate node, so that destroying n ends the tween but not
    // the routine waiting for it.
    Node& watcher =
        c.ending == Ending::AwaitersOwnNodeDestroyed ? n : engine.root().AddChild("watcher");
    // Linear from 0 to 100 in 0.5 s, so after the two steps of 0.125 s below the node is half way,
    // at x = 50.
    Tween tween = Tween::MoveLocal(n, {100, 0, 0}, 0.5).SetEase(Ease::Linear).BindTo(binder);
    // Wrapped in a lambda because the cases start the routine at different moments, before or
    // after the tween has ended.
    const auto start = [&] { return engine.StartRoutine(watcher, AwaitTween(tween, &journal)); };

    RoutineHandle routine;
    if (c.ending == Ending::CancelledBeforeTheAwait) {
        tween.Cancel();
        routine = start();
    } else if (c.ending == Ending::AwaitedAfterItPlayedOut) {
        // 0.75 s in all, past the 0.5 s of the tween, so it has landed before anyone awaits it.
        Step(0.125, 6);
        routine = start();
    } else {
        routine = start();
        Step(0.125, 2);
        switch (c.ending) {
            case Ending::Cancel:
                tween.Cancel();
                break;
            case Ending::CancelAll:
                Tween::CancelAll(n);
                break;
            case Ending::NodeDestroyed:
            case Ending::AwaitersOwnNodeDestroyed:
                Destroy(n);
                break;
            case Ending::BoundComponentDestroyed:
                Destroy(binder);
                break;
            // Only PlaysOut comes here; the cases that end the tween before the await were handled
            // above.
            default:
                break;
        }
    }
    int frames = 0;
    // When start() has already filled the journal, the loop is skipped and frames stays 0. The
    // limit of 10 frames ends the loop for the routine that is never resumed.
    while (journal.empty() && frames < 10) {
        Step(0.125);
        ++frames;
    }
    const std::string heard = journal.empty() ? "" : journal.front();
    EXPECT_EQ(heard, c.heard) << c.label;
    if (!heard.empty()) {
        EXPECT_EQ(frames, c.framesToResume) << c.label;
    }
    EXPECT_LE(journal.size(), 1u) << c.label;
    EXPECT_FALSE(routine.running()) << c.label;
    EXPECT_FALSE(tween.running()) << c.label;
    // The handle is empty once n is destroyed, and the check is skipped. Where the node lives on,
    // x below 100 shows that ending early did not jump to the target.
    if (Handle<Node> alive = engine.root().FindChild("n"); alive && heard == "ended early") {
        EXPECT_LT(alive->localPosition().x, 100) << c.label << ": stopped where it was";
    }
}

// A cancelled tween resumes its routine in the next frame and not inside Cancel, hence 1. A
// destroyed node or component takes one frame more.
INSTANTIATE_TEST_SUITE_P(
    Endings, TweenAwait,
    ::testing::Values(
        // 0.25 s in: 0.25 s to go, in the frame that lands it.
        EndingCase{"plays out", Ending::PlaysOut, "completed", 2},
        EndingCase{"cancelled", Ending::Cancel, "ended early", 1},
        EndingCase{"cancel all of its node", Ending::CancelAll, "ended early", 1},
        // Destroyed at the end of the next frame, seen by the tween stage after it.
        EndingCase{"node destroyed mid await", Ending::NodeDestroyed, "ended early", 2},
        EndingCase{"bound component destroyed", Ending::BoundComponentDestroyed, "ended early", 2},
        EndingCase{"await after cancel", Ending::CancelledBeforeTheAwait, "ended early", 0},
        EndingCase{"await after it played out", Ending::AwaitedAfterItPlayedOut, "completed", 0},
        EndingCase{"awaiting routine's own node destroyed", Ending::AwaitersOwnNodeDestroyed, "",
                   0}),
    testing::LabelName());

TEST_F(TweenAwaitTest, EveryRoutineAwaitingOneTweenResumes) {
    Node& n = engine.root().AddChild("n");
    Tween tween = Tween::MoveLocal(n, {100, 0, 0}, 0.25);
    engine.StartRoutine(engine.root(), AwaitTween(tween, &journal));
    // This routine belongs to the moved node and the other to the root; the cancellation must
    // reach both, whoever owns them.
    engine.StartRoutine(n, AwaitTween(tween, &journal));
    Step(0.125);
    tween.Cancel();
    Step(0.125);
    EXPECT_EQ(journal, (Journal{"ended early", "ended early"}));
}

// The second tween is created only when the first await returns, so it starts from where the first
// one landed.
Routine MoveTwice(Node* n) {
    co_await Tween::MoveLocal(*n, {10, 0, 0}, 0.1).SetEase(Ease::Linear);
    co_await Tween::MoveLocal(*n, {10, 10, 0}, 0.1).SetEase(Ease::Linear);
}

// Awaiting resumes right after the completion, so a sequence of awaits runs frame for frame
// as the same tweens chained through OnComplete.
TEST_F(TweenAwaitTest, AwaitedStepsKeepTheTimingOfChainedCompletions) {
    Node& chained = engine.root().AddChild("chained");
    Node& awaited = engine.root().AddChild("awaited");
    Tween::MoveLocal(chained, {10, 0, 0}, 0.1).SetEase(Ease::Linear).OnComplete([&chained] {
        Tween::MoveLocal(chained, {10, 10, 0}, 0.1).SetEase(Ease::Linear);
    });
    RoutineHandle routine = engine.StartRoutine(awaited, MoveTwice(&awaited));
    // 12 frames of 0.025 s are 0.3 s, enough for both moves of 0.1 s and some frames after.
    // Comparing in each frame catches a lag of even one frame, which the end positions alone would
    // hide.
    for (int frame = 0; frame < 12; ++frame) {
        Step(0.025);
        ASSERT_EQ(awaited.localPosition(), chained.localPosition()) << "frame " << frame;
    }
    EXPECT_EQ(awaited.localPosition(), (Vec3{10, 10, 0}));
    EXPECT_FALSE(routine.running());
}

}  // namespace
}  // namespace engine
