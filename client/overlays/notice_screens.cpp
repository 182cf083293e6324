/*
 * Runs two notices that destroy their own node when done. The maintenance screen ticks once a
 * second until its end time has passed, and the update prompt fades and scales in, then does the
 * reverse on closing.
 */
#include "client/overlays/notice_screens.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {

MaintenanceUI::MaintenanceUI(const Config& config, std::function<DateTime()> now)
    : config_(config), now_(std::move(now)) {}

void MaintenanceUI::Start() {
    StartRoutine(Countdown());
}

engine::Routine MaintenanceUI::Countdown() {
    msgTxt_ = config_.MMMSG;
    for (;;) {
        // Worked out afresh from the clock on each pass, so small delays in the one-second waits
        // do not add up.
        const auto left = config_.MMED - now_();
        // Zero still shows as a last tick. If the end has already passed, no time is ever shown
        // and the screen goes after one second.
        if (left.count() < 0) break;
        timeTxt_ = FormatClock(left);
        if (onChanged) onChanged();
        co_await engine::WaitRealtime(1.0);
    }
    co_await engine::WaitRealtime(1.0);
    engine::Destroy(node());
}

void DownloadPopup::Start() {
    msgText_ = kMessage;
    node().SetLocalScale({0, 0, 0});
    engine::Tween::Value(node(), 0, 1, 0.5, [this](float a) {
        alpha_ = a;
        if (onChanged) onChanged();
    }).SetRealTime();
    engine::Tween::Scale(node(), {1, 1, 1}, 0.5).SetRealTime();
}

void DownloadPopup::OnUpdateApp() {
    if (openStore) openStore();
}

void DownloadPopup::onClose() {
    // A repeated close would restart the animation from the current alpha and put off the
    // destruction.
    if (closing_) return;
    closing_ = true;
    // Stops the opening animation, which may still be running and would work against the closing
    // one. The fade then starts from the current alpha_, so there is no jump.
    engine::Tween::CancelAll(node());
    engine::Tween::Scale(node(), {0, 0, 0}, 0.5).SetRealTime();
    engine::Tween::Value(node(), alpha_, 0, 0.5,
                         [this](float a) {
                             alpha_ = a;
                             if (onChanged) onChanged();
                         })
        .SetRealTime()
        .OnComplete([this] { engine::Destroy(node()); });
}

}  // namespace corvanta
