/*
 * Runs the daily bonus from the wheel to the collected prize. Awake builds everything with the
 * collect pop-up parked off to the right, and Start fades the background in and grows the wheel.
 * The wheel then drives the flow through two callbacks: onLanded writes the amounts and onStopped
 * slides the pop-up in. Collecting records the date, slides the pop-up out and destroys the screen
 * two seconds later. Balances are read from the session state and never added up here.
 */
#include "client/rewards/daily/daily_bonus_ui.hpp"

#include <chrono>
#include <cstdio>

#include "client/look/ui/blocks.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/model/text/format_number.hpp"
#include "client/rewards/wheel/spin_wheel.hpp"
#include "client/rewards/wheel/wheel_math.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {
namespace {

namespace ui = corvanta::ui;
using engine::gfx::Color;
using engine::gfx::Text;

constexpr engine::Vec3 kWheelAt{-250, -30, 0};
constexpr engine::Vec2 kPopupSize{660, 520};

void Place(engine::Node& node, float x, float y) {
    node.SetLocalPosition({x, y, 0});
}

// Writes a whole number without grouping or exponent, rounding any fraction: 1234567 gives
// "1234567". Text beyond the buffer's 63 characters would be cut, not overrun.
std::string PlainDigits(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// The local date and time in the default text form, "yyyy-MM-dd HH:mm:ss".
std::string DateText(DateTime at) {
    // Flooring to the day leaves a remainder of at least zero and under 24 hours, which splits
    // cleanly into a clock time: 7 h 8 min 9 s prints as 07:08:09.
    const auto day = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{at - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buffer;
}

// A label on the left and its amount on the right of one row of the pop-up.
Text& Row(engine::Node& parent, const char* name, std::string caption, float y, Color amountColor) {
    // The label must be added before the amount, because BuildCollectPopup fetches the day's label
    // as child 0 of its row. Within the 560 wide row the label's box starts at -275 and the
    // amount's ends at 275, so both keep 5 units from the edge.
    engine::Node& row = parent.AddChild(name);
    Place(row, 0, y);
    row.SetSize({560, 50});
    Text& label = ui::Label(row, std::move(caption), {330, 48}, ui::kBodyTextSize, ui::kPanelText,
                            engine::gfx::HAlign::Left);
    Place(label.node(), -110, 0);
    Text& amount = ui::Label(row, "", {260, 48}, 28, amountColor, engine::gfx::HAlign::Right);
    Place(amount.node(), 145, 0);
    return amount;
}

}  // namespace

DailyBonusUI::DailyBonusUI(RewardsHost& host) : host_(host) {}

// The order of the steps is also the drawing order: background, title, wheel, shade, pop-up. The
// coin emitter comes last because it needs the pop-up's sibling index, which exists only after
// BuildCollectPopup.
void DailyBonusUI::Awake() {
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    // No way out but collecting: the key neither skips the prize nor reaches what lies under.
    root.AddComponent<engine::gfx::BackCloser>(nullptr);
    BgBlur_ = &root.AddChild("BgBlur");
    BgBlur_->SetSize(engine::kCanvasSize);
    // Starts invisible; ShowWheel fades it in.
    BgBlur_->AddComponent<engine::gfx::CanvasGroup>().SetAlpha(0);
    // Nearly opaque: the dashboard's texts would otherwise read through the wheel's.
    ui::Backdrop(*BgBlur_).GetComponent<engine::gfx::Image>()->SetColor(Color::Rgb(0x050b1a, 244));
    DailyTitle_ = &ui::Label(root, "<b>DAILY BONUS</b>", {900, 64}, 46, ui::kGold);
    Place(DailyTitle_->node(), 0, 312);
    BuildWheel();
    BuildCollectPopup();
    // The coins burst from behind the collect pop-up, over the shaded wheel: in front they
    // would cover the pop-up's amounts.
    engine::Node& blast = root.AddChild("systemBlast");
    // With the shade at index n and the pop-up at n + 1, the emitter takes n + 1 and pushes the
    // pop-up to n + 2, so the coins draw between the two.
    blast.SetSiblingIndex(collectPopup_->GetSiblingIndex());
    systemBlast_ = &blast.AddComponent<engine::gfx::Particles>(host_.pictures().Find("Icon/chips"));
}

// Builds the wheel on the left and the texts on the right. The rims, hub and pointer are children
// of Spinner_ and not of the wheel's node, so they grow in with the wheel but do not turn with it.
void DailyBonusUI::BuildWheel() {
    const auto& pictures = host_.pictures();
    Spinner_ = &node().AddChild("Spinner");
    Spinner_->SetLocalPosition(kWheelAt);
    Spinner_->SetSize({2 * SpinWheel::kRadius, 2 * SpinWheel::kRadius});
    wheel_ = &Spinner_->AddChild("Wheel").AddComponent<SpinWheel>(host_);
    // The pop-up's amounts are blank until Landed has run, so onLanded has to come before
    // onStopped.
    wheel_->onLanded = [this] { Landed(); };
    wheel_->onStopped = [this] { ShowCollectPopup(true); };
    // The rims stand still over the turning wedges and hide their edges.
    const float rim = 2 * SpinWheel::kRadius + 44;
    ui::Picture(*Spinner_, pictures, "Ui/ring", {rim, rim}).SetColor(ui::kGold);
    ui::Picture(*Spinner_, pictures, "Ui/ring", {160, 160}).SetColor(ui::kGold);

    ui::Picture(*Spinner_, pictures, "Ui/circle", {136, 136}).SetColor(ui::kGold);
    engine::Node& spin = Spinner_->AddChild("Spin");
    spin.SetSize({128, 128});
    engine::gfx::Image& face = ui::Picture(spin, pictures, "Ui/circle", {128, 128});
    face.SetColor(Color::Rgb(0xfff1c1));
    // The face is the part of the button that catches taps, so it has to be a raycast target.
    face.SetRaycastTarget(true);
    engine::gfx::Button& button = spin.AddComponent<engine::gfx::Button>();
    button.SetTargetGraphic(&face);
    ui::Label(spin, "<b>SPIN</b>", {120, 50}, 32, Color::Rgb(0x7a2d00));
    button.onClick().AddListener([this] { wheel_->OnSpinBtnClick(); });
    wheel_->spinBTN = &button;

    // The pointer above the rim, pointing down at the winning segment.
    engine::Node& pin = Spinner_->AddChild("PIN");
    // The pin is 64 high and centred 34 above the wheel's edge, so its lower end stops 2 units
    // short of the wedges while it overlaps the rim.
    Place(pin, 0, SpinWheel::kRadius + 34);
    pin.SetSize({64, 64});
    engine::gfx::Image& arrow = ui::Picture(pin, pictures, "Icon/back", {64, 64});
    arrow.node().SetLocalEulerAngles({0, 0, 90});
    arrow.SetColor(ui::kLightText);
    wheel_->PIN = &pin;

    engine::Node& side = node().AddChild("Info");
    Place(side, 330, 40);
    side.SetSize({520, 300});
    ui::Label(side, "Spin the wheel to win today's prize!", {520, 90}, 32, ui::kLightText)
        .node()
        .SetLocalPosition({0, 80, 0});
    // Written once, at build time. The pop-up has its own day label, which Landed fills later.
    Text& day = ui::Label(side, wheel::getDaySTR(host_.state().DAY), {520, 56}, 30, ui::kGold);
    Place(day.node(), 0, -10);
    ui::Label(side, "Your streak bonus is added to the wheel's prize. Come back tomorrow for more.",
              {480, 90}, ui::kBodyTextSize, Color::Rgb(0xc9d3e6))
        .node()
        .SetLocalPosition({0, -100, 0});
}

// Builds the pop-up at its parking place and remembers that place in oldPosCollectPopup_, where
// ShowCollectPopup(false) sends it back. The amount rows stay empty until Landed fills them.
void DailyBonusUI::BuildCollectPopup() {
    const auto& pictures = host_.pictures();
    // Dims the wheel behind the pop-up while it is in.
    popupShade_ = &node().AddChild("PopupShade");
    popupShade_->SetSize(engine::kCanvasSize);
    // Invisible until the pop-up comes in, and until then it lets taps through to SPIN.
    auto& shade = popupShade_->AddComponent<engine::gfx::CanvasGroup>();
    shade.SetAlpha(0);
    shade.SetBlocksRaycasts(false);
    ui::Backdrop(*popupShade_);
    collectPopup_ = &node().AddChild("CollectPopup");
    collectPopup_->SetSize(kPopupSize);
    Place(*collectPopup_, 1400, 0);
    oldPosCollectPopup_ = collectPopup_->localPosition();
    engine::Node& panel = ui::Panel(*collectPopup_, pictures, kPopupSize);
    popupTitle_ = &ui::Title(panel, "", kPopupSize.x, kPopupSize.y);

    engine::Node& daily = panel.AddChild("Daily");
    popupObj_[0] = &daily;
    wheelBonusTxt_ = &Row(daily, "Wheel", "Wheel bonus", 130, ui::kPanelText);
    dailyBonusTxt_ = &Row(daily, "Day", "", 72, ui::kPanelText);
    // The day's caption changes with the streak, so the row is made with an empty label and that
    // label is kept for Landed to write.
    dayTxt_ = daily.Find("Day")->child(0).GetComponent<Text>();
    engine::Node& line = daily.AddChild("Line");
    line.SetSize({560, 3});
    Place(line, 0, 36);
    line.AddComponent<engine::gfx::Image>().SetColor(Color::Rgb(0xc8bfae));
    totalText_ = &Row(daily, "Total", "<b>Total</b>", 0, Color::Rgb(0xb07800));
    totalText_->SetFontSize(34);

    WatchAdBtn_ = &ui::TextButton(panel, pictures, "WATCH VIDEO FOR EXTRA COINS", {540, 64},
                                  ui::ButtonStyle::Blue);
    WatchAdBtn_->node().SetName("watchAd");
    // The button and the WatchAdBonus_ row share this place, and only one is active at a time:
    // earnRewardedCoinsResponse swaps them when the reward arrives.
    Place(WatchAdBtn_->node(), 0, -90);
    WatchAdBtn_->onClick().AddListener([this] { OnDailyOptionsClick("watchAd"); });
    // A row like the amounts above: the extra coins (its first child) and what they are for.
    WatchAdBonus_ = &panel.AddChild("WatchAdBonus");
    WatchAdBonus_->SetSize({560, 64});
    Place(*WatchAdBonus_, 0, -90);
    Text& extra = ui::Label(*WatchAdBonus_, "", {260, 60}, 30, Color::Rgb(0x1e7a3a),
                            engine::gfx::HAlign::Right);
    Place(extra.node(), 145, 0);
    Text& caption = ui::Label(*WatchAdBonus_, "Video bonus added", {330, 48}, ui::kBodyTextSize,
                              Color::Rgb(0x1e7a3a), engine::gfx::HAlign::Left);
    Place(caption.node(), -110, 0);
    WatchAdBonus_->SetActive(false);

    collectBtn_ = &ui::TextButton(panel, pictures, "COLLECT", {260, 70}, ui::ButtonStyle::Gold);
    collectBtn_->node().SetName("collect");
    Place(collectBtn_->node(), 0, -185);
    collectBtn_->onClick().AddListener([this] { OnDailyOptionsClick("collect"); });
}

void DailyBonusUI::Start() {
    ShowWheel();
}

// The wheel's growth is delayed by the 0.5 seconds the background takes to fade in, so it starts
// on a finished background and ends 1.5 seconds after the call.
void DailyBonusUI::ShowWheel() {
    host_.CustomeEvents("DailyBonus");
    wheel_->SetPrizeText();
    node().SetLocalScale({1, 1, 1});
    Spinner_->SetLocalScale({0, 0, 0});
    engine::Tween::Fade(*BgBlur_, 1, 0.5);
    engine::Tween::Scale(*Spinner_, {1, 1, 1}, 1).SetDelay(0.5).SetEase(engine::Ease::OutBack);
}

// Fills the pop-up while it is still out of view. The total is the state's chip balance, not the
// sum of the two rows above it.
void DailyBonusUI::Landed() {
    const SessionState& state = host_.state();
    wheelBonusTxt_->SetText(FormatNumber(wheel_->prizeValue()) + " Coins");
    dailyBonusTxt_->SetText(FormatNumber(state.DAY_BONUS) + " Coins");
    dayTxt_->SetText(wheel::getDaySTR(state.DAY));
    totalText_->SetText(FormatNumber(state.total_chips) + " COINS");
}

// Slides the pop-up in or out together with its shade. The shade's touch blocking switches at once
// and not at the end of the fade, so SPIN cannot be tapped while the pop-up is arriving.
void DailyBonusUI::ShowCollectPopup(bool show) {
    if (!show) {
        engine::Tween::MoveLocal(*collectPopup_, oldPosCollectPopup_, 0.5)
            .SetEase(engine::Ease::InBack);
        engine::Tween::Fade(*popupShade_, 0, 0.5);
        popupShade_->GetComponent<engine::gfx::CanvasGroup>()->SetBlocksRaycasts(false);
        return;
    }
    popupTitle_->SetText("Daily Rewards");
    popupObj_[0]->SetActive(true);
    // Shrunk to nothing so that COLLECT offers nothing to tap during the slide; it grows back once
    // the pop-up has arrived.
    collectBtn_->node().SetLocalScale({0, 0, 0});
    engine::Tween::Fade(*popupShade_, 1, 0.5);
    popupShade_->GetComponent<engine::gfx::CanvasGroup>()->SetBlocksRaycasts(true);
    engine::Node& popup = *collectPopup_;
    // Move takes the same kind of position that position() returns, so y and z are passed back
    // unchanged and only x travels, to 0.
    const engine::Vec3 at = popup.position();
    engine::Tween::Move(popup, {0, at.y, at.z}, 0.5)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] {
            Burst(20 + host_.Draw(40));
            engine::Tween::Scale(collectBtn_->node(), {1, 1, 1}, 0.2)
                .SetEase(engine::Ease::OutBack);
        });
}

// One emitter serves the pop-up's arrival, the collecting and the video reward; callers vary only
// the number of coins.
void DailyBonusUI::Burst(int particles) {
    engine::gfx::EmitSettings settings;
    settings.minSpeed = 300;
    settings.maxSpeed = 700;
    settings.size = 40;
    systemBlast_->Emit(particles, settings);
}

// Handles both pop-up buttons by key. "collect" acts only while the session still has a daily
// bonus; otherwise the tap makes its click sound and nothing more.
void DailyBonusUI::OnDailyOptionsClick(const std::string& key) {
    host_.PlaySFX(0);
    SessionState& state = host_.state();
    if (key == "collect" && state.isDailyBonus) {
        // The server credited the bonus at sign-in and every balance it sends holds it: the
        // shown balance stays the server's, collecting only celebrates the amount.
        const double total = state.CollectDailyBonus();
        host_.DashboardDataUI();
        host_.PlaySFX(2);
        Burst(120);
        host_.ShowNotice(PlainDigits(total) + " coins added to your account.", 2);
        // Stored and flushed before the closing wait begins, so the record does not depend on the
        // screen living through those two seconds.
        host_.prefs().SetString(prefkey::kLaunchDate, DateText(host_.Now()));
        host_.prefs().Flush();
        ShowCollectPopup(false);
        StartRoutine(CloseAfterCollect());
    } else if (key == "watchAd") {
        if (host_.isRewardAdAvailable()) {
            // The reward goes through the dashboard, which outlives this screen.
            RewardsHost& host = host_;
            // The closure holds the host object itself and nothing of this screen, so it stays
            // valid after this function returns and after the screen is destroyed.
            host_.showRewardAd([&host] { host.earnRewardedforDailyWheelCoins(); });
        } else {
            host_.ShowNotice(kNoVideo, 3);
        }
    }
}

// The wait leaves time for the half-second slide out. Destroying the node comes last because the
// steps before it still use this object's host_.
engine::Routine DailyBonusUI::CloseAfterCollect() {
    co_await engine::Wait(2);
    if (host_.Draw(10) <= 3) host_.showInterstitialAd();
    engine::Destroy(node());
}

// Puts the reward row in the button's place and so takes away the way to ask for another video.
// Child 0 of the row is the amount, because BuildCollectPopup adds it before the caption.
void DailyBonusUI::earnRewardedCoinsResponse(std::int32_t coin) {
    WatchAdBtn_->node().SetActive(false);
    WatchAdBonus_->SetActive(true);
    WatchAdBonus_->child(0).GetComponent<Text>()->SetText(FormatNumber(coin) + " COINS");
    Burst(30 + host_.Draw(20));
    // The dispatcher has already added the coins to the total.
    totalText_->SetText(FormatNumber(host_.state().total_chips) + " COINS");
}

// Reads the same child 0 that the reward writes; the text is empty until a reward has arrived,
// even though the row already exists.
std::string DailyBonusUI::watchAdBonusText() const {
    return WatchAdBonus_->child(0).GetComponent<Text>()->text();
}

}  // namespace corvanta
