// A result row: its design, the points and badges, the winner's chips and the cards left.
#include "client/table/result/result_cell.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/model/text/format_number.hpp"
#include "client/table/screen/hud_player.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

constexpr engine::Vec2 kCardSize{52, 73};
// Half a card's width, so each card covers half of the one before it.
constexpr float kCardStep = 26;
// Shared by SetPointChip, which creates the copy, and badgeCopies, which finds it by this name.
constexpr const char* kBadgeCopy = "DeadwoodCopy";

engine::gfx::Text& Caption(engine::Node& parent, std::string text, engine::Vec2 size, int fontSize,
                           Color color, engine::Vec3 at,
                           engine::gfx::HAlign align = engine::gfx::HAlign::Center) {
    engine::gfx::Text& label = ui::Label(parent, std::move(text), size, fontSize, color, align);
    // The style is read back and changed so that only wrapping differs from what ui::Label set up.
    engine::gfx::TextStyle style = label.style();
    style.wrap = false;
    label.SetStyle(style);
    label.node().SetLocalPosition(at);
    return label;
}

engine::Node& Plate(engine::Node& parent, const engine::gfx::Pictures& pictures, const char* name,
                    engine::Vec2 size, Color tint, engine::Vec3 at = {}) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize(size);
    node.SetLocalPosition(at);
    auto& image = node.AddComponent<engine::gfx::Image>(pictures.Find("Ui/panel"),
                                                        engine::gfx::ImageType::Sliced);
    image.SetColor(tint);
    // Plates are decoration and must not catch pointer input meant for something else.
    image.SetRaycastTarget(false);
    return node;
}

}  // namespace

// Columns, left to right: picture and name, the cards left, the badge, the total, the chips.
ResultCell& MakeResultCell(engine::Node& parent, const engine::gfx::Pictures& pictures,
                           float width) {
    engine::Node& row = parent.AddChild("ResultCell");
    row.SetSize({width, 96});
    // Positions count from the row's middle. Only the picture, name, ribbon, marks and bubble
    // follow this edge; the other columns use fixed offsets and stay put when the width changes.
    const float left = -width / 2;
    ResultCellParts parts;
    parts.winBgObj = &Plate(row, pictures, "WinBg", {width, 92}, Color::Rgb(0x7a5a12, 235));
    parts.glow = &Plate(row, pictures, "Glow", {width + 12, 104}, ui::kGold.WithAlpha(0.55f));
    // Sticks out 6 units beyond WinBg on every side. It is created second, so it has to be moved
    // to the front of the sibling order to lie behind that plate.
    parts.glow->SetAsFirstSibling();
    Plate(row, pictures, "Back", {width - 8, 84}, Color::Rgb(0x0a2416, 200));

    engine::Node& pic = row.AddChild("Picture");
    pic.SetSize({68, 68});
    pic.SetLocalPosition({left + 50, 0, 0});
    // The plain circle remains as the picture if Init finds no sprite on the seat.
    parts.playerPic = &pic.AddComponent<engine::gfx::Image>(pictures.Find("Ui/circle"));
    parts.playerNameTxt = &Caption(row, "", {150, 34}, ui::kBodyTextSize, ui::kLightText,
                                   {left + 170, 14, 0}, engine::gfx::HAlign::Left);
    // The winner's ribbon hangs over the foot of the picture; the round marks sit under the name.
    parts.wintag = &Plate(row, pictures, "WinTag", {104, 24}, ui::kGold, {left + 50, -34, 0});
    Caption(*parts.wintag, "<b>WINNER</b>", {100, 24}, ui::kMinTextSize, Color::Rgb(0x3a2a00), {});
    const char* marks[2] = {"<b>RUMMY OUT</b>", "<b>WON ROUND</b>"};
    // Both marks take the same spot, so at most one may be active. SetPointChip picks by index: 0
    // for rummy out, 1 for won round.
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Node& mark = Plate(row, pictures, i == 0 ? "RummyOut" : "RoundWon", {150, 28},
                                   Color::Rgb(i == 0 ? 0xc0392b : 0x2e86c1), {left + 170, -20, 0});
        Caption(mark, marks[i], {146, 28}, ui::kMinTextSize, ui::kLightText, {});
        parts.resultObjs[i] = &mark;
    }

    engine::Node& cards = row.AddChild("Cards");
    // Exactly wide enough for 14 fanned cards: 13 steps of 26 plus one full card of 52.
    cards.SetSize({390, kCardSize.y});
    cards.SetLocalPosition({kCardsColumnX, 0, 0});
    parts.cardsParent = &cards;

    engine::Node& badge = row.AddChild("Deadwood");
    badge.SetSize({64, 64});
    badge.SetLocalPosition({kPointsColumnX, 0, 0});
    parts.deadwoodRect = &badge;  // only marks the badges' place

    parts.totalPtsRect =
        &Plate(row, pictures, "Total", {96, 52}, Color::Rgb(0x04120a, 230), {kTotalColumnX, 0, 0});
    parts.totalPts =
        &Caption(*parts.totalPtsRect, "0", {90, 44}, ui::kBodyTextSize, ui::kLightText, {});

    parts.wonOBJ = &row.AddChild("Won");
    parts.wonOBJ->SetSize({130, 44});
    parts.wonOBJ->SetLocalPosition({kChipsColumnX, 0, 0});
    parts.wonAmountTxt = &Caption(*parts.wonOBJ, "", {130, 44}, ui::kBodyTextSize, ui::kGold, {});

    parts.msg = &Plate(row, pictures, "PlayAgainBubble", {170, 40}, Color::Rgb(0xffffff),
                       {left + 170, 52, 0});
    Caption(*parts.msg, "Play again!", {160, 36}, ui::kMinTextSize, Color::Rgb(0x0a2416), {});
    // Scale zero keeps the bubble unseen while its node stays active, unlike the parts switched
    // off below.
    parts.msg->SetLocalScale({0, 0, 1});

    for (engine::Node* hidden : {parts.winBgObj, parts.glow, parts.wintag, parts.resultObjs[0],
                                 parts.resultObjs[1], parts.wonOBJ, parts.deadwoodRect}) {
        hidden->SetActive(false);
    }
    return row.AddComponent<ResultCell>(pictures, parts);
}

ResultCell::ResultCell(const engine::gfx::Pictures& pictures, ResultCellParts parts)
    : pictures_(pictures), parts_(parts) {}

// Copies the seat's identity, name and current sprite into the row; later changes to the seat are
// not followed.
void ResultCell::Init(const HUDPlayer& seat) {
    uid = seat.player_.id_;
    seatIndex = seat.player_.si;
    if (auto* picture = seat.parts().picture.get(); picture && picture->sprite()) {
        parts_.playerPic->SetSprite(picture->sprite());
    }
    parts_.playerNameTxt->SetText(seat.isLocalUser() ? "You" : seat.player_.userName);
}

// Fills the row from one result entry and starts its animations. It must run before SetGroupCard,
// which draws the playerCards collected here. The flags, marks and decorations are set both ways,
// so a second call does not inherit them from the first.
void ResultCell::SetPointChip(const msg::ResultEntry& entry) {
    isWinner = entry.w;
    playerCards.clear();
    for (const std::string& code : entry.cards) {
        // Rejected codes come back null and are left out, so playerCards can be shorter than
        // entry.cards.
        if (CardRef card = MakeCard(code)) {
            card->card_group_type = GroupType::None;
            playerCards.push_back(card);
        }
    }
    const std::int32_t points = entry.points;
    const std::int32_t total = entry.ps;
    // Shows the total as it stood before this round: with ps 120 and points 25 the label starts at
    // 95. Below, only a round winner's label is counted up to 120.
    parts_.totalPts->SetText(FormatNumber(total - points));
    const std::int32_t dw = entry.dw;
    if (dw > 0) {
        // A copy stays on the row while the badge itself flies to the winner.
        Badge(kBadgeCopy, dw, engine::gfx::Color::Rgb(0x7b241c));
    }
    // Tests the codes as received, not playerCards, so a player whose codes were all rejected is
    // not mistaken for one with no cards left. This is separate from isWinner, which the entry
    // states itself.
    isRoundWinner = points > 0 && entry.cards.empty();
    badgeValue = 0;
    parts_.resultObjs[0]->SetActive(false);
    parts_.resultObjs[1]->SetActive(false);
    if (isRoundWinner) {
        parts_.resultObjs[entry.rummyOut ? 0 : 1]->SetActive(true);
        // The callback runs after this method has returned, so it captures the label pointer by
        // value and nothing from entry.
        engine::gfx::Text* text = parts_.totalPts;
        engine::Tween::Value(
            node(), static_cast<float>(total - points), static_cast<float>(total), 2.0,
            [text](float v) {
                // Adding 0.5 before the cast rounds a positive value to the nearest whole number:
                // 95.6 becomes 96.1 and shows as 96.
                text->SetText(
                    FormatNumber(static_cast<double>(static_cast<std::int64_t>(v + 0.5f))));
            })
            .SetDelay(1.0)
            .SetEase(engine::Ease::Linear);
        // The winner's badge shows one of two fixed values, not entry.points, and takes precedence
        // over any deadwood value.
        badgeValue = entry.rummyOut ? 50 : 25;
    } else if (dw > 0) {
        badgeValue = dw;
    }
    // Cleared first, so a call that makes no badge does not keep the previous one.
    badge_ = nullptr;
    if (badgeValue > 0) {
        engine::Node& badge = Badge("Badge", badgeValue, engine::gfx::Color::Rgb(0xc0392b));
        badge.SetLocalScale({0, 0, 1});
        engine::Tween::Scale(badge, {1, 1, 1}, 0.3);
        // The round winner's 3.0 matches the 1.0 delay plus the 2.0 count-up above, so the badge
        // lasts until the total has settled.
        engine::Destroy(badge, isRoundWinner ? 3.0 : 2.0);
        badge_ = badge;
    }
    for (engine::Node* decoration : {parts_.wintag, parts_.glow, parts_.winBgObj})
        decoration->SetActive(isWinner);
    parts_.wonOBJ->SetActive(isWinner);
    if (isWinner) {
        const double c = entry.winChips;
        // The sign is written here and FormatNumber gets the magnitude: -200 becomes a minus
        // followed by the text for 200, and zero carries no sign.
        parts_.wonAmountTxt->SetText(c > 0   ? "+" + FormatNumber(c)
                                     : c < 0 ? "-" + FormatNumber(-c)
                                             : FormatNumber(0));
    }
}

// Redraws the cards from playerCards, so it can be called again with another card style.
void ResultCell::SetGroupCard(std::int32_t cardStyle) {
    engine::Node& parent = *parts_.cardsParent;
    // Walking by index relies on Destroy leaving each child in place until later, the same delay
    // that badgeCopies allows for with destroyRequested.
    for (std::size_t i = 0; i < parent.childCount(); ++i) engine::Destroy(parent.child(i));
    // Fanned about the column's middle, under its heading.
    float x = -kCardStep * (static_cast<float>(playerCards.size()) - 1) / 2;
    // Three cards stand at x -26, 0 and 26. Each is added after its left neighbour.
    for (const CardRef& card : playerCards) {
        engine::Node& node = parent.AddChild(card->card_name);
        node.SetSize(kCardSize);
        node.SetLocalPosition({x, 0, 0});
        auto& face =
            node.AddComponent<engine::gfx::Image>(pictures_.Find(card->card_sprite(cardStyle)));
        face.SetRaycastTarget(false);
        x += kCardStep;
    }
}

// The badge is attached to the row rather than to deadwoodRect, because that node stays inactive
// and serves only for its size and position.
engine::Node& ResultCell::Badge(const char* name, std::int32_t value, engine::gfx::Color color) {
    const engine::Node& place = *parts_.deadwoodRect;
    engine::Node& badge = node().AddChild(name);
    badge.SetSize(place.size());
    badge.SetLocalPosition(place.localPosition());
    auto& disc = badge.AddComponent<engine::gfx::Image>(pictures_.Find("Ui/circle"));
    disc.SetColor(color);
    disc.SetRaycastTarget(false);
    Caption(badge, FormatNumber(value), {60, 40}, ui::kBodyTextSize, ui::kLightText, {})
        .node()
        .SetName("Text");
    return badge;
}

std::vector<engine::Node*> ResultCell::badgeCopies() const {
    std::vector<engine::Node*> out;
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        engine::Node& child = node().child(i);
        // Copies already due for destruction can still be children, so they are filtered out. The
        // returned pointers are not owned by the caller and last only as long as the nodes.
        if (!child.destroyRequested() && child.name() == kBadgeCopy) out.push_back(&child);
    }
    return out;
}

}  // namespace corvanta
