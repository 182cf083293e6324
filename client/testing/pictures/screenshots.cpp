/*
 * Saves pictures of the rendered scene and compares them with stored references. A full-size
 * screenshot is written first, then the frame is read back, averaged down and either stored as the
 * new reference or compared with the old one. References are stored already shrunk, so a change to
 * the shrink factor means storing them all again. A mismatch leaves the shrunk frame on disk to be
 * looked at.
 */
#include "client/testing/pictures/screenshots.hpp"

#include <SDL_image.h>

#include <cstdlib>
#include <string_view>

#include "engine/gfx/render/sdl_handles.hpp"
#include "engine/gfx/testing/png_compare.hpp"

namespace corvanta::testing {
namespace {

namespace fs = std::filesystem;

// A screen is compared at an eighth of its size, so a pixel of antialiasing or a glyph's
// rounding does not count, while a panel, a row or a line of text that moved or went does.
constexpr int kShrink = 8;
// Per channel, out of 255, on the averaged pixels.
constexpr int kTolerance = 24;
// Out of the 160x90 shrunk pixels; two of the friends screen's one-line empty-list messages
// differ in about 470 of them.
constexpr long kAllowedPixels = 20;

// Averages each 8x8 block into one pixel, so 1280x720 becomes 160x90. Columns or rows beyond a
// multiple of 8 are left out. Null when SDL cannot make a surface.
engine::gfx::SurfacePtr Shrunk(SDL_Surface& frame) {
    // A known layout of four bytes a pixel, which the byte arithmetic below relies on.
    engine::gfx::SurfacePtr canvas(SDL_ConvertSurfaceFormat(&frame, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!canvas) return nullptr;
    const int w = canvas->w / kShrink, h = canvas->h / kShrink;
    engine::gfx::SurfacePtr small(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!small) return nullptr;
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, because SDL may pad them beyond w * 4 bytes.
        auto* out = static_cast<Uint8*>(small->pixels) + y * small->pitch;
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                const auto* in = static_cast<const Uint8*>(canvas->pixels) +
                                 (y * kShrink + dy) * canvas->pitch + x * kShrink * 4;
                // Walks the 32 bytes of eight pixels. dx % 4 picks the channel, so bytes 0, 4, 8,
                // ... add up in sum[0].
                for (int dx = 0; dx < kShrink * 4; ++dx) sum[dx % 4] += in[dx];
            }
            // Each sum covers 64 pixels and is at most 16320, so the quotient fits a byte.
            // Division rounds down: 1000 gives 15.
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = static_cast<Uint8>(sum[c] / (kShrink * kShrink));
        }
    }
    return small;
}

bool Updating() {
    const char* value = std::getenv("CORVANTA_UPDATE_PICTURES");
    return value && std::string_view(value) == "1";
}

}  // namespace

fs::path ScreenshotFolder() {
    // A variable that is set but empty counts as unset, and the folder fixed at build time is
    // used.
    if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR"); dir && *dir) return dir;
    return CORVANTA_SCREENSHOT_DIR;
}

::testing::AssertionResult Shoot(engine::gfx::Graphics& graphics, const std::string& name) {
    std::error_code error;
    // The error is not checked here, since a folder that could not be made shows up as a failed
    // Capture.
    fs::create_directories(ScreenshotFolder(), error);
    const fs::path file = ScreenshotFolder() / (name + ".png");
    if (!graphics.Capture(file)) return ::testing::AssertionFailure() << "cannot write " << file;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShootAndCompare(engine::gfx::Graphics& graphics,
                                           const std::string& name) {
    // Comes first so that the full-size screenshot exists even when the comparison fails.
    if (auto shot = Shoot(graphics, name); !shot) return shot;
    const engine::gfx::SurfacePtr frame = graphics.renderer().ReadFrame();
    const engine::gfx::SurfacePtr seen = frame ? Shrunk(*frame) : nullptr;
    if (!seen) return ::testing::AssertionFailure() << "cannot read back the frame of " << name;
    const fs::path reference = fs::path(CORVANTA_REFERENCE_PICTURES) / (name + ".png");
    // Update mode returns before any comparison, so it passes whenever the picture could be
    // stored.
    if (Updating()) {
        if (IMG_SavePNG(seen.get(), reference.string().c_str()) != 0)
            return ::testing::AssertionFailure() << "cannot store " << reference;
        return ::testing::AssertionSuccess();
    }
    const engine::gfx::SurfacePtr expected = engine::gfx::LoadPng(reference);
    if (!expected) {
        return ::testing::AssertionFailure()
               << "no reference picture " << reference
               << " (run the test with CORVANTA_UPDATE_PICTURES=1 to store what it draws)";
    }
    const long differing = engine::gfx::DifferentPixels(seen.get(), expected.get(), kTolerance);
    // 20 differing pixels pass and 21 fail. A negative count is a failure too, not a match.
    if (differing >= 0 && differing <= kAllowedPixels) return ::testing::AssertionSuccess();
    const fs::path mismatch = ScreenshotFolder() / "mismatch" / (name + ".png");
    std::error_code error;
    fs::create_directories(mismatch.parent_path(), error);
    // The result is ignored because the test fails here either way.
    IMG_SavePNG(seen.get(), mismatch.string().c_str());
    return ::testing::AssertionFailure()
           << name << ": " << differing << " of " << seen->w * seen->h
           << " shrunk pixels differ from " << reference << " (seen: " << mismatch
           << "; if the change is meant, store it again with CORVANTA_UPDATE_PICTURES=1)";
}

}  // namespace corvanta::testing
