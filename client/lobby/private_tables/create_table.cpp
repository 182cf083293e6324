/*
 * Lets the player set up a private table and sends the choice as one request. Awake builds the
 * rows, and init must follow it, because it slides the panel in and sets the slider's range from
 * the player's coins. Slider moves keep bv_ and the entry text in step, while seats and target are
 * read from the toggles only when CREATE is clicked. The boot and target lists come from the
 * session's config, and the widgets refer to them by index.
 */
#include "client/lobby/private_tables/create_table.hpp"

#include <algorithm>
#include <cmath>

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/look/choice_toggle.hpp"
#include "client/lobby/look/lobby_look.hpp"
#include "client/model/text/format_number.hpp"

namespace corvanta {

using lobby_look::Place;

namespace {

constexpr std::size_t kTargetToggles = 4;

engine::gfx::Text& RowLabel(engine::Node& panel, const char* text, float y) {
    engine::gfx::Text& label = ui::Label(panel, text, {170, 50}, ui::kBodyTextSize, ui::kPanelText,
                                         engine::gfx::HAlign::Left);
    Place(label.node(), -300, y);
    return label;
}

}  // namespace

void CreateTable::Awake() {
    LobbyHost& host = dashboard_.host();
    const engine::gfx::Pictures& pictures = host.pictures();
    ui::PopupParts parts = BuildFrame("CREATE TABLE", {840, 540});
    engine::Node& panel = parts.panel;

    RowLabel(panel, "Players", 150);
    auto& seats = panel.AddChild("players").AddComponent<engine::gfx::ToggleGroup>();
    const char* seatCaptions[] = {"2", "3", "4"};
    for (std::size_t i = 0; i < 3; ++i) {
        lobby_look::ChoiceToggle choice = lobby_look::MakeChoiceToggle(
            panel, pictures, "seats-" + std::to_string(i), seatCaptions[i], {120, 56}, seats);
        Place(choice.toggle.node(), -105 + static_cast<float>(i) * 140, 150);
        playersToggle_.push_back(&choice.toggle);
    }
    playersToggle_.front()->SetIsOn(true, false);

    RowLabel(panel, "Target", 60);
    auto& targets = panel.AddChild("targets").AddComponent<engine::gfx::ToggleGroup>();
    const std::vector<double>& tg = host.state().config_.PRIVATE_TG;
    // Builds at most four targets, fewer when the config lists fewer. Toggle i stands for
    // PRIVATE_TG[i], which Target relies on, so no entry may be skipped here. The places run -105,
    // 35, 175, 315.
    for (std::size_t i = 0; i < kTargetToggles && i < tg.size(); ++i) {
        lobby_look::ChoiceToggle choice = lobby_look::MakeChoiceToggle(
            panel, pictures, "target-" + std::to_string(i), "", {120, 56}, targets);
        Place(choice.toggle.node(), -105 + static_cast<float>(i) * 140, 60);
        pointsToggle_.push_back(&choice.toggle);
        targetPointsTxt_.push_back(&choice.label);
        // A target of 50.0 reads "50"; zero or less reads "Quick".
        choice.label.SetText(tg[i] > 0 ? std::to_string(static_cast<long long>(tg[i])) : "Quick");
    }
    if (!pointsToggle_.empty()) pointsToggle_.front()->SetIsOn(true, false);

    RowLabel(panel, "Entry", -40);
    engine::Node& track = panel.AddChild("slider");
    track.SetSize({380, 44});
    Place(track, -20, -40);
    lobby_look::Box(track, pictures, "track", lobby_look::kBarBack, {380, 22});
    engine::Node& fill = track.AddChild("fill");
    fill.SetSize({380, 22});
    auto& fillImage = fill.AddComponent<engine::gfx::Image>(pictures.Find("Ui/bar-fill"));
    fillImage.SetType(engine::gfx::ImageType::Filled);
    // Without the bar picture the fill is tinted gold so that it still stands out from the track.
    if (!fillImage.sprite()) fillImage.SetColor(ui::kGold);
    engine::gfx::Image& handle = ui::Picture(track, pictures, "Ui/circle", {44, 44});
    handle.SetColor(ui::kGold);
    handle.SetRaycastTarget(false);
    slider_ = &track.AddComponent<engine::gfx::Slider>();
    slider_->SetWholeNumbers(true);
    slider_->SetFill(&fill);
    slider_->SetHandle(&handle.node());
    slider_->onValueChanged().AddListener([this](float) { onSliderUpdate(); });
    entryTxt_ = &lobby_look::ChipAmount(panel, pictures, {200, 50}, 30);
    entryTxt_->node().parent()->SetName("entry");
    // The amount's text sits inside a parent node, and it is the parent that is named and placed.
    Place(*entryTxt_->node().parent(), 290, -40);
    entryTxt_->SetColor(engine::gfx::Color::Rgb(0xb7791f));

    engine::gfx::Button& create =
        ui::TextButton(panel, pictures, "CREATE", {280, 76}, ui::ButtonStyle::Gold);
    create.node().SetName("create");
    Place(create.node(), 0, -170);
    create.onClick().AddListener([this] { OnPlayOptionsClick(); });
    engine::gfx::Image& video = ui::Picture(create.node(), pictures, "Icon/video", {36, 36});
    video.SetPreserveAspect(true);
    video.SetRaycastTarget(false);
    Place(video.node(), -105, 3);
    createAdObj_ = &video.node();
    createAdObj_->SetActive(host.state().myProfile.createTableByWatchAd);
}

void CreateTable::init() {
    Open(0.6, 0.4);
    onModeSelection();
}

// Limits the slider to the last boot value the player's whole coins cover. With boots 100, 500,
// 1000, 5000 and 1200.75 coins, chips is 1200, affordable ends at 2 and the range is 0 to 2. The
// list has to be in ascending order for that index to bound the payable values. An empty list
// gives the range 0 to 0.
void CreateTable::onModeSelection() {
    const SessionState& state = dashboard_.host().state();
    const std::vector<double>& boots = state.config_.PRIVATE_BV;
    const double chips = std::trunc(state.myProfile.userCoins);
    std::size_t affordable = 0;
    for (std::size_t i = 0; i < boots.size(); ++i) {
        if (boots[i] <= chips) affordable = i;
    }
    slider_->SetRange(0, static_cast<float>(affordable));
    slider_->SetValue(1, false);
    // Called directly so that bv_ and the entry text are set on opening, without waiting for the
    // player to move the slider.
    onSliderUpdate();
}

void CreateTable::onSliderUpdate() {
    const std::vector<double>& boots = dashboard_.host().state().config_.PRIVATE_BV;
    // Leaves bv_ as it was; with no entries, boots.size() - 1 below would wrap to a huge index.
    if (boots.empty()) return;
    // The value is held at 0 or more before the cast, since a negative float has no size_t value,
    // and at the last entry after it: 7 with five boots gives index 4.
    const auto index = std::min(
        static_cast<std::size_t>(std::max(0.f, std::floor(slider_->value()))), boots.size() - 1);
    bv_ = boots[index];
    entryTxt_->SetText(FormatNumber(bv_));
}

// The toggles were added in the order 2, 3, 4, so the last needs no test and 4 is also the
// fallback.
std::int32_t CreateTable::SeatCount() const {
    if (playersToggle_[0]->isOn()) return 2;
    if (playersToggle_[1]->isOn()) return 3;
    return 4;
}

// Finds the chosen target by the toggle's index, so PRIVATE_TG must keep at least as many entries
// as there are toggles. Gives 0 when no toggle is on or none was built.
double CreateTable::Target() const {
    const std::vector<double>& tg = dashboard_.host().state().config_.PRIVATE_TG;
    for (std::size_t i = 0; i < pointsToggle_.size(); ++i) {
        if (pointsToggle_[i]->isOn()) return tg[i];
    }
    return 0;
}

void CreateTable::OnPlayOptionsClick() {
    // The pop-up stays on screen while it slides out; this keeps a second click from asking for
    // another table.
    if (closing()) return;
    LobbyHost& host = dashboard_.host();
    host.PlaySFX(0);
    host.EnablePreloader(10, 1);
    host.Send(request::MakePrivateTable(static_cast<float>(bv_), SeatCount(),
                                        static_cast<float>(Target())));
    OpenScreen(false);
    host.CustomeEvents("CreatePrivateTable");
}

}  // namespace corvanta
