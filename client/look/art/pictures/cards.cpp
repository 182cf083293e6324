/*
 * Draws the card faces in two styles, a classic one and one with four ink colours and large corner
 * indices, plus a joker for each. AddCardFaces draws a blank card once per style, and the face
 * functions copy it and paint on the copy, so later fills cover earlier ones. Ink, rank text and
 * corner indices come from helpers shared by both styles, while pips and court panels belong to
 * the classic face. Positions are in pixels of the 170 by 250 card, with y growing downwards.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "client/look/art/pictures/pictures.hpp"
#include "client/look/art/pictures/suits.hpp"

namespace corvanta::art {
namespace {

// Float copies of the pixel size, so that halves and insets are not cut to whole numbers.
constexpr float kW = kCardPixelWidth;
constexpr float kH = kCardPixelHeight;
constexpr float kCornerRadius = 13;

const Rgba kPaper = Rgba::Hex(0xfdfdf8);
const Rgba kEdge = Rgba::Hex(0x9a9a94);
const Rgba kRed = Rgba::Hex(0xcc1a22);
const Rgba kBlack = Rgba::Hex(0x161616);
const Rgba kBlue = Rgba::Hex(0x1656c4);
const Rgba kGreen = Rgba::Hex(0x17813a);
const Rgba kGold = Rgba::Hex(0xe0a826);

enum class FaceStyle { Classic, FourColour };

// Classic ink is red for hearts and diamonds and black for the rest; the other style gives each
// suit its own colour.
Rgba InkOf(Suit suit, FaceStyle style) {
    if (style == FaceStyle::Classic) {
        return suit == Suit::Hearts || suit == Suit::Diamonds ? kRed : kBlack;
    }
    switch (suit) {
        case Suit::Spades:
            return kBlack;
        case Suit::Hearts:
            return kRed;
        case Suit::Diamonds:
            return kBlue;
        case Suit::Clubs:
            return kGreen;
    }
    return kBlack;
}

std::string RankText(int rank) {
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

Canvas BlankCard(Rgba paper) {
    Canvas card(kCardPixelWidth, kCardPixelHeight);
    // The rim is the part of the outer shape that the inner one leaves uncovered: 0.5 to 2.5 is
    // two pixels on each side. The inner radius is smaller by the same two, which keeps the rim
    // even round the corners.
    const Shape outer = RoundedRect(0.5f, 0.5f, kW - 1, kH - 1, kCornerRadius);
    card.Fill(outer, kEdge);
    card.Fill(RoundedRect(2.5f, 2.5f, kW - 5, kH - 5, kCornerRadius - 2),
              VerticalGradient(paper, 0, paper.Darker(0.04f), kH));
    return card;
}

// Measures for the upper left index only; DrawCornerIndices mirrors them through the card's centre
// for the other one. The faces fill this by position, so the order of the fields matters.
struct CornerLayout {
    float centreX;  // of the index column
    float rankTop;
    float rankHeight;
    float rankMaxWidth;
    float suitCentreY;
    float suitHeight;
};

// Rank over suit at the top left, and the same turned over at the bottom right.
void DrawCornerIndices(Canvas& card, Fonts& fonts, const std::string& rank, Suit suit, Rgba ink,
                       const CornerLayout& at) {
    for (bool turned : {false, true}) {
        // For the classic layout with centreX 22 and rankTop 10, the turned index is anchored at x
        // 148 and y 240, measured from the opposite corner.
        const float x = turned ? kW - at.centreX : at.centreX;
        const float top = turned ? kH - at.rankTop : at.rankTop;
        TextStyle style;
        style.inkHeight = at.rankHeight;
        style.alignY = Align::Start;
        style.maxWidth = at.rankMaxWidth;
        style.rotate180 = turned;
        DrawText(card, fonts, rank, {x, top}, style, Solid(ink));
        const float suitY = turned ? kH - at.suitCentreY : at.suitCentreY;
        card.Fill(SuitShape(suit, {x, suitY}, at.suitHeight, turned), ink);
    }
}

// Pip positions for 2..10 as (column, row): column -1/0/1, row 0 (top) .. 1 (bottom).
std::vector<std::pair<int, float>> PipLayout(int rank) {
    const std::vector<std::pair<int, float>> sides4 = {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    const std::vector<std::pair<int, float>> sides6 = {{-1, 0},   {1, 0},  {-1, 0.5f},
                                                       {1, 0.5f}, {-1, 1}, {1, 1}};
    const std::vector<std::pair<int, float>> sides8 = {
        {-1, 0},        {1, 0},        {-1, 1 / 3.0f}, {1, 1 / 3.0f},
        {-1, 2 / 3.0f}, {1, 2 / 3.0f}, {-1, 1},        {1, 1}};
    // The base list is taken by value, so the extra pips go into a copy.
    auto with = [](std::vector<std::pair<int, float>> base,
                   std::initializer_list<std::pair<int, float>> extra) {
        base.insert(base.end(), extra);
        return base;
    };
    // The extra pips sit in the middle column between two rows of the sides. Seven adds one at
    // 0.25, between rows 0 and 0.5; ten adds 1/6 and 5/6, halfway inside the first and last
    // thirds.
    switch (rank) {
        case 2:
            return {{0, 0}, {0, 1}};
        case 3:
            return {{0, 0}, {0, 0.5f}, {0, 1}};
        case 4:
            return sides4;
        case 5:
            return with(sides4, {{0, 0.5f}});
        case 6:
            return sides6;
        case 7:
            return with(sides6, {{0, 0.25f}});
        case 8:
            return with(sides6, {{0, 0.25f}, {0, 0.75f}});
        case 9:
            return with(sides8, {{0, 0.5f}});
        case 10:
            return with(sides8, {{0, 1 / 6.0f}, {0, 5 / 6.0f}});
        default:
            // Aces and court cards have no pip layout.
            return {};
    }
}

void DrawPips(Canvas& card, int rank, Suit suit, Rgba ink) {
    // Inset from the corner indices; the crowded nine and ten use smaller pips.
    const float left = 62, right = 108, top = 46, bottom = 204;
    const float pip = rank >= 9 ? 28 : 32;
    for (const auto& [column, row] : PipLayout(rank)) {
        const float x = column < 0 ? left : column > 0 ? right : (left + right) / 2;
        // Row 0 gives y 46 and row 1 gives 204, so the 0.25 of a seven lands at 85.5.
        const float y = top + (bottom - top) * row;
        // Pips below the middle are turned over, so the card reads the same from either end; a pip
        // exactly on row 0.5 stays upright.
        card.Fill(SuitShape(suit, {x, y}, pip, row > 0.5f), ink);
    }
}

// The outline runs along the base from left to right and then back over the spikes from right to
// left, so it does not cross itself. It needs at least two points, because the spacing divides by
// points - 1.
Shape Crown(Vec2 base, float width, float height, int points) {
    std::vector<Vec2> outline = {{base.x - width / 2, base.y}, {base.x + width / 2, base.y}};
    for (int i = points - 1; i >= 0; --i) {
        const float x = base.x - width / 2 + width * i / (points - 1);
        outline.push_back({x, base.y - height});
        if (i > 0) {
            // The notch lies halfway to the next spike. With width 56 and three points the spikes
            // are 28 apart, so the notch is 14 to the left of its spike, at 45 per cent of the
            // height.
            const float between = x - width / (2.0f * (points - 1));
            outline.push_back({between, base.y - height * 0.45f});
        }
    }
    std::vector<Shape> parts = {Polygon(outline)};
    for (int i = 0; i < points; ++i) {
        // The balls use the same spacing as the spikes above, so each one sits on a tip.
        parts.push_back(Circle({base.x - width / 2 + width * i / (points - 1), base.y - height},
                               width * 0.06f));
    }
    return Union(parts);
}

// Court cards: a framed panel with a headdress, the big letter and the suit.
void DrawCourt(Canvas& card, Fonts& fonts, int rank, Suit suit, Rgba ink) {
    // The panel spans x 44 to 126 and y 32 to 218, between the corner indices.
    const Shape frame = RoundedRect(44, 32, kW - 88, kH - 64, 8);
    card.Fill(frame, VerticalGradient(ink.Lighter(0.9f), 32, ink.Lighter(0.8f), kH - 32));
    card.Fill(Outline(frame, 2.5f), ink);
    const Vec2 crownBase{kW / 2, 92};
    if (rank == 13) {
        card.Fill(Crown(crownBase, 56, 34, 3), kGold);
        // The outline repeats the numbers of the fill above; the two must be changed together or
        // the line leaves the crown's edge.
        card.Fill(Outline(Crown(crownBase, 56, 34, 3), 2), ink.Darker(0.2f));
    } else if (rank == 12) {
        card.Fill(Crown(crownBase, 48, 24, 5), kGold);
        card.Fill(Outline(Crown(crownBase, 48, 24, 5), 2), ink.Darker(0.2f));
    } else {
        // A soft cap with a band and a feather.
        const Vec2 top{kW / 2, crownBase.y - 8};
        card.Fill(Intersect(Ellipse(top, 28, 22), HalfPlane(top, {0, 1})), ink);
        card.Fill(RoundedRect(kW / 2 - 30, top.y - 2, 60, 9, 3), kGold);
        card.Fill(Segment({kW / 2 + 14, top.y - 12}, {kW / 2 + 34, top.y - 38}, 6), kGold);
        card.Fill(Outline(RoundedRect(kW / 2 - 30, top.y - 2, 60, 9, 3), 1.5f), ink.Darker(0.2f));
    }
    TextStyle letter;
    letter.inkHeight = 62;
    DrawText(card, fonts, RankText(rank), {kW / 2, 136}, letter, Solid(ink));
    card.Fill(SuitShape(suit, {kW / 2, 190}, 34), ink);
}

Canvas ClassicFace(const Canvas& blank, Fonts& fonts, Suit suit, int rank) {
    const Rgba ink = InkOf(suit, FaceStyle::Classic);
    // The blank serves every face of the style, so the drawing goes onto a copy.
    Canvas card = blank;
    DrawCornerIndices(card, fonts, RankText(rank), suit, ink, {22, 10, 40, 38, 74, 28});
    if (rank == 1) {
        // The ace of spades gets a larger pip than the other aces.
        card.Fill(SuitShape(suit, {kW / 2, kH / 2}, suit == Suit::Spades ? 96 : 80), ink);
    } else if (rank <= 10) {
        DrawPips(card, rank, suit, ink);
    } else {
        DrawCourt(card, fonts, rank, suit, ink);
    }
    return card;
}

// Jumbo indices in four colours over a pale watermark of the suit; the middle column between
// the two indices carries the suit, or the letter of a court card.
Canvas FourColourFace(const Canvas& blank, Fonts& fonts, Suit suit, int rank) {
    const Rgba ink = InkOf(suit, FaceStyle::FourColour);
    Canvas card = blank;
    // The watermark goes on first so that the indices and the middle sign stay readable on top of
    // it.
    card.Fill(SuitShape(suit, {kW / 2, kH / 2}, 150), ink.Lighter(0.88f));
    card.Fill(Outline(RoundedRect(9, 9, kW - 18, kH - 18, 9), 2), ink.Lighter(0.55f));
    DrawCornerIndices(card, fonts, RankText(rank), suit, ink, {32, 18, 50, 52, 98, 38});
    if (rank >= 11) {
        TextStyle letter;
        letter.inkHeight = 50;
        DrawText(card, fonts, RankText(rank), {kW / 2, kH / 2}, letter, Solid(ink));
    } else {
        // Ranks 1 to 10 show the suit here instead of counted pips, so the number is read from the
        // corner indices alone.
        card.Fill(SuitShape(suit, {kW / 2, kH / 2}, 44), ink);
    }
    return card;
}

void DrawStackedWord(Canvas& card, Fonts& fonts, std::string_view word, Vec2 start,
                     float letterHeight, bool turned, Rgba ink) {
    TextStyle style;
    style.inkHeight = letterHeight;
    style.alignY = Align::Start;
    style.rotate180 = turned;
    // Letters are spaced by 1.3 times their height: at height 17 the step is 22.1, so a word
    // starting at y 12 has its second letter at 34.1.
    const float step = letterHeight * 1.3f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // The turned word climbs from its start, so it reads downwards once the card is turned
        // round.
        const float y = turned ? start.y - step * i : start.y + step * i;
        DrawText(card, fonts, word.substr(i, 1), {start.x, y}, style, Solid(ink));
    }
}

// A band and three triangles make the hat. The triangles start at base.y - 10, inside the band
// that reaches up to base.y - 12, so no gap shows between them.
Shape JesterHat(Vec2 base, float width) {
    const float h = width * 0.9f;
    std::vector<Shape> parts = {RoundedRect(base.x - width / 2, base.y - 12, width, 16, 5)};
    const Vec2 tips[] = {{base.x - width * 0.62f, base.y - h * 0.62f},
                         {base.x, base.y - h},
                         {base.x + width * 0.62f, base.y - h * 0.62f}};
    // Neighbouring spans overlap by a tenth of the width, which joins the three points at the
    // bottom.
    const float spans[][2] = {{-0.5f, -0.1f}, {-0.2f, 0.2f}, {0.1f, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        parts.push_back(Polygon({{base.x + width * spans[i][0], base.y - 10},
                                 {base.x + width * spans[i][1], base.y - 10},
                                 tips[i]}));
    }
    return Union(parts);
}

Canvas JokerFace(const Canvas& blank, Fonts& fonts, FaceStyle style) {
    // The two colours keep the joker in step with its style: red and black for classic, purple and
    // green for the other.
    const Rgba first = style == FaceStyle::Classic ? kRed : Rgba::Hex(0x7a2bb8);
    const Rgba second = style == FaceStyle::Classic ? kBlack : kGreen;
    Canvas card = blank;
    DrawStackedWord(card, fonts, "JOKER", {20, 12}, 17, false, first);
    DrawStackedWord(card, fonts, "JOKER", {kW - 20, kH - 12}, 17, true, second);
    const Vec2 base{kW / 2, 150};
    const float width = 84;
    // The hat grown by three pixels is painted first; what still shows round the real hat becomes
    // its outline.
    card.Fill(Offset(JesterHat(base, width), 3), second);
    card.Fill(JesterHat(base, width),
              VerticalGradient(first.Lighter(0.15f), base.y - width, first.Darker(0.2f), base.y));
    // These repeat the tip positions worked out in JesterHat, where the height is 0.9 of the
    // width; a change to the hat's proportions has to be made here too. For width 84 the middle
    // ball is at y 74.4.
    const Vec2 balls[] = {{base.x - width * 0.62f, base.y - width * 0.9f * 0.62f},
                          {base.x, base.y - width * 0.9f},
                          {base.x + width * 0.62f, base.y - width * 0.9f * 0.62f}};
    for (const Vec2& ball : balls) {
        card.Fill(Circle(ball, 9), kGold);
        card.Fill(Outline(Circle(ball, 9), 2), second);
    }
    card.Fill(Ellipse({kW / 2, 178}, 22, 24), Rgba::Hex(0xf6d7b8));
    card.Fill(Outline(Ellipse({kW / 2, 178}, 22, 24), 2), second);
    card.Fill(Circle({kW / 2 - 8, 173}, 3), second);
    card.Fill(Circle({kW / 2 + 8, 173}, 3), second);
    // Cutting the ring at y 182, below its centre at 178, leaves an arc for the mouth.
    card.Fill(Intersect(Outline(Circle({kW / 2, 178}, 12), 3), HalfPlane({0, 182}, {0, -1})),
              first);
    return card;
}

}  // namespace

void AddCardFaces(std::vector<Picture>& out, Fonts& fonts) {
    for (std::size_t s = 0; s < kCardStyles.size(); ++s) {
        // The style follows the position in kCardStyles: the first name is the classic set, and
        // any later one is drawn in four colours.
        const FaceStyle style = s == 0 ? FaceStyle::Classic : FaceStyle::FourColour;
        // Every face starts from the same blank card, drawn once per style.
        const Canvas blank = BlankCard(style == FaceStyle::Classic ? kPaper : Rgba::Hex(0xffffff));
        for (char letter : kSuitLetters) {
            const Suit suit = SuitFromLetter(letter);
            for (int rank = kLowestRank; rank <= kHighestRank; ++rank) {
                // The picture name is built from the same letter and rank as the drawing, so a
                // face cannot end up under another card's name.
                out.push_back(MakePicture(CardPictureName(kCardStyles[s], letter, rank),
                                          style == FaceStyle::Classic
                                              ? ClassicFace(blank, fonts, suit, rank)
                                              : FourColourFace(blank, fonts, suit, rank)));
            }
        }
        // The joker has neither suit nor rank, so it is added once per style, after the suits.
        out.push_back(
            MakePicture(JokerPictureName(kCardStyles[s]), JokerFace(blank, fonts, style)));
    }
}

}  // namespace corvanta::art
