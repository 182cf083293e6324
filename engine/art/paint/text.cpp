/*
 * Turns strings into masks trimmed to their visible pixels and paints them on a canvas at a
 * requested cap height. DrawText picks a whole point size near that height, has Fonts render and
 * crop the text, then scales the mask to correct the remaining difference. Fonts holds the shared
 * state: open fonts and measured cap heights, both keyed by weight and point size and filled on
 * first use.
 */
#include "engine/art/paint/text.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/art/surface.hpp"
#include "engine/core/log.hpp"

namespace engine::art {
namespace {

// Cap height of DejaVu as a share of the point size, to pick a size near the wanted ink height.
constexpr float kInkPerPoint = 0.73f;

Mask CropToInk(const Mask& full) {
    // The limits start inverted so that the first inked pixel sets all four. If none is found,
    // right stays -1 and an empty mask is returned, which DrawText recognises by its zero width.
    int left = full.width, top = full.height, right = -1, bottom = -1;
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            if (full.At(x, y) > 0.0f) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    Mask cropped;
    if (right < 0) {
        return cropped;
    }
    // Both limits are inclusive, hence the + 1.
    cropped.width = right - left + 1;
    cropped.height = bottom - top + 1;
    cropped.coverage.reserve(static_cast<std::size_t>(cropped.width) * cropped.height);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            cropped.coverage.push_back(full.At(x, y));
        }
    }
    return cropped;
}

// Serves both axes. An anchor of 100 and a size of 40 start at 100, 80 or 60 for Start, Centre and
// End.
float AlignedStart(float anchor, float size, Align align) {
    switch (align) {
        case Align::Start:
            return anchor;
        case Align::Centre:
            return anchor - size / 2;
        case Align::End:
            return anchor - size;
    }
    return anchor;
}

}  // namespace

Fonts::Fonts(FontPaths paths) : paths_(std::move(paths)) {
    if (TTF_Init() != 0) {
        throw ArtError(std::string("SDL_ttf did not start: ") + TTF_GetError());
    }
}

Fonts::~Fonts() {
    // Fonts must be closed while SDL_ttf is still running; left to member destruction, they would
    // be closed after TTF_Quit.
    open_.clear();
    TTF_Quit();
}

TTF_Font* Fonts::Open(Weight weight, int pointSize) {
    // The lookup inserts an empty slot, and a failed open leaves it empty, so a later call tries
    // again. The map keeps ownership of the returned pointer.
    auto& slot = open_[{weight, pointSize}];
    if (!slot) {
        const std::filesystem::path& path = weight == Weight::Bold ? paths_.bold : paths_.regular;
        slot.reset(TTF_OpenFont(path.c_str(), pointSize));
        if (!slot) {
            const std::string message = "cannot open font " + path.string() + ": " + TTF_GetError();
            LogError(message);
            throw ArtError(message);
        }
    }
    return slot.get();
}

Mask Fonts::Render(std::string_view utf8, Weight weight, int pointSize) {
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    SurfacePtr rendered(TTF_RenderUTF8_Blended(Open(weight, pointSize), text.c_str(),
                                               SDL_Color{255, 255, 255, 255}));
    if (!rendered) {
        LogWarn("text could not be rendered: " + text);
        return {};
    }
    // Fixes the channel layout so that alpha, the only channel read below, is the top byte of each
    // pixel.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        return {};
    }
    Mask full;
    full.width = argb->w;
    full.height = argb->h;
    full.coverage.reserve(static_cast<std::size_t>(full.width) * full.height);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may include padding, so rows are found through a byte pointer.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            full.coverage.push_back(static_cast<float>(row[x] >> 24) / 255.0f);
        }
    }
    return CropToInk(full);
}

int Fonts::CapHeight(Weight weight, int pointSize) {
    auto [slot, fresh] = capHeights_.try_emplace({weight, pointSize}, 0);
    if (fresh) {
        // Rendered once per weight and size. The minimum of 1 keeps DrawText from dividing by zero
        // if the glyph leaves no ink.
        slot->second = std::max(1, Render("H", weight, pointSize).height);
    }
    return slot->second;
}

void DrawText(Canvas& canvas, Fonts& fonts, std::string_view utf8, Vec2 anchor,
              const TextStyle& style, const Paint& paint) {
    // An ink height of 34 gives 34 / 0.73 = 46.6, so 47 points. Very small text is rendered at 6
    // points and scaled down.
    const int points = std::max(6, static_cast<int>(std::lround(style.inkHeight / kInkPerPoint)));
    const Mask mask = fonts.Render(utf8, style.weight, points);
    if (mask.width == 0) {
        return;
    }
    // Scale by a reference glyph so every text of one size shares a cap height, descenders
    // (the tail of "Q") hanging below it.
    const float scale = style.inkHeight / static_cast<float>(fonts.CapHeight(style.weight, points));
    float scaleX = scale;
    // Only the width is squeezed: a mask 200 wide at scale 1 with a limit of 150 gets scaleX 0.75
    // and keeps its height.
    if (style.maxWidth > 0 && mask.width * scaleX > style.maxWidth) {
        scaleX = style.maxWidth / mask.width;
    }
    // h spans all the ink, so vertical centring includes any descender.
    const float w = mask.width * scaleX, h = mask.height * scale;
    Align ax = style.alignX, ay = style.alignY;
    if (style.rotate180) {
        // The anchor keeps its meaning on the turned text: its start edge is now on the far side.
        auto flip = [](Align a) {
            return a == Align::Start ? Align::End : a == Align::End ? Align::Start : a;
        };
        ax = flip(ax);
        ay = flip(ay);
    }
    canvas.FillMask(mask,
                    {AlignedStart(anchor.x, w, ax), AlignedStart(anchor.y, h, ay), scaleX, scale,
                     style.rotate180},
                    paint);
}

}  // namespace engine::art
