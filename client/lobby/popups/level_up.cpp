/*
 * Shows the level reached and its chip bonus, and offers a rewarded video for more. The amount
 * comes from the session state, which is cleared once read, so the popup must be created while it
 * is still set. Both the close button and a finished video end in the same closing path: input is
 * locked, the close clip plays, and the node is destroyed when the clip reports its end.
 */
#include "client/lobby/popups/level_up.hpp"

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/look/lobby_look.hpp"
#include "client/lobby/texts/lobby_texts.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {

using lobby_look::Place;

LevelUP::LevelUP(DashboardUI& dashboard) : dashboard_(dashboard) {}

void LevelUP::Awake() {
    Build();
    SessionState& state = dashboard_.host().state();
    // Kept in the popup because the shared value is zeroed below.
    amount_ = state.levelUPChip;
    levelTxt_->SetText(std::to_string(state.myProfile.lvc));
    bonusTxt_->SetText(lobby_text::LevelUpBonusText(amount_));
    state.levelUPChip = 0;  // shown once per level-up
    animator_->SetTrigger("open");
}

void LevelUP::Build() {
    const engine::gfx::Pictures& pictures = dashboard_.host().pictures();
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    const engine::Vec2 size{660, 440};
    ui::PopupParts parts = ui::Popup(root, pictures, "LEVEL UP!", size);
    parts.close.onClick().AddListener([this] { onOptionClick("close"); });
    engine::gfx::Image& star = ui::Picture(parts.panel, pictures, "Icon/star", {150, 150});
    star.SetPreserveAspect(true);
    Place(star.node(), 0, 70);
    levelTxt_ = &lobby_look::Heading(star.node(), "", {120, 60}, 44, ui::kPanelText);
    levelTxt_->node().SetName("level");
    Place(levelTxt_->node(), 0, -6);
    bonusTxt_ =
        &lobby_look::Heading(parts.panel, "", {600, 50}, 30, engine::gfx::Color::Rgb(0xb7791f));
    bonusTxt_->node().SetName("bonus");
    Place(bonusTxt_->node(), 0, -50);
    engine::gfx::Button& more =
        ui::TextButton(parts.panel, pictures, "MORE COINS", {300, 72}, ui::ButtonStyle::Gold);
    more.node().SetName("morecoins");
    Place(more.node(), 0, -145);
    more.onClick().AddListener([this] { onOptionClick("morecoins"); });
    engine::gfx::Image& video = ui::Picture(more.node(), pictures, "Icon/video", {36, 36});
    video.SetPreserveAspect(true);
    video.SetRaycastTarget(false);
    Place(video.node(), -120, 3);

    animator_ = &parts.panel.AddComponent<engine::gfx::Animator>();
    // The panel starts at 0.6 of its size, and the open clip grows it to full size in 0.35
    // seconds.
    parts.panel.SetLocalScale({0.6f, 0.6f, 1});
    animator_->AddClip(
        "open", {{engine::gfx::AnimStep::Kind::Scale, {1, 1, 1}, 1, 0.35, engine::Ease::OutBack}});
    animator_->AddClip(
        "close",
        {{engine::gfx::AnimStep::Kind::Scale, {0.001f, 0.001f, 1}, 1, 0.25, engine::Ease::InBack}});
}

void LevelUP::onOptionClick(const std::string& key) {
    LobbyHost& host = dashboard_.host();
    if (key == "morecoins") {
        host.PlaySFX(0);
        const LaterScreens& later = dashboard_.later();
        // Each function is tested before use because calling an empty std::function throws.
        // Without a ready video the player gets a notice for 3 seconds and the popup stays open.
        if (!later.rewardedVideoReady || !later.rewardedVideoReady() || !later.showRewardedVideo) {
            host.ShowNotice(lobby_text::kNoRewardVideo, 3);
            return;
        }
        // The popup may be gone by the time the video completes, so the callback holds a handle
        // and checks it instead of capturing the raw pointer.
        later.showRewardedVideo([handle = engine::Handle<LevelUP>(this)] {
            if (LevelUP* popup = handle.get()) popup->earnRewardedChipsFromGift();
        });
    } else if (key == "close") {
        Close();
    }
}

// Adds no chips itself: it leaves the update to the dashboard, then closes the popup.
void LevelUP::earnRewardedChipsFromGift() {
    dashboard_.UpdateUserChips();
    Close();
}

// Locking the group stops further button presses during the animation. The fade and the close clip
// both last 0.25 seconds, so they end together.
void LevelUP::Close() {
    if (auto* group = node().GetComponentInChildren<engine::gfx::CanvasGroup>()) {
        group->SetInteractable(false);
        engine::Tween::Fade(group->node(), 0, 0.25);
    }
    animator_->SetTrigger("close", [this] { CompleteAnimation(); });
}

// Runs from the close trigger's callback; destroying the node earlier would cut the animation
// short.
void LevelUP::CompleteAnimation() {
    engine::Destroy(node());
}

}  // namespace corvanta
