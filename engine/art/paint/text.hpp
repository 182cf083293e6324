#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/art/paint/canvas.hpp"

namespace engine::art {

// Raised when a font cannot be opened: without text no card can be drawn.
class ArtError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct FontPaths {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

enum class Weight { Regular, Bold };

// Renders text into coverage masks cropped to the ink, so callers place glyphs by what is
// visible rather than by font metrics. Keeps SDL_ttf initialised and its fonts open while alive.
class Fonts {
  public:
    explicit Fonts(FontPaths paths);
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    Mask Render(std::string_view utf8, Weight weight, int pointSize);
    // Ink height of a capital letter at this size.
    int CapHeight(Weight weight, int pointSize);

  private:
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    TTF_Font* Open(Weight weight, int pointSize);

    FontPaths paths_;
    std::map<std::pair<Weight, int>, std::unique_ptr<TTF_Font, FontCloser>> open_;
    std::map<std::pair<Weight, int>, int> capHeights_;
};

enum class Align { Start, Centre, End };

// Draws text whose ink is `inkHeight` pixels tall, positioned by the anchor point (x, y) and the
// alignments; maxWidth squeezes wide text horizontally instead of overflowing.
struct TextStyle {
    Weight weight = Weight::Bold;
    float inkHeight = 20;
    Align alignX = Align::Centre;
    Align alignY = Align::Centre;
    float maxWidth = 0;  // 0: no limit
    bool rotate180 = false;
};

void DrawText(Canvas& canvas, Fonts& fonts, std::string_view utf8, Vec2 anchor,
              const TextStyle& style, const Paint& paint);

}  // namespace engine::art
