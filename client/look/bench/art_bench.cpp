#include <benchmark/benchmark.h>

#include "client/look/art/art.hpp"

namespace {

// Every picture is drawn at start-up, so this is start-up time the player waits through.
void GenerateEveryPicture(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<engine::art::Picture> pictures = corvanta::art::GenerateArt();
        benchmark::DoNotOptimize(pictures.data());
    }
}
BENCHMARK(GenerateEveryPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
