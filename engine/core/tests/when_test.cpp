/*
 * Checks when WhenAll and WhenAny let an awaiting routine go on, which index WhenAny gives, and
 * what becomes of the routines a join was running. The table test turns a list of items into
 * tweens and routines, hands them to one joining routine, and steps fixed frames until that
 * routine records the clock and index. The later tests have routines write to a shared journal as
 * they finish and as their frames are destroyed, so the order of entries shows who was stopped and
 * when.
 */
#include "engine/core/when.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/tests/engine_fixture.hpp"
#include "engine/core/tests/label_name.hpp"

namespace engine {
namespace {

using WhenTest = testing::EngineTest;
using Journal = std::vector<std::string>;

// Frames of 1/8 s: every duration below is a whole number of frames, exactly.
constexpr double kFrame = 0.125;

enum class Kind {
    Tween,           // a tween of `seconds`
    Routine,         // a routine waiting `seconds`
    TweenInRoutine,  // a routine awaiting a tween of `seconds`
    Throwing,        // a routine that throws after `seconds`
    Cancelled,       // a tween of `seconds`, cancelled 0.25 s in
    Ended,           // a tween cancelled before the join
};

struct Item {
    Kind kind;
    double seconds = 0;
};

// One row of the table. `resumesAt` is engine time in seconds; 0 means the join must pass before a
// frame is stepped. `index` is compared for WhenAny rows, and WhenAll rows fill it with 0.
struct JoinCase {
    const char* label;
    bool any;
    std::vector<Item> items;
    double resumesAt;
    std::size_t index;  // WhenAny's answer
};

Routine Sleep(double seconds) {
    co_await Wait(seconds);
}

Routine SleepThenThrow(double seconds) {
    co_await Wait(seconds);
    throw std::runtime_error("child failed");
}

Routine AwaitMove(Node* n, double seconds) {
    co_await Tween::MoveLocal(*n, {1, 0, 0}, seconds);
}

struct Outcome {
    bool resumed = false;
    double at = -1;
    // Matches no row, so a WhenAny that gave no index could not pass by accident.
    std::size_t index = 99;
};

// The items are taken by value so that they live in the routine's own frame across the suspension;
// `time` and `out` are pointers and must outlive it.
Routine RunJoin(bool any, std::vector<Awaited> items, const FrameTime* time, Outcome* out) {
    if (any)
        out->index = co_await WhenAny(std::move(items));
    else
        co_await WhenAll(std::move(items));
    out->resumed = true;
    out->at = time->time;
}

class JoinOrder : public WhenTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinOrder, ResumesWhenItsRuleIsMet) {
    const JoinCase& c = GetParam();
    Node& owner = engine.root().AddChild("owner");
    std::vector<Tween> toCancel;
    // Built back to front: a tie between tweens is then not decided by creation order.
    std::vector<Awaited> items;
    for (auto item = c.items.rbegin(); item != c.items.rend(); ++item) {
        Node& target = owner.AddChild("target");
        switch (item->kind) {
            case Kind::Tween:
                items.emplace_back(Tween::MoveLocal(target, {1, 0, 0}, item->seconds));
                break;
            case Kind::Routine:
                items.emplace_back(Sleep(item->seconds));
                break;
            case Kind::TweenInRoutine:
                items.emplace_back(AwaitMove(&target, item->seconds));
                break;
            case Kind::Throwing:
                items.emplace_back(SleepThenThrow(item->seconds));
                break;
            case Kind::Cancelled:
                toCancel.push_back(Tween::MoveLocal(target, {1, 0, 0}, item->seconds));
                // The join gets a copy of the handle. Both copies share one state, so cancelling
                // through `toCancel` ends the tween the join is waiting on.
                items.emplace_back(toCancel.back());
                break;
            case Kind::Ended: {
                Tween ended = Tween::MoveLocal(target, {1, 0, 0}, 1);
                ended.Cancel();
                items.emplace_back(ended);
                break;
            }
        }
    }
    // Turns the list round again so that positions match the row and WhenAny's index can be
    // compared. In the tie row the tween at index 1 was created first and is stepped first, yet 0
    // is expected.
    std::vector<Awaited> inOrder;
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        inOrder.push_back(std::move(*item));

    Outcome out;
    RoutineHandle join =
        engine.StartRoutine(owner, RunJoin(c.any, std::move(inOrder), &engine.time(), &out));
    // Twelve frames are 1.5 s, longer than the longest item in the table (1 s), so a join that
    // does not resume ends the loop and fails below. Leaving on resumption lets the checks see the
    // state at the end of that very frame.
    for (int frame = 0; frame < 12 && !out.resumed; ++frame) {
        Step(kFrame);
        // Exact comparison works because multiples of 1/8 have no rounding error. The cancel comes
        // after the tween stage at 0.25 s, so the runner reports it at 0.375 s.
        if (engine.time().time == 0.25)
            for (Tween& t : toCancel) t.Cancel();
    }
    ASSERT_TRUE(out.resumed) << c.label;
    EXPECT_DOUBLE_EQ(out.at, c.resumesAt) << c.label;
    if (c.any) {
        EXPECT_EQ(out.index, c.index) << c.label;
    }
    EXPECT_FALSE(join.running()) << c.label;
    EXPECT_EQ(engine.routines().count(), 0u) << c.label << ": no routine of the join is left";
}

// Traced, the first row ends its items at 0.5, 0.75 and 0.25 s, so WhenAll resumes at 0.75 s, in
// the sixth frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinOrder,
    ::testing::Values(
        JoinCase{"all waits for the slowest",
                 false,
                 {{Kind::Tween, 0.5}, {Kind::Routine, 0.75}, {Kind::Tween, 0.25}},
                 0.75,
                 0},
        JoinCase{"all with a routine awaiting a tween",
                 false,
                 {{Kind::TweenInRoutine, 0.5}, {Kind::Tween, 0.25}},
                 0.5,
                 0},
        JoinCase{"all counts a cancelled tween as ended",
                 false,
                 {{Kind::Cancelled, 0.75}, {Kind::Tween, 0.5}},
                 0.5,
                 0},
        JoinCase{"all counts a routine that threw as ended",
                 false,
                 {{Kind::Throwing, 0.25}, {Kind::Tween, 0.5}},
                 0.5,
                 0},
        JoinCase{
            "all of ended tweens resumes at once", false, {{Kind::Ended}, {Kind::Ended}}, 0, 0},
        JoinCase{"all of nothing resumes at once", false, {}, 0, 0},
        JoinCase{"any takes the first to end",
                 true,
                 {{Kind::Tween, 0.75}, {Kind::Routine, 0.25}, {Kind::Tween, 0.5}},
                 0.25,
                 1},
        JoinCase{"any tie of tweens goes to the lower index",
                 true,
                 {{Kind::Tween, 0.5}, {Kind::Tween, 0.5}, {Kind::Routine, 0.75}},
                 0.5,
                 0},
        // The routine stage comes before the tween stage of the same frame.
        JoinCase{"any routine ends before a tween of the same frame",
                 true,
                 {{Kind::Tween, 0.5}, {Kind::Routine, 0.5}},
                 0.5,
                 1},
        // Cancelled at 0.25 s, seen by the next tween stage.
        JoinCase{"any is ended by a cancel",
                 true,
                 {{Kind::Routine, 0.75}, {Kind::Cancelled, 1}},
                 0.375,
                 1},
        JoinCase{"any of an ended tween resumes at once",
                 true,
                 {{Kind::Routine, 0.5}, {Kind::Ended}},
                 0,
                 1},
        JoinCase{"any of nothing resumes at once", true, {}, 0, 0}),
    testing::LabelName());

// Notes when the frame of a routine is destroyed, finished or not.
struct FrameGuard {
    Journal* journal;
    const char* name;
    ~FrameGuard() { journal->push_back(std::string(name) + " gone"); }
};

// A routine that runs to its end writes "done" and then "gone", because the guard is destroyed
// after the last statement; one stopped while waiting writes "gone" alone.
Routine Noted(Journal* journal, const char* name, double seconds) {
    FrameGuard guard{journal, name};
    co_await Wait(seconds);
    journal->push_back(std::string(name) + " done");
}

Routine AnyOfTwo(Journal* journal) {
    const std::size_t first =
        co_await WhenAny(Noted(journal, "quick", 0.25), Noted(journal, "slow", 1));
    journal->push_back("first " + std::to_string(first));
}

TEST_F(WhenTest, AnyStopsTheRoutinesStillRunning) {
    engine.StartRoutine(engine.root(), AnyOfTwo(&journal));
    // Twelve frames reach 1.5 s, past the 1 s of "slow", so a loser left running would add "slow
    // done". The expected order also fixes that the loser's frame is destroyed before the awaiting
    // routine goes on.
    Step(kFrame, 12);
    EXPECT_EQ(journal, (Journal{"quick done", "quick gone", "slow gone", "first 0"}));
}

Routine AllOfTwo(Journal* journal) {
    co_await WhenAll(Noted(journal, "a", 0.5), Noted(journal, "b", 0.5));
    journal->push_back("never");
}

// Gives the awaiting routine a component as its starter, so that it can be ended by destroying the
// component while the node lives on.
struct Sequencer : Component {
    Journal* journal = nullptr;
};

struct StopCase {
    const char* label;
    int change;  // 0 stop the awaiting routine, 1 destroy the component that started it,
                 // 2 deactivate its owner
};

class JoinOwnership : public WhenTest, public ::testing::WithParamInterface<StopCase> {};

// The routines a join runs belong to the awaiting routine: they end when it does.
TEST_P(JoinOwnership, ChildrenEndWithTheAwaitingRoutine) {
    const StopCase& c = GetParam();
    Node& owner = engine.root().AddChild("owner");
    Sequencer& sequencer = owner.AddComponent<Sequencer>();
    RoutineHandle parent = sequencer.StartRoutine(AllOfTwo(&journal));
    Step(kFrame);
    // The awaiting routine and its two children.
    EXPECT_EQ(engine.routines().count(), 3u) << c.label;
    if (c.change == 0) parent.Stop();
    if (c.change == 1) Destroy(sequencer);
    if (c.change == 2) owner.SetActive(false);
    // Six more frames reach 0.875 s, past the 0.5 s the children wait, so a child that outlived
    // its parent would write "done".
    Step(kFrame, 6);
    EXPECT_EQ(journal, (Journal{"a gone", "b gone"})) << c.label;
    EXPECT_EQ(engine.routines().count(), 0u) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Ways, JoinOwnership,
                         ::testing::Values(StopCase{"awaiting routine stopped", 0},
                                           StopCase{"its component destroyed", 1},
                                           StopCase{"its owner deactivated", 2}),
                         testing::LabelName());

}  // namespace
}  // namespace engine
