/*
 * Runs the modal alert and the short notice strip. The alert's openers pick a panel and text and
 * share one fade-in; buttons arrive as text keys and lead to the session's actions, and closing
 * fades out before the state is reset. Both classes hide by scaling their node to zero, so
 * visibility is read from the scale and not from a flag.
 */
#include "client/overlays/alert_ui.hpp"

#include "client/overlays/preloader.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

constexpr double kFadeSeconds = 0.3;

// The preloader may not exist, in which case the request still goes out without an overlay.
void ShowRequestOverlay() {
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
}

void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

AlertUI::AlertUI(AlertActions actions) : actions_(std::move(actions)) {}

bool AlertUI::isShown() const {
    return node().localScale().x > 0;
}

void AlertUI::InitAlert(const std::string& text) {
    panel_ = Panel::Message;
    title_ = "ALERT";
    message_ = text;
    Open();
}

void AlertUI::InitExitAlert() {
    panel_ = Panel::Confirm;
    title_ = "QUIT GAME";
    message_ = "Are you sure?\nYou want to quit the game!";
    confirmActions_.push_back("quitgame");
    Open();
}

void AlertUI::InitTableExitAlert() {
    panel_ = Panel::Confirm;
    title_ = "LEAVE GAME";
    message_ = "Are you sure?\nYou want to leave the game!";
    confirmActions_.push_back("leavegame");
    Open();
}

// Leaves title_ and message_ as they were, since only the panel changes here.
void AlertUI::deleteAlertOpen() {
    panel_ = Panel::Delete;
    Open();
}

void AlertUI::Open() {
    // Stays false until the fade-in ends, so OnCloseAlert ignores taps during the first 0.3
    // seconds.
    isAlertOpen_ = false;
    node().SetLocalScale({1, 1, 1});
    Fade(0, 1, [this] { isAlertOpen_ = true; });
    Changed();
}

void AlertUI::Fade(float from, float to, std::function<void()> done) {
    // Only one fade may drive alpha_; without this, an opening and a closing fade could both write
    // it.
    fade_.Cancel();
    alpha_ = from;
    fade_ = engine::Tween::Value(node(), from, to, kFadeSeconds,
                                 [this](float a) {
                                     alpha_ = a;
                                     Changed();
                                 })
                .SetRealTime()
                .OnComplete(std::move(done));
}

void AlertUI::OnCloseAlert() {
    if (!isAlertOpen_) return;
    // Cleared before the fade starts, so a second close during the fade-out returns early and does
    // not restart it.
    isAlertOpen_ = false;
    Fade(1, 0, [this] { AlertClose(); });
}

// Hides at once, without a fade. It is both the end of a normal close and the starting state set
// by Awake.
void AlertUI::AlertClose() {
    fade_.Cancel();
    confirmActions_.clear();
    panel_ = Panel::None;
    isAlertOpen_ = false;
    node().SetLocalScale({0, 0, 0});
    Changed();
}

void AlertUI::OnAlertBtnClick(const std::string& key) {
    Run(actions_.clickSound);
    if (key == "quitgame") {
        Run(actions_.quitGame);
    } else if (key == "leavegame") {
        // An unset canLeaveTable counts as no. When leaving is allowed the alert stays open behind
        // the overlay; a second tap within two seconds sends nothing more and takes the closing
        // branch instead.
        if (!isTap_ && actions_.canLeaveTable && actions_.canLeaveTable()) {
            isTap_ = true;
            StartRoutine(ClearTap());
            ShowRequestOverlay();
            Run(actions_.sendLeaveTable);
        } else {
            OnCloseAlert();
        }
    } else if (key == "close") {
        OnCloseAlert();
    } else if (key == "delete") {
        ShowRequestOverlay();
        Run(actions_.sendDeleteAccount);
        OnCloseAlert();
        Run(actions_.showSignIn);
    }
}

engine::Routine AlertUI::ClearTap() {
    co_await engine::WaitRealtime(2.0);
    isTap_ = false;
}

void AlertUI::Changed() {
    if (onChanged) onChanged();
}

void SMALL_ALERT::Awake() {
    ALERT_("", 0);
}

bool SMALL_ALERT::isShown() const {
    return node().localScale().y > 0;
}

void SMALL_ALERT::ALERT_(const std::string& text, double seconds) {
    // Stops the previous notice's timer, which would otherwise cut the new one short. If a
    // 5-second notice is replaced after 3 seconds by another of 5, the strip hides at 8 seconds,
    // not at 5.
    pendingHide_.Stop();
    text_ = text;
    // A growing animation left running could raise the height again after it is set to zero below.
    engine::Tween::CancelAll(node());
    if (text.empty()) {
        node().SetLocalScale({1, 0, 1});
    } else {
        engine::Tween::Scale(node(), {1, 1, 1}, 0.2).SetRealTime();
        pendingHide_ = StartRoutine(HideAfter(seconds));
    }
    if (onChanged) onChanged();
}

engine::Routine SMALL_ALERT::HideAfter(double seconds) {
    co_await engine::WaitRealtime(seconds);
    // Empty text takes the hiding branch, where the number of seconds plays no part.
    ALERT_("", 5);
}

}  // namespace corvanta
