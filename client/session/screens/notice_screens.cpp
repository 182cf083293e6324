/*
 * Runs two notices that remove their own nodes: a maintenance countdown and an update prompt that
 * fades and scales. Both work in real time and report changes through onChanged.
 */
#include "client/session/screens/notice_screens.hpp"

#include "client/session/manager/gs.hpp"
#include "client/session/text/date_time.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {

void MaintenanceUI::Start() { StartRoutine(Countdown()); }

// The time left is worked out anew from the end time on each pass, so late wake-ups do not add up.
// Exactly zero is still shown; a negative value ends the loop, and the notice goes a second later.
engine::Routine MaintenanceUI::Countdown() {
    GS* gs = GS::Inst().get();
    if (!gs) co_return;
    msgTxt_ = gs->state().config_.MMMSG;
    for (;;) {
        const auto left = gs->state().config_.MMED - gs->Now();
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
    if (closing_) return;
    closing_ = true;
    // Stops an unfinished opening, which would otherwise pull against the closing tweens. The fade
    // then starts from the current alpha: closed at 0.3, it runs from 0.3 to 0.
    engine::Tween::CancelAll(node());
    engine::Tween::Scale(node(), {0, 0, 0}, 0.5).SetRealTime();
    engine::Tween::Value(node(), alpha_, 0, 0.5, [this](float a) {
        alpha_ = a;
        if (onChanged) onChanged();
    }).SetRealTime().OnComplete([this] { engine::Destroy(node()); });
}

}  // namespace corvanta
