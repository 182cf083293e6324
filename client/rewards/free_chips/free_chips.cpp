/*
 * Offers free chips for watching a video, in a pop-up that slides in from the right and leaves to
 * the left. Button taps and the back key go through OnBtnClick, and every way of closing ends in
 * OpenScreen(false), which destroys the node once the fade is over. Two flags steer the ending:
 * closing_ lets it happen only once, and earnCoins_ spares a player who started a video the
 * closing ad.
 */
#include "client/rewards/free_chips/free_chips.hpp"

#include <cmath>

#include "client/look/ui/blocks.hpp"
#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"

namespace corvanta {
namespace {

namespace ui = corvanta::ui;
using engine::gfx::Color;

constexpr engine::Vec2 kPanel{720, 460};
constexpr float kHiddenX = 1400;  // where the pop-up waits before it slides in

void Place(engine::Node& node, float x, float y) {
    node.SetLocalPosition({x, y, 0});
}

}  // namespace

FreeChips::FreeChips(RewardsHost& host) : host_(host) {}

void FreeChips::Awake() {
    const auto& pictures = host_.pictures();
    const ui::FadingPopupParts frame = ui::FadingPopup(node(), pictures, "FREE CHIPS", kPanel);
    popup_ = &frame.popup;
    Place(*popup_, kHiddenX, 0);
    engine::Node& panel = frame.panel;
    frame.close.onClick().AddListener([this] { OnBtnClick("close"); });
    node().AddComponent<engine::gfx::BackCloser>([this] { OnBtnClick("close"); });

    particles_ = &panel.AddChild("particles");
    Place(*particles_, 0, 70);
    for (int i = 0; i < 8; ++i) {
        // Eight stars at 45 degree steps on an ellipse around the chips icon, which has the same
        // centre: i = 0 lands at (110, 0), i = 1 near (78, 49) and i = 2 at (0, 70).
        const double a = i * 3.14159265358979323846 / 4;
        engine::gfx::Image& star = ui::Picture(*particles_, pictures, "Icon/star", {30, 30});
        star.SetColor(ui::kGold);
        Place(star.node(), static_cast<float>(110 * std::cos(a)),
              static_cast<float>(70 * std::sin(a)));
    }
    engine::gfx::Image& chips = ui::Picture(panel, pictures, "Icon/chips", {120, 120});
    Place(chips.node(), 0, 70);
    ui::Label(panel, "Watch a short video and get free chips!", {640, 50}, 28)
        .node()
        .SetLocalPosition({0, -40, 0});
    engine::gfx::Button& watch =
        ui::TextButton(panel, pictures, "WATCH VIDEO", {320, 72}, ui::ButtonStyle::Gold);
    watch.node().SetName("freechip");
    Place(watch.node(), 0, -140);
    watch.onClick().AddListener([this] { OnBtnClick("freechip"); });
}

void FreeChips::Start() {
    host_.CustomeEvents("FreeChips");
    host_.PlaySFX(0);
    OpenScreen(true);
}

void FreeChips::OnBtnClick(const std::string& key) {
    host_.PlaySFX(0);
    if (key == "freechip") {
        if (host_.isRewardAdAvailable()) {
            // Set when the video is requested, not when it has been watched. The pop-up stays open
            // behind the video and is closed by a later tap.
            earnCoins_ = true;
            // The chips are asked for by the dashboard, which outlives this pop-up.
            RewardsHost& host = host_;
            host_.showRewardAd([&host] { host.UpdateUserChips(); });
        } else {
            host_.ShowNotice(DailyBonusUI::kNoVideo, 3);
            OpenScreen(false);
        }
    } else if (key == "close") {
        OpenScreen(false);
    }
}

void FreeChips::OpenScreen(bool open) {
    if (open) {
        engine::Tween::MoveLocal(*popup_, {0, 0, 0}, 0.3);
        engine::Tween::Fade(node(), 1, 0.2);
        return;
    }
    // A second tap or back key during the fade would otherwise start new tweens and destroy the
    // node twice.
    if (closing_) return;
    closing_ = true;
    host_.PlaySFX(0);
    particles_->SetActive(false);
    const engine::Vec3 at = popup_->position();
    // This Move works in other units than the MoveLocal used for opening, so the distance of 300
    // is scaled to canvas units; y and z keep their current values.
    engine::Tween::Move(*popup_, {-300 * engine::kCanvasUnitsPerWorldUnit, at.y, at.z}, 0.3)
        .SetEase(engine::Ease::InExpo);
    // The fade lasts 0.4 seconds and the slide 0.3, so the slide is over before the node goes.
    // With earnCoins_ set, the test stops early and no number is drawn.
    engine::Tween::Fade(node(), 0, 0.4).OnComplete([this] {
        if (!earnCoins_ && host_.Draw(10) <= 3) host_.showInterstitialOnlyAd();
        engine::Destroy(node());
    });
}

}  // namespace corvanta
