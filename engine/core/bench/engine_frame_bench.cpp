// Frame core of a busy scene: 2,000 nodes with an Update each, 200 running tweens and
// 200 routines waiting on game time. Reports heap allocations per frame, which must be
// zero in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// These replace the global pair, so malloc/free is the matching pair here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kGroups = 20;
constexpr int kNodesPerGroup = 99;  // with the groups: 2,000 nodes below the root
constexpr int kTweens = 200;
constexpr int kRoutines = 200;

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += static_cast<float>(time().deltaTime); }
};

engine::Routine Pulse(engine::Node* node, double period) {
    for (;;) {
        co_await engine::Wait(period);
        node->SetLocalScale(node->localScale() * 1.0f);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::VirtualClock clock;
    engine::Engine engine(clock);
    std::vector<engine::Node*> nodes;
    for (int g = 0; g < kGroups; ++g) {
        engine::Node& group = engine.root().AddChild("group");
        group.AddComponent<Spinner>();
        nodes.push_back(&group);
        for (int i = 0; i < kNodesPerGroup; ++i) {
            engine::Node& n = group.AddChild("node");
            n.AddComponent<Spinner>();
            nodes.push_back(&n);
        }
    }
    for (int i = 0; i < kTweens; ++i)
        engine::Tween::MoveLocal(*nodes[static_cast<std::size_t>(i * 10)], {100, 50, 0}, 1e9)
            .SetEase(engine::Ease::InOutSine);
    for (int i = 0; i < kRoutines; ++i)
        engine.StartRoutine(*nodes[static_cast<std::size_t>(i * 10 + 5)],
                            Pulse(nodes[static_cast<std::size_t>(i)], 0.05 + 0.001 * i));

    // Warm up: first Starts, first resumptions, vectors at their working size.
    for (int i = 0; i < 120; ++i) {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }

    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        engine.Frame();
        ++frames;
    }
    const long long allocated = allocations.load() - before;
    state.counters["nodes"] = static_cast<double>(nodes.size());
    state.counters["tweens"] = static_cast<double>(engine.tweens().count());
    state.counters["routines"] = static_cast<double>(engine.routines().count());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
