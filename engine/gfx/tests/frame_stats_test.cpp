#include "engine/gfx/app/frame_stats.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/gfx/render/sdl_handles.hpp"

namespace engine::gfx {
namespace {

constexpr int kW = 40, kH = 20;

void Paint(SDL_Surface& s, SDL_Rect rect, Uint8 grey) {
    SDL_FillRect(&s, &rect, SDL_MapRGBA(s.format, grey, grey, grey, 255));
}

SurfacePtr Grey(Uint8 grey) {
    SurfacePtr s = MakeSurface(kW, kH);
    Paint(*s, {0, 0, kW, kH}, grey);
    return s;
}

TEST(FrameStats, ChangesAgainstTheEarlierFrameAndTheSpread) {
    struct Case {
        const char* name;
        std::function<void(SDL_Surface&)> paint;  // onto a mid-grey copy of the earlier frame
        bool withEarlier;
        std::int64_t changed;
        SDL_Rect box;
        double spreadMin, spreadMax;
    };
    const Case cases[] = {
        {"the same uniform frame", [](SDL_Surface&) {}, true, 0, {0, 0, 0, 0}, 0, 0},
        {"no earlier frame: all changed",
         [](SDL_Surface&) {},
         false,
         kW * kH,
         {0, 0, kW, kH},
         0,
         0},
        {"one pixel",
         [](SDL_Surface& s) {
             Paint(s, {7, 3, 1, 1}, 200);
         },
         true,
         1,
         {7, 3, 1, 1},
         0,
         1},  // a lone odd pixel is not sampled for the spread
        {"a corner block",
         [](SDL_Surface& s) {
             Paint(s, {30, 12, 10, 8}, 0);
         },
         true,
         80,
         {30, 12, 10, 8},
         20,
         60},
        {"half black, half white",
         [](SDL_Surface& s) {
             Paint(s, {0, 0, kW / 2, kH}, 0);
             Paint(s, {kW / 2, 0, kW / 2, kH}, 255);
         },
         true,
         kW * kH,
         {0, 0, kW, kH},
         127,
         128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr earlier = Grey(128);
        SurfacePtr frame = Grey(128);
        c.paint(*frame);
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
    SurfacePtr earlier = MakeSurface(kW / 2, kH);
    SurfacePtr frame = Grey(10);
    EXPECT_EQ(MeasureFrame(*frame, earlier.get()).changed, kW * kH);
}

}  // namespace
}  // namespace engine::gfx
