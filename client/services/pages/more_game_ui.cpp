/*
 * Shows the promoted games as a grid of tappable cells inside a pop-up that slides in from the
 * left. Awake builds the frame and the empty grid, then Start begins the slide and fade and
 * launches the routine that fills the grid. Each cell builds its own picture, label and button,
 * and reports a tap to the host before opening the address. Closing plays the entrance in reverse,
 * then asks for an advert and destroys the node.
 */
#include "client/services/pages/more_game_ui.hpp"

#include "client/look/ui/blocks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"

namespace corvanta {
namespace {

constexpr engine::Vec2 kPanel{1000, 600};
constexpr int kColumns = 4;
constexpr engine::Vec2 kCell{220, 200};

}  // namespace

MoregameCell::MoregameCell(PagesHost& host, MoreGames game) : host_(host), game_(std::move(game)) {}

void MoregameCell::Awake() {
    engine::Node& cell = node();
    cell.SetSize(kCell);
    engine::gfx::Image& face = cell.AddComponent<engine::gfx::Image>();
    face.SetColor(engine::gfx::Color::Rgb(0xffffff, 170));
    engine::gfx::Image& icon = ui::Picture(cell, host_.pictures(), "App/icon", {120, 120});
    icon.node().SetLocalPosition({0, 25, 0});
    host_.LoadPicture(icon, game_.AppIconUrl);
    ui::Label(cell, game_.Appname, {210, 56}, ui::kMinTextSize)
        .node()
        .SetLocalPosition({0, -70, 0});
    engine::gfx::Button& button = cell.AddComponent<engine::gfx::Button>();
    button.SetTargetGraphic(&face);
    button.onClick().AddListener([this] { OnAppBtnClick(); });
}

void MoregameCell::OnAppBtnClick() {
    host_.PlaySFX(0);
    host_.MoreGameClick(game_);
    host_.OpenUrl(game_.AppUrl);
}

MoreGameUI::MoreGameUI(PagesHost& host) : host_(host) {}

void MoreGameUI::Awake() {
    const auto& pictures = host_.pictures();
    const ui::FadingPopupParts frame = ui::FadingPopup(node(), pictures, "MORE GAMES", kPanel);
    popup_ = &frame.popup;
    popup_->SetLocalPosition({-1250, 0, 0});
    frame.close.onClick().AddListener([this] { Close(); });
    node().AddComponent<engine::gfx::BackCloser>([this] { Close(); });
    grid_ = &frame.panel.AddChild("grid");
    grid_->SetLocalPosition({0, -20, 0});
}

void MoreGameUI::Start() {
    engine::Tween::MoveLocal(*popup_, {0, 0, 0}, 0.5);
    engine::Tween::Fade(node(), 1, 0.4);
    StartRoutine(AddCells());
}

engine::Routine MoreGameUI::AddCells() {
    // The routine sleeps between cells, so it walks its own copy of the list; a change to the
    // session's list meanwhile cannot disturb the loop.
    const std::vector<MoreGames> games = host_.state().moreGames_;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto column = static_cast<float>(i % kColumns),
                   row = static_cast<float>(i / kColumns);
        engine::Node& cell = grid_->AddChild("MoregameCell" + std::to_string(i));
        // Columns are centred on x = 0. For i = 5, column 1 and row 1 give x = (1 - 1.5) * 240 =
        // -120 and y = 110 - 220 = -110.
        cell.SetLocalPosition(
            {(column - (kColumns - 1) / 2.0f) * (kCell.x + 20), 110 - row * (kCell.y + 20), 0});
        cell.AddComponent<MoregameCell>(host_, games[i]);
        co_await engine::WaitRealtime(0.2);
    }
}

std::size_t MoreGameUI::cells() const {
    return grid_->childCount();
}

void MoreGameUI::Close() {
    if (closing_) return;
    closing_ = true;
    host_.PlaySFX(0);
    engine::Tween::MoveLocal(*popup_, {-1250, 0, 0}, 0.3).SetEase(engine::Ease::InExpo);
    // The 0.4 s fade outlasts the 0.3 s slide, so destroying the node here lets both finish.
    engine::Tween::Fade(node(), 0, 0.4).OnComplete([this] {
        host_.showAd(host_.state().myProfile.adsPanel.moregames);
        engine::Destroy(node());
    });
}

}  // namespace corvanta
