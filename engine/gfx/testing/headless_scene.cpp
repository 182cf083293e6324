/*
 * Drives an engine frame by frame without a window. Gestures become pointer events with a Step
 * after each, so a frame runs before the next event arrives, and pictures come from reading the
 * frame back.
 */
#include "engine/gfx/testing/headless_scene.hpp"

#include "engine/gfx/render/png.hpp"
#include "engine/gfx/scene/canvas_space.hpp"

namespace engine::gfx {

HeadlessScene::HeadlessScene(const GraphicsOptions& options)
    : graphics_(engine_, [&] {
          GraphicsOptions o = options;
          // Set after copying the caller's options, so these two win over whatever was passed in.
          o.headless = true;
          o.audio = false;
          return o;
      }()) {}

void HeadlessScene::Step(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame runs at the new time.
        clock_.Advance(seconds);
        engine_.Frame();
    }
}

void HeadlessScene::Tap(Point pixel) {
    input().PointerDown(pixel);
    Step();
    input().PointerUp(pixel);
    Step();
}

Point HeadlessScene::CentreOf(const Node& node) {
    const Rect r = node.localRect();
    return WorldToCanvasPixel(node.TransformPoint({r.x + r.w / 2, r.y + r.h / 2, 0}));
}

bool HeadlessScene::TapPath(std::string_view path) {
    const Node* node = root().Find(path);
    if (!node) return false;
    Tap(CentreOf(*node));
    return true;
}

void HeadlessScene::Drag(Point from, Point to, int steps) {
    input().PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps t runs 0.2, 0.4 and on to 1, so the pointer reaches the end before it is
        // released.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        input().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    input().PointerUp(to);
    Step();
}

std::vector<std::uint8_t> HeadlessScene::Png() const {
    const SurfacePtr frame = Frame();
    return EncodePng(frame.get());
}

Color HeadlessScene::PixelAt(int x, int y) const {
    const SurfacePtr frame = Frame();
    return frame ? ColorAt(*frame, x, y) : Color{0, 0, 0, 0};
}

Color ColorAt(const SDL_Surface& frame, int x, int y) {
    if (x < 0 || y < 0 || x >= frame.w || y >= frame.h) return Color{0, 0, 0, 0};
    // The pitch counts bytes and can exceed the width's worth of pixels, so rows are stepped in
    // bytes before the cast to four-byte pixels.
    const auto* row = static_cast<const Uint8*>(frame.pixels) + y * frame.pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Color c;
    SDL_GetRGBA(pixel, frame.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine::gfx
