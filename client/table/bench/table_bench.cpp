// The table screen at its busiest, as the game builds it: update and software drawing of one
// frame at 1280 x 720, on the thread that runs the frame loop.
#include <benchmark/benchmark.h>

#include "client/table/tests/busy_table.hpp"

namespace corvanta::testing {
namespace {

void BM_BusyTableFrame(benchmark::State& state) {
    const bool whole = state.range(0) != 0;  // every frame drawn whole, not only what changed
    TableHarness harness;
    if (!harness.Start()) {
        state.SkipWithError("the table could not be built");
        return;
    }
    BusyTable table(harness);
    for (int i = 0; i < 120; ++i) table.Frame();  // textures made, caches warm
    for (auto _ : state) {
        if (whole) harness.graphics.renderer().Invalidate();
        table.Frame();
    }
    state.SetLabel(whole ? "whole frame drawn" : "changed regions drawn");
}
BENCHMARK(BM_BusyTableFrame)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
}  // namespace corvanta::testing

BENCHMARK_MAIN();
