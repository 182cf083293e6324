#include <benchmark/benchmark.h>
#include <time.h>

#include <string>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/look/ui/blocks.hpp"
#include "engine/core/clock.hpp"
#include "engine/gfx/app/graphics.hpp"
#include "engine/gfx/testing/headless_scene.hpp"

namespace corvanta {
namespace {

using namespace engine;
using namespace engine::gfx;

constexpr Vec2 kCard{85, 125};
constexpr const char* kSuits = "klcf";

std::string CardName(int i) {
    return std::string("Cards/") + kSuits[i % 4] + "-" + std::to_string(i % 13 + 1);
}

// The table as a game shows it: felt, 4 seats with avatars and timer rings, 40 cards in melds,
// a hand of 13, deck and open pile, and 30 labels.
void BuildTable(Node& root, const Pictures& pictures, std::vector<Image*>& rings) {
    ui::TableBackground(root, pictures);
    const Vec3 seats[] = {{-520, 60, 0}, {-220, 240, 0}, {220, 240, 0}, {520, 60, 0}};
    for (int s = 0; s < 4; ++s) {
        Node& seat = root.AddChild("seat");
        seat.SetLocalPosition(seats[s]);
        Image& ring = ui::Picture(seat, pictures, "Ui/ring", {120, 120});
        ring.SetType(ImageType::Filled);
        ring.SetFillMethod(FillMethod::Radial360);
        rings.push_back(&ring);
        ui::Picture(seat, pictures, "Avatar/" + std::to_string(s), {92, 92});
    }
    for (int i = 0; i < 40; ++i) {  // melds in four rows of ten, overlapping
        ui::Picture(root, pictures, CardName(i), kCard)
            .node()
            .SetLocalPosition(
                {-330.f + 45.f * static_cast<float>(i % 10) + 260.f * static_cast<float>(i / 20),
                 120.f - 90.f * static_cast<float>((i / 10) % 2), 0});
    }
    for (int i = 0; i < 13; ++i) {
        ui::Picture(root, pictures, CardName(i * 3 + 1), kCard)
            .node()
            .SetLocalPosition({-330.f + 55.f * static_cast<float>(i), -270, 0});
    }
    ui::Picture(root, pictures, "Table/deck", {100, 140}).node().SetLocalPosition({-70, -100, 0});
    ui::Picture(root, pictures, "Cards/l-12", kCard).node().SetLocalPosition({70, -100, 0});
    for (int i = 0; i < 30; ++i) {
        ui::Label(root, "Player " + std::to_string(i) + " 12,500", {200, 30}, 20, ui::kLightText)
            .node()
            .SetLocalPosition({-540.f + 220.f * static_cast<float>(i % 6),
                               -330.f + 40.f * static_cast<float>(i / 6), 0});
    }
}

void BM_SoftwareRenderTable(benchmark::State& state) {
    HeadlessScene scene;
    art::AddGeneratedArt(scene.graphics().pictures(), art::GenerateArt());
    std::vector<Image*> rings;
    BuildTable(scene.root(), scene.graphics().pictures(), rings);
    scene.Step(2);  // textures made, caches warm
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        rings[0]->SetFillAmount(1 - (t - static_cast<int>(t)));  // one timer ring runs, as in play
        scene.Step();
    }
    state.SetLabel("1280x720, 53 cards, 4 rings, 30 labels");
}
BENCHMARK(BM_SoftwareRenderTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The same table drawn and presented in a window, on the path given: where no GPU exists the
// accelerated path is the GPU driver's own software rasteriser (llvmpipe), whose threads are
// counted in cpu_ms (all the process's CPU per frame). Needs a display (Xvfb will do).
void BM_WindowRenderTable(benchmark::State& state) {
    const auto path = static_cast<RenderPath>(state.range(0));
    const bool whole = state.range(1) != 0;   // every frame drawn whole, as after a scene change
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the drawing is measured, not the display's pace
    // Video stays up between the cases: shutting the X11 driver down and starting it again in
    // one process after a GL window fails.
    static const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoUp) {
        state.SkipWithError("no video");
        return;
    }
    VirtualClock clock;
    Engine engine(clock);
    GraphicsOptions options;
    options.headless = false;
    options.renderPath = path;
    Graphics graphics(engine, options);
    if (!graphics.ok() || graphics.renderer().Headless()) {
        state.SkipWithError("no display: run under a display or Xvfb");
        return;
    }
    art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
    std::vector<Image*> rings;
    BuildTable(engine.root(), graphics.pictures(), rings);
    for (int i = 0; i < 2; ++i) {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
    const double cpuBefore = ProcessCpuSeconds();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        rings[0]->SetFillAmount(1 - (t - static_cast<int>(t)));
        if (whole) graphics.renderer().Invalidate();
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
    state.counters["cpu_ms"] = benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1000 /
                                                  static_cast<double>(state.iterations()));
    state.SetLabel(graphics.renderer().Description());
}
BENCHMARK(BM_WindowRenderTable)
    ->ArgNames({"path", "whole"})
    ->ArgsProduct({{static_cast<int>(RenderPath::Accelerated),
                    static_cast<int>(RenderPath::Software)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
