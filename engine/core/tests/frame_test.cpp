/*
 * Drives whole frames on the virtual clock and reads the journal to see what ran and in which
 * order. The cases cover the stages of a frame, scaled and fixed time, work posted from this or
 * another thread, and a frame requested from within a frame. Fixed steps are 0.02 s apart, which
 * the expected counts rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/tests/engine_fixture.hpp"
#include "engine/core/tween.hpp"

namespace engine {
namespace {

using FrameTest = testing::EngineTest;
using Journal = std::vector<std::string>;

// The journal pointer must be set before the first frame, since the hooks use it unchecked.
struct Stages : Component {
    Journal* journal = nullptr;
    void FixedUpdate() override { journal->push_back("fixed"); }
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late"); }
    void OnDestroy() override { journal->push_back("destroy"); }
};

// Takes a pointer by value, so the coroutine keeps its own copy across suspensions; the journal
// itself must outlive the routine.
Routine NoteEachFrame(Journal* journal) {
    for (;;) {
        co_await NextFrame();
        journal->push_back("routine");
    }
}

Routine NoteEndOfFrame(Journal* journal) {
    for (;;) {
        co_await EndOfFrame();
        journal->push_back("end of frame");
    }
}

TEST_F(FrameTest, StagesRunInTheFixedOrder) {
    Node& n = engine.root().AddChild("n");
    n.AddComponent<Stages>().journal = &journal;
    engine.SetInputStage([&] { journal.push_back("input"); });
    engine.SetRenderStage([&] { journal.push_back("render"); });
    engine.StartRoutine(n, NoteEachFrame(&journal));
    engine.StartRoutine(n, NoteEndOfFrame(&journal));
    Tween::Value(n, 0, 1, 10, [&](float) { journal.push_back("tween"); });
    // A first frame gets the component and both routines going, so the journal checked below holds
    // one settled frame.
    Step(0.02);

    journal.clear();
    engine.Post([&] { journal.push_back("posted"); });
    // Destruction waits for the end of the frame: the node's hooks, routines and tween still run
    // once more, and "destroy" comes last.
    Destroy(n);
    // 0.04 s holds two fixed steps, hence "fixed" twice before a single "update".
    Step(0.04);
    EXPECT_EQ(journal, (Journal{"posted", "input", "fixed", "fixed", "update", "routine", "tween",
                                "late", "render", "end of frame", "destroy"}));
}

TEST_F(FrameTest, TimeScaleScalesGameTimeAndFixedSteps) {
    engine.root().AddChild("n").AddComponent<Stages>().journal = &journal;
    engine.SetTimeScale(0.5);
    // 0.1 s at half speed is 0.05 s of game time: two steps of 0.02 fit, fixedTime reaches 0.04
    // and 0.01 is left over.
    Step(0.1);
    EXPECT_DOUBLE_EQ(engine.time().deltaTime, 0.05);
    EXPECT_DOUBLE_EQ(engine.time().unscaledDeltaTime, 0.1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fixed"), 2);
    EXPECT_NEAR(engine.time().fixedTime, 0.04, 1e-12);

    engine.SetTimeScale(0);
    journal.clear();
    Step(0.1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fixed"), 0);
    EXPECT_EQ(engine.time().frameCount, 2u);
}

TEST_F(FrameTest, FixedStepsKeepTheirGridOverManyFrames) {
    engine.root().AddChild("n").AddComponent<Stages>().journal = &journal;
    // 600 / 60 = 10 s, and 10 / 0.02 = 500; a rounding error that built up over the frames could
    // lose or add a step.
    Step(1.0 / 60, 600);  // ten seconds of 60 Hz frames
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fixed"), 500);
}

TEST_F(FrameTest, PostedWorkRunsNextFrameInArrivalOrderFromAnyThread) {
    auto post = engine.Poster();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            post([this, i] { journal.push_back("worker " + std::to_string(i)); });
    });
    // Joining first makes the arrival order certain: the worker's three entries are queued before
    // "main".
    worker.join();
    engine.Post([&] {
        journal.push_back("main");
        engine.Post([&] { journal.push_back("posted while draining"); });
    });
    EXPECT_TRUE(journal.empty());
    Step(0.01);
    EXPECT_EQ(journal, (Journal{"worker 0", "worker 1", "worker 2", "main"}));
    Step(0.01);
    EXPECT_EQ(journal.back(), "posted while draining");
}

TEST_F(FrameTest, FrameInsideAFrameIsRefused) {
    int renders = 0;
    engine.SetRenderStage([&] {
        ++renders;
        // Must return without running anything, or the render stage would call itself without end.
        // The later Step shows that the refusal does not block the next frame.
        engine.Frame();
    });
    Step(0.01);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(engine.time().frameCount, 1u);
    Step(0.01);
    EXPECT_EQ(renders, 2);
}

TEST(EnginePoster, OutlivingTheEngineIsHarmless) {
    std::function<void(std::function<void()>)> post;
    {
        VirtualClock clock;
        Engine engine(clock);
        post = engine.Poster();
    }
    bool ran = false;
    // The engine is gone by now, so the callback is dropped and not run.
    post([&] { ran = true; });
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
