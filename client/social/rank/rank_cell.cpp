/*
 * Fills and builds the cells of the ranking, either as a wide list row or as a card. MakeRankRow
 * and MakeTopCard create the nodes, collect them in RankCellParts and give these to a RankCell;
 * Init then shows a place and setData the player. Parts that only the row has, BG and userchipTxt,
 * stay null on a card, and setData tests for them. A tap on the cell's face asks the server for
 * that player's profile.
 */
#include "client/social/rank/rank_cell.hpp"

#include <array>

#include "client/look/ui/blocks.hpp"
#include "client/model/text/format_number.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/rows/row_parts.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;
using engine::gfx::HAlign;
using engine::gfx::Image;
using social_row::FitName;
using social_row::Line;

// "Ranks": gold, silver and bronze medals for the first three places.
constexpr std::array<Color, 3> kMedalColors = {Color::Rgb(0xf2c14e), Color::Rgb(0xc0c7d0),
                                               Color::Rgb(0xcd7f32)};
constexpr std::size_t kRowNameChars = 22;
// A card's name label is 256 wide against 330 in a row, so its names are cut sooner.
constexpr std::size_t kCardNameChars = 16;
// "_bgColors": a plain row, the local player's row.
constexpr std::array<Color, 2> kRowColors = {Color::Rgb(0xffffff, 215), Color::Rgb(0xffe7a3)};

// The number is a child of the disc, so switching rankImg hides or shows both. The font is half
// the disc's size: 26 for the row's 52 and 28 for the card's 56.
void Medal(RankCellParts& parts, engine::Node& parent, const engine::gfx::Pictures& pictures,
           float size, engine::Vec3 at) {
    engine::Node& node = parent.AddChild("Medal");
    node.SetSize({size, size});
    node.SetLocalPosition(at);
    parts.medal = &node.AddComponent<Image>(pictures.Find("Ui/circle"));
    parts.medal->SetRaycastTarget(false);
    parts.medalTxt = &Line(node, "", {size, size}, {}, static_cast<int>(size * 0.5f),
                           ui::kPanelText, HAlign::Center, true);
    parts.rankImg = &node;
}

}  // namespace

// Resets medal, rank label and row colour first, so a cell can be filled again without traces of
// the player before. setData has to come last, because for the local player it overwrites the
// colour and the rank text set here.
void RankCell::Init(std::int32_t rank, const msg::RankedPlayer& row) {
    parts_.rankImg->SetActive(false);
    parts_.rankTxt->node().SetActive(false);
    if (parts_.BG) parts_.BG->SetColor(kRowColors[0]);
    if (rank >= 1 && rank <= 3) {
        parts_.rankImg->SetActive(true);
        // Places 1 to 3 map to indices 0 to 2; the condition above keeps the index in range.
        parts_.medal->SetColor(kMedalColors[static_cast<std::size_t>(rank - 1)]);
        parts_.medalTxt->SetText(std::to_string(rank));
    } else {
        // No place known (below 1) shows a dash, never a number the server did not give.
        parts_.rankTxt->node().SetActive(true);
        parts_.rankTxt->SetText(rank >= 1 ? FormatNumber(rank) : "-");
    }
    setData(row);
}

// Writes the player's values, then adds the marks of the local player. It does not take those
// marks' row colour away again; Init does that before calling it.
void RankCell::setData(const msg::RankedPlayer& row) {
    GS& gs = *GS::Inst();
    userId_ = row.id;
    parts_.onlineDot->SetActive(row.io == 1);
    parts_.usernameTxt->SetText(FitName(row.un, parts_.BG ? kRowNameChars : kCardNameChars));
    parts_.userLvlTxt->SetText("Level " + std::to_string(row.lvc));
    parts_.picture->LoadIMG(row.pp, false);
    if (parts_.userchipTxt) parts_.userchipTxt->SetText(FormatNumber(row.chips));
    if (parts_.userTotalGameWonTxt)
        parts_.userTotalGameWonTxt->SetText(FormatNumber(row.gameWonCount));
    // From here on only the local player's own cell is changed.
    if (userId_ != gs.state().myProfile.id_) return;
    parts_.usernameTxt->SetText("YOU");
    if (parts_.BG) parts_.BG->SetColor(kRowColors[1]);
    // The label is active only when Init showed no medal. The rank carried by the row then
    // replaces its text: with Init given 0 and row.rank 57, the dash becomes 57.
    if (parts_.rankTxt->node().activeSelf() && row.rank >= 1) {
        parts_.rankTxt->SetText(std::to_string(row.rank));
    }
}

// Does nothing for a cell not yet filled or for the local player. A missing preloader only means
// that no waiting sign appears; the request is still sent.
void RankCell::onProfileOpen() const {
    GS& gs = *GS::Inst();
    if (userId_.empty() || userId_ == gs.state().myProfile.id_) return;
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
    gs.Send(request::ShowProfile(userId_));
}

void RankCell::updateAlpha(float alpha) {
    engine::Tween::Fade(node(), alpha, 0.2);
}

RankCell& MakeRankRow(engine::Node& parent, const engine::gfx::Pictures& pictures,
                      const PictureServices& services, float width) {
    engine::Node& row = parent.AddChild("RankRow");
    row.SetSize({width, 80});
    row.AddComponent<engine::gfx::CanvasGroup>();
    RankCellParts parts;
    engine::Node& face = row.AddChild("BG");
    face.SetSize({width, 72});
    parts.BG = &face.AddComponent<Image>(pictures.Find("Ui/input"), engine::gfx::ImageType::Sliced);
    // The medal, picture and name are measured from the left edge, the wins and chips from the
    // right, so extra width goes in between. The name ends at left + 515 and the wins begin at
    // width / 2 - 390, so they stay apart from a width of 905 up.
    const float left = -width / 2;
    Medal(parts, row, pictures, 52, {left + 50, 0, 0});
    // Placed where the medal is; Init shows one of the two.
    parts.rankTxt =
        &Line(row, "", {90, 40}, {left + 50, 0, 0}, 24, ui::kPanelText, HAlign::Center, true);
    parts.picture = &social_row::Face(row, pictures, services, 60, {left + 130, 0, 0});
    parts.onlineDot = &social_row::Dot(row, pictures, {left + 152, -22, 0});
    parts.usernameTxt =
        &Line(row, "", {330, 32}, {left + 350, 14, 0}, 24, ui::kPanelText, HAlign::Left, true);
    parts.userLvlTxt = &Line(row, "", {330, 28}, {left + 350, -16, 0}, 20, Color::Rgb(0x5b6470));
    Line(row, "Won", {90, 26}, {width / 2 - 330, 14, 0}, 18, Color::Rgb(0x5b6470), HAlign::Center);
    parts.userTotalGameWonTxt = &Line(row, "", {120, 30}, {width / 2 - 330, -14, 0}, 24,
                                      ui::kPanelText, HAlign::Center, true);
    Image& chip = ui::Picture(row, pictures, "Icon/chips", {28, 28});
    chip.SetRaycastTarget(false);
    chip.node().SetLocalPosition({width / 2 - 190, 0, 0});
    parts.userchipTxt = &Line(row, "", {150, 32}, {width / 2 - 95, 0, 0}, 24, Color::Rgb(0x9a6b00));
    // All parts must be in place by now, since the cell receives them here.
    RankCell& cell = row.AddComponent<RankCell>(parts);
    // The listener refers to the cell, which sits on the row above this face, so both belong to
    // the same tree.
    face.AddComponent<engine::gfx::Button>().onClick().AddListener(
        [&cell] { cell.onProfileOpen(); });
    return cell;
}

// Leaves BG and userchipTxt null: a card has no chips, and the local player is marked only by the
// name "YOU".
RankCell& MakeTopCard(engine::Node& parent, const engine::gfx::Pictures& pictures,
                      const PictureServices& services) {
    engine::Node& card = parent.AddChild("TopCard");
    card.SetSize({280, 270});
    engine::Node& face = ui::Panel(card, pictures, {280, 270});
    RankCellParts parts;
    Medal(parts, card, pictures, 56, {0, 98, 0});
    parts.rankTxt =
        &Line(card, "", {100, 40}, {0, 98, 0}, 26, ui::kPanelText, HAlign::Center, true);
    parts.picture = &social_row::Face(card, pictures, services, 96, {0, 16, 0});
    parts.onlineDot = &social_row::Dot(card, pictures, {36, -22, 0});
    parts.usernameTxt =
        &Line(card, "", {256, 32}, {0, -52, 0}, 24, ui::kPanelText, HAlign::Center, true);
    parts.userLvlTxt =
        &Line(card, "", {256, 26}, {0, -80, 0}, 20, Color::Rgb(0x5b6470), HAlign::Center);
    Image& trophy = ui::Picture(card, pictures, "Icon/trophy", {26, 26});
    trophy.SetRaycastTarget(false);
    trophy.node().SetLocalPosition({-40, -108, 0});
    parts.userTotalGameWonTxt =
        &Line(card, "", {100, 28}, {-20, -108, 0}, 22, Color::Rgb(0x9a6b00), HAlign::Left, true);
    // With the pivot at the left edge the number starts at x = -20 and grows to the right, 7 past
    // the trophy, which ends at -40 + 13 = -27.
    parts.userTotalGameWonTxt->node().SetPivot({0, 0.5f});
    RankCell& cell = card.AddComponent<RankCell>(parts);
    face.AddComponent<engine::gfx::Button>().onClick().AddListener(
        [&cell] { cell.onProfileOpen(); });
    return cell;
}

}  // namespace corvanta
