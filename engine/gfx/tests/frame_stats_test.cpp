/*
 * Measures small painted frames with MeasureFrame and checks the number of changed pixels, the box
 * round them and the spread of the greys, with and without an earlier frame to compare with.
 */
#include "engine/gfx/app/frame_stats.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/gfx/render/sdl_handles.hpp"

namespace engine::gfx {
namespace {

constexpr int kW = 40, kH = 20;

struct Patch {
    SDL_Rect rect;
    Uint8 grey;
};

// Patches are laid down in order, a later one over an earlier one, so together they should cover
// the frame.
SurfacePtr Painted(const std::vector<Patch>& patches) {
    SurfacePtr s = MakeSurface(kW, kH);
    for (const Patch& p : patches) {
        SDL_FillRect(s.get(), &p.rect, SDL_MapRGBA(s->format, p.grey, p.grey, p.grey, 255));
    }
    return s;
}

TEST(FrameStats, ChangesAgainstTheEarlierFrameAndTheSpread) {
    const Patch grey{{0, 0, kW, kH}, 128};
    struct Case {
        const char* name;
        std::vector<Patch> frame;  // the earlier frame is mid-grey all over
        bool withEarlier;
        std::int64_t changed;
        SDL_Rect box;
        double spreadMin, spreadMax;
    };
    // The corner block ends at x 40 and y 20, the frame's last column and row, and changes 10 x 8
    // = 80 of the 800 pixels. Half 0 and half 255 has a mean of 127.5 with each pixel 127.5 away
    // from it, hence 127 to 128.
    const Case cases[] = {
        {"the same uniform frame", {grey}, true, 0, {0, 0, 0, 0}, 0, 0.01},
        {"no earlier frame: all changed", {grey}, false, kW * kH, {0, 0, kW, kH}, 0, 0.01},
        // A lone odd pixel is not sampled for the spread.
        {"one pixel", {grey, {{7, 3, 1, 1}, 200}}, true, 1, {7, 3, 1, 1}, 0, 0.01},
        {"a corner block", {grey, {{30, 12, 10, 8}, 0}}, true, 80, {30, 12, 10, 8}, 20, 60},
        {"half black, half white",
         {{{0, 0, kW / 2, kH}, 0}, {{kW / 2, 0, kW / 2, kH}, 255}},
         true,
         kW * kH,
         {0, 0, kW, kH},
         127,
         128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr earlier = Painted({grey});
        SurfacePtr frame = Painted(c.frame);
        const FrameStats stats = MeasureFrame(*frame, c.withEarlier ? earlier.get() : nullptr);
        EXPECT_EQ(stats.changed, c.changed);
        EXPECT_EQ(stats.changedBox.x, c.box.x);
        EXPECT_EQ(stats.changedBox.y, c.box.y);
        EXPECT_EQ(stats.changedBox.w, c.box.w);
        EXPECT_EQ(stats.changedBox.h, c.box.h);
        EXPECT_GE(stats.spread, c.spreadMin);
        EXPECT_LE(stats.spread, c.spreadMax);
    }
}

TEST(FrameStats, AFrameOfAnotherSizeCountsAsAllChanged) {
    // Left unpainted, since the size alone, 20 x 20 against 40 x 20, decides the result.
    SurfacePtr earlier = MakeSurface(kW / 2, kH);
    SurfacePtr frame = Painted({{{0, 0, kW, kH}, 10}});
    EXPECT_EQ(MeasureFrame(*frame, earlier.get()).changed, kW * kH);
}

}  // namespace
}  // namespace engine::gfx
