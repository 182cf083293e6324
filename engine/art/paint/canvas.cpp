/*
 * Paints shapes and coverage masks in software and hands the result over as a surface. Colours
 * come in with plain alpha, but pixels_ stores them multiplied by it: Blend converts on the way
 * in, Pixel divides it out again, and ToSurface packs the plain values into bytes. Both kinds of
 * fill ask a Paint for the colour at a pixel centre and clip to the canvas before they call Blend.
 */
#include "engine/art/paint/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine::art {
namespace {

std::uint8_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1 stays 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Rgba Rgba::Mix(Rgba other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
            a + (other.a - a) * t};
}

Paint Solid(Rgba colour) {
    return [colour](float, float) { return colour; };
}

// With topY 100 and bottomY 200, y 125 lies a quarter of the way to bottom. The two heights must
// differ, as their difference is the divisor.
Paint VerticalGradient(Rgba top, float topY, Rgba bottom, float bottomY) {
    return [=](float, float y) {
        return top.Mix(bottom, std::clamp((y - topY) / (bottomY - topY), 0.0f, 1.0f));
    };
}

Paint RadialGradient(Rgba inner, Vec2 centre, float radius, Rgba outer) {
    return [=](float x, float y) {
        const float d =
            std::sqrt((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y));
        return inner.Mix(outer, std::clamp(d / radius, 0.0f, 1.0f));
    };
}

float Mask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0.0f;
    }
    return coverage[static_cast<std::size_t>(y) * width + x];
}

// Mixes the four nearest cells, whose centres lie at .5: x 2.5 gives column 2 alone, x 3 an even
// mix of columns 2 and 3. Below 0.5 fx is negative, which is why it takes floor and not a plain
// cast; At supplies 0 beyond the edge.
float Mask::Sample(float x, float y) const {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float top = At(x0, y0) * (1 - tx) + At(x0 + 1, y0) * tx;
    const float bottom = At(x0, y0 + 1) * (1 - tx) + At(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

// Lays the colour over what is there: red at half alpha on opaque blue gives 0.5, 0, 0.5 with
// alpha 1. The position is not checked, so callers must stay inside the canvas.
void Canvas::Blend(int x, int y, Rgba colour, float coverage) {
    const float a = colour.a * coverage;
    if (a <= 0.0f) {
        return;
    }
    Rgba& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const float keep = 1.0f - a;
    dst = {colour.r * a + dst.r * keep, colour.g * a + dst.g * keep, colour.b * a + dst.b * keep,
           a + dst.a * keep};
}

// The shape gives a signed distance, negative inside. Coverage falls from 1 at half the softness
// inside, through 0.5 on the outline, to 0 at half the softness outside. With softness 0 the first
// two branches take every distance, so the division is not reached.
void Canvas::Fill(const Shape& shape, const Paint& paint, float softness) {
    const Bounds& b = shape.bounds();
    const float margin = softness + 1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(b.left - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.top - margin)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(b.right + margin)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(b.bottom + margin)));
    const float edge = 0.5f * softness;
    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        for (int x = x0; x < x1;) {
            const float px = x + 0.5f;
            const float d = shape(px, py);
            // Distances change by at most one per pixel, so a pixel far from the edge vouches for
            // its neighbours: skip the shape test for them.
            if (d >= edge) {
                // With softness 1 and d 10.5 the jump is 10 pixels; the lower limit of 1 keeps the
                // loop moving.
                x += std::max(1, static_cast<int>(std::min(d - edge, static_cast<float>(x1 - x))));
            } else if (d <= -edge) {
                const int end =
                    x +
                    std::max(1, static_cast<int>(std::min(-d - edge, static_cast<float>(x1 - x))));
                for (; x < end; ++x) {
                    Blend(x, y, paint(x + 0.5f, py), 1.0f);
                }
            } else {
                Blend(x, y, paint(px, py), 0.5f - d / softness);
                ++x;
            }
        }
    }
}

void Canvas::Fill(const Shape& shape, Rgba colour, float softness) {
    Fill(shape, Solid(colour), softness);
}

// Goes back from each canvas pixel to a place in the mask, so enlarging leaves no holes; neither
// scale may be 0. The paint still gets canvas coordinates, so a gradient does not turn with the
// mask.
void Canvas::FillMask(const Mask& mask, const MaskPlacement& at, const Paint& paint) {
    const float w = mask.width * at.scaleX, h = mask.height * at.scaleY;
    const int x0 = std::max(0, static_cast<int>(std::floor(at.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(at.top)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(at.left + w)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(at.top + h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float u = (px - at.left) / at.scaleX, v = (py - at.top) / at.scaleY;
            if (at.rotate180) {
                u = mask.width - u;
                v = mask.height - v;
            }
            const float coverage = mask.Sample(u, v);
            if (coverage > 0.0f) {
                Blend(x, y, paint(px, py), coverage);
            }
        }
    }
}

void Canvas::FillMask(const Mask& mask, const MaskPlacement& placement, Rgba colour) {
    FillMask(mask, placement, Solid(colour));
}

void Canvas::Draw(const Canvas& source, int left, int top) {
    for (int sy = 0; sy < source.height_; ++sy) {
        const int y = top + sy;
        if (y < 0 || y >= height_) {
            continue;
        }
        for (int sx = 0; sx < source.width_; ++sx) {
            const int x = left + sx;
            if (x < 0 || x >= width_) {
                continue;
            }
            const Rgba& s = source.pixels_[static_cast<std::size_t>(sy) * source.width_ + sx];
            Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
            // The source is already multiplied by its alpha, so its colour is added without that
            // factor.
            const float keep = 1.0f - s.a;
            d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
        }
    }
}

Rgba Canvas::Pixel(int x, int y) const {
    const Rgba& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // An empty pixel has no colour to recover, and its alpha would be a divisor of 0.
    if (p.a <= 0.0f) {
        return {0, 0, 0, 0};
    }
    const float unpremultiply = 1.0f / p.a;
    return {p.r * unpremultiply, p.g * unpremultiply, p.b * unpremultiply, p.a};
}

// Returns null if no surface could be made, which MakePicture turns into an ArtError.
SurfacePtr Canvas::ToSurface() const {
    SurfacePtr surface = MakePictureSurface(width_, height_);
    if (!surface) {
        return surface;
    }
    for (int y = 0; y < height_; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond 4 bytes per pixel.
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width_; ++x) {
            const Rgba c = Pixel(x, y);
            row[x] = (Uint32{ToByte(c.a)} << 24) | (Uint32{ToByte(c.r)} << 16) |
                     (Uint32{ToByte(c.g)} << 8) | Uint32{ToByte(c.b)};
        }
    }
    return surface;
}

}  // namespace engine::art
