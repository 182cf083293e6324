#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace engine::gfx {

// A whole scene for tests: an engine on a virtual clock with headless graphics. Tests build
// nodes under root(), step frames, drive the pointer and read the frame back as pixels or PNG.
class HeadlessScene {
  public:
    static constexpr double kFrame = 1.0 / 60;

    explicit HeadlessScene(const GraphicsOptions& options = {});

    Engine& engine() { return engine_; }
    Node& root() { return engine_.root(); }
    Graphics& graphics() { return graphics_; }
    Input& input() { return graphics_.input(); }
    VirtualClock& clock() { return clock_; }

    // Advances the virtual clock by `seconds` per frame and runs `frames` frames.
    void Step(int frames = 1, double seconds = kFrame);

    // Pointer gestures in canvas pixels (origin top-left), a frame after each step.
    void Tap(Point pixel);
    // Taps the centre of the node's rect as drawn; false (and no tap) when the path is not
    // there below the root.
    bool TapPath(std::string_view path);
    // Canvas pixel of the centre of the node's rect.
    static Point CentreOf(const Node& node);
    void Drag(Point from, Point to, int steps = 5);

    // The frame as drawn by the last render stage.
    SurfacePtr Frame() const { return graphics_.renderer().ReadFrame(); }
    std::vector<std::uint8_t> Png() const;
    bool SavePng(const std::filesystem::path& file) const {
        return graphics_.renderer().SavePng(file);
    }
    // Colour of one pixel of the last frame (reads the whole frame: use ColorAt on Frame() for
    // many pixels).
    Color PixelAt(int x, int y) const;

  private:
    VirtualClock clock_;
    Engine engine_{clock_};
    Graphics graphics_;
};

// Colour of one pixel of a frame; transparent black outside it.
Color ColorAt(const SDL_Surface& frame, int x, int y);

}  // namespace engine::gfx
