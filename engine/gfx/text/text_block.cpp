/*
 * Lays text out in lines and paints them onto one transparent surface. RenderTextBlock gets the
 * runs, Layout cuts them into words and stretches of spaces and wraps these to the width, and the
 * finished lines are then drawn piece by piece. The result is null when there is no text, no base
 * font or nothing with a width.
 */
#include "engine/gfx/text/text_block.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/text/rich_text.hpp"

namespace engine::gfx {

namespace {

struct Piece {
    std::string text;
    // Points into the run list held by RenderTextBlock, which must not change until painting is
    // done.
    const TextRun* run;
    TTF_Font* font;
    int width = 0;
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

// A missing font, empty text or a failed measurement gives 0, so such a piece takes up no room.
int Measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

class Layout {
  public:
    // A maxWidth_ of 0 means no wrapping.
    Layout(Fonts& fonts, const TextStyle& style, float maxWidth)
        : fonts_(fonts), style_(style), maxWidth_(style.wrap && maxWidth > 0 ? maxWidth : 0) {
        // There is always at least one line, so lines_.back() is valid and an empty line still
        // counts towards the height.
        lines_.emplace_back();
    }

    // A word that changes style midway becomes two pieces, and a line may wrap between them.
    void Add(const TextRun& run) {
        TTF_Font* font =
            fonts_.Get(style_.size, run.bold || style_.bold, run.italic || style_.italic);
        std::size_t i = 0;
        while (i < run.text.size()) {
            const char c = run.text[i];
            if (c == '\n') {
                lines_.emplace_back();
                ++i;
                continue;
            }
            const bool space = c == ' ';
            std::size_t j = i;
            while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
            Place(Piece{run.text.substr(i, j - i), &run, font, 0, space});
            i = j;
        }
    }

    // Trailing spaces are taken out of the width so that right-aligned and centred lines are
    // placed by their visible text.
    std::vector<Line>& Finish() {
        for (Line& line : lines_) {
            while (!line.pieces.empty() && line.pieces.back().space) {
                line.width -= line.pieces.back().width;
                line.pieces.pop_back();
            }
        }
        return lines_;
    }

  private:
    // The longest prefix, whole UTF-8 characters and at least one, no wider than `width`.
    static std::size_t FittingPrefix(TTF_Font* font, const std::string& text, float width) {
        std::size_t fits = 0;
        for (std::size_t end = 1; end <= text.size(); ++end) {
            if (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                continue;  // inside a character
            // The first character is accepted even if it is too wide. Otherwise the prefix could
            // be empty, and the loop in Place would never end.
            if (fits > 0 && static_cast<float>(Measure(font, text.substr(0, end))) > width) break;
            fits = end;
        }
        return fits;
    }

    void Place(Piece piece) {
        piece.width = Measure(piece.font, piece.text);
        // A word wider than a whole line (an address) breaks between characters instead of
        // running out of its box.
        if (maxWidth_ > 0 && !piece.space && static_cast<float>(piece.width) > maxWidth_) {
            std::string rest = std::move(piece.text);
            while (!rest.empty()) {
                const std::size_t cut = FittingPrefix(piece.font, rest, maxWidth_);
                Piece part = piece;
                part.text = rest.substr(0, cut);
                part.width = Measure(part.font, part.text);
                PlaceFitting(std::move(part));
                rest.erase(0, cut);
            }
            return;
        }
        PlaceFitting(std::move(piece));
    }

    void PlaceFitting(Piece piece) {
        Line* line = &lines_.back();
        if (maxWidth_ > 0 && !piece.space && !line->pieces.empty() &&
            line->width + piece.width > maxWidth_) {
            // The spaces before a wrap go away together with their width, so the line ends at its
            // last word.
            while (!line->pieces.empty() && line->pieces.back().space) {
                line->width -= line->pieces.back().width;
                line->pieces.pop_back();
            }
            lines_.emplace_back();
            // Adding a line can move the vector's storage, so the pointer is taken again.
            line = &lines_.back();
        }
        // When wrapping, this also drops spaces after a written line break; those at the start of
        // the first line stay.
        if (piece.space && line->pieces.empty() && lines_.size() > 1 && maxWidth_ > 0)
            return;  // wrapped-away space
        line->width += piece.width;
        line->pieces.push_back(std::move(piece));
    }

    Fonts& fonts_;
    const TextStyle& style_;
    float maxWidth_;
    std::vector<Line> lines_;
};

}  // namespace

SurfacePtr RenderTextBlock(Fonts& fonts, std::string_view text, const TextStyle& style,
                           float maxWidth) {
    TTF_Font* base = fonts.Get(style.size, style.bold, style.italic);
    if (text.empty() || !base) return nullptr;
    const std::vector<TextRun> runs = style.rich
                                          ? ParseRichText(text, style.color, style.bold)
                                          : std::vector<TextRun>{{std::string(text), style.color}};

    Layout layout(fonts, style, maxWidth);
    for (const TextRun& run : runs) layout.Add(run);
    std::vector<Line>& lines = layout.Finish();

    int width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    const int lineHeight =
        static_cast<int>(std::lround(TTF_FontLineSkip(base) * style.lineSpacing));
    // The last line counts with the font's full height, not the line step: three lines take 2 *
    // lineHeight + TTF_FontHeight.
    const int height = lineHeight * static_cast<int>(lines.size() - 1) + TTF_FontHeight(base);
    if (width <= 0 || height <= 0) return nullptr;

    SurfacePtr block = MakeSurface(width, height);
    if (!block) return nullptr;
    SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
    const int baseAscent = TTF_FontAscent(base);
    int y = 0;
    for (const Line& line : lines) {
        int x = style.horizontal == HAlign::Left    ? 0
                : style.horizontal == HAlign::Right ? width - line.width
                                                    : (width - line.width) / 2;
        for (const Piece& piece : line.pieces) {
            if (!piece.space && piece.font) {
                const Color c = piece.run->color;
                SurfacePtr glyphs(TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(),
                                                         SDL_Color{c.r, c.g, c.b, c.a}));
                if (glyphs) {
                    // Pieces never overlap, so copying keeps the glyph alpha exact on the
                    // transparent block.
                    SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
                    // The difference in ascent puts all faces on the baseline of the base font.
                    SDL_Rect at{x, y + baseAscent - TTF_FontAscent(piece.font), glyphs->w,
                                glyphs->h};
                    SDL_BlitSurface(glyphs.get(), nullptr, block.get(), &at);
                }
            }
            x += piece.width;
        }
        y += lineHeight;
    }
    return block;
}

}  // namespace engine::gfx
