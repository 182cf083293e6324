/*
 * Measures what the generated art costs at start-up, in three separate timings: drawing all the
 * pictures, writing them to a cache file and reading them back. The two cache benchmarks work in a
 * temporary folder of their own, prepare their input before the timed loop and delete the folder
 * afterwards.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "client/look/art/art.hpp"
#include "client/look/art/picture_cache.hpp"

namespace {

namespace fs = std::filesystem;

// The first start of a new version draws every picture (and stores them for later starts).
void GenerateEveryPicture(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<engine::art::Picture> pictures = corvanta::art::GenerateArt();
        // Keeps the compiler from discarding the pictures as an unused result.
        benchmark::DoNotOptimize(pictures.data());
    }
}
BENCHMARK(GenerateEveryPicture)->Unit(benchmark::kMillisecond);

// What storing them adds to that first start.
void StoreEveryPicture(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "corvanta-art-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    // Drawn outside the loop so that the timing covers the writing alone.
    const std::vector<engine::art::Picture> pictures = corvanta::art::GenerateArt();
    for (auto _ : state) {
        if (corvanta::art::WritePictureCache(folder / "pictures.bin", "bench", pictures)) {
            state.SkipWithError("the cache could not be written");
            break;
        }
    }
    state.counters["MB"] = static_cast<double>(fs::file_size(folder / "pictures.bin")) / 1e6;
    fs::remove_all(folder);
}
BENCHMARK(StoreEveryPicture)->Unit(benchmark::kMillisecond);

// Every later start reads them back instead.
void ReadEveryPicture(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "corvanta-art-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    // Called for its side effect of leaving pictures.bin in the folder for the loop to read. The
    // key below is built from the same empty argument, so that it matches the stored one.
    corvanta::art::CachedArt(folder, {});
    const std::string key = corvanta::art::PictureCacheKey({});
    for (auto _ : state) {
        auto pictures = corvanta::art::ReadPictureCache(folder / "pictures.bin", key);
        if (!pictures) {
            state.SkipWithError("the cache could not be read");
            break;
        }
        benchmark::DoNotOptimize(pictures->data());
    }
    fs::remove_all(folder);
}
BENCHMARK(ReadEveryPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
