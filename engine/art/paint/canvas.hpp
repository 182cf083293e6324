#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/art/paint/shape.hpp"
#include "engine/art/surface.hpp"

namespace engine::art {

// A straight-alpha colour with channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t = 0 gives this colour, t = 1 the other.
    Rgba Mix(Rgba other, float t) const;
    Rgba Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
    Rgba Darker(float t) const { return Mix({0, 0, 0, a}, t); }
};

// Colour at a pixel position; shapes and text are filled with one.
using Paint = std::function<Rgba(float x, float y)>;

Paint Solid(Rgba colour);
Paint VerticalGradient(Rgba top, float topY, Rgba bottom, float bottomY);
Paint RadialGradient(Rgba inner, Vec2 centre, float radius, Rgba outer);

// A coverage mask (0..1 per pixel), e.g. rendered text.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> coverage;

    float At(int x, int y) const;
    float Sample(float x, float y) const;  // bilinear, 0 outside
};

// Where and how large a mask is drawn; rotate180 draws it upside down, as a card's lower index.
struct MaskPlacement {
    float left = 0, top = 0;
    float scaleX = 1, scaleY = 1;
    bool rotate180 = false;
};

// An RGBA drawing surface in premultiplied floats, composited source-over.
class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // softness widens the anti-aliased edge (1 = one pixel), for shadows and glows.
    void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
    void Fill(const Shape& shape, Rgba colour, float softness = 1.0f);
    void FillMask(const Mask& mask, const MaskPlacement& placement, const Paint& paint);
    void FillMask(const Mask& mask, const MaskPlacement& placement, Rgba colour);
    void Draw(const Canvas& source, int left, int top);

    // The straight-alpha colour of one pixel.
    Rgba Pixel(int x, int y) const;
    SurfacePtr ToSurface() const;

  private:
    void Blend(int x, int y, Rgba colour, float coverage);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace engine::art
