/*
 * Shows and hides two loading overlays by scaling their nodes between full size and zero, so the
 * scale itself is the on/off state that isPreloaderOn and isOn read back. Delayed steps run as
 * real-time routines whose handles are kept in timers_; hiding an overlay stops them, so a
 * leftover timer cannot close or alter a later showing. State changes end in onChanged, through
 * which the view redraws.
 */
#include "client/overlays/preloader.hpp"

#include <cmath>

#include "engine/core/node.hpp"

namespace corvanta {
namespace {

constexpr engine::Vec3 kFull{1, 1, 1};
constexpr engine::Vec3 kCollapsed{0, 0, 0};

// Compares the squared distance from full size, so rounding in a stored scale does not matter: an
// error of 0.000001 on one axis gives 1e-12 and still counts as full.
bool AtFullSize(const engine::Node& node) {
    const engine::Vec3 s = node.localScale();
    const double d = (s.x - 1) * (s.x - 1) + (s.y - 1) * (s.y - 1) + (s.z - 1) * (s.z - 1);
    return d < 1e-10;
}

// Runs `action` once `seconds` of real time have passed, unless stopped first.
engine::Routine After(double seconds, std::function<void()> action) {
    co_await engine::WaitRealtime(seconds);
    action();
}

void StopAll(std::vector<engine::RoutineHandle>& timers) {
    for (const auto& timer : timers) timer.Stop();
    timers.clear();
}

}  // namespace

Preloader::Preloader(std::function<bool()> isSocketConnected,
                     std::function<std::int32_t(std::int32_t)> draw)
    : isSocketConnected_(std::move(isSocketConnected)), draw_(std::move(draw)) {}

void Preloader::Start() {
    StartRoutine(StartUpTexts());
}

engine::Routine Preloader::StartUpTexts() {
    node().SetLocalScale(kFull);
    Changed();
    while (!isSocketConnected_()) {
        SetText(loadindStr[txtCount_]);
        txtCount_ = (txtCount_ + 1) % loadindStr.size();
        co_await engine::WaitRealtime(0.5);
    }
    // draw_(2) stays below 2, so the last text is "Loading." or "Loading.."; with no draw_ set it
    // is the first.
    SetText(loadindStr[draw_ ? static_cast<std::size_t>(draw_(2)) : 0]);
    co_await engine::WaitRealtime(1.0);
    DisablePreloader();
}

void Preloader::EnablePreloader(double time, double loadtime) {
    EnablePreloader(loadindStr[0], time, loadtime);
}

void Preloader::EnablePreloader(const std::string& title, double time, double loadtime) {
    node().SetLocalScale(kFull);
    text_ = title;
    // kForever is infinite and gets no closing timer, so such a showing lasts until something
    // calls DisablePreloader.
    if (std::isfinite(time))
        timers_.push_back(StartRoutine(After(time, [this] { DisablePreloader(); })));
    if (loadtime <= 0) {
        ShowSpinner();
    } else {
        timers_.push_back(StartRoutine(After(loadtime, [this] { ShowSpinner(); })));
    }
    Changed();
}

void Preloader::ShowSpinner() {
    spinner_ = true;
    backdropAlpha_ = 0.5f;
    Changed();
}

void Preloader::DisablePreloader() {
    StopAll(timers_);
    spinner_ = false;
    node().SetLocalScale(kCollapsed);
    backdropAlpha_ = 0.01f;
    Changed();
}

bool Preloader::isPreloaderOn() const {
    return AtFullSize(node());
}

void Preloader::SetText(const std::string& text) {
    text_ = text;
    Changed();
}

void Preloader::Changed() {
    if (onChanged) onChanged();
}

void PlayPreloader::Start() {
    StopAll(timers_);
    spinner_ = false;
    node().SetLocalScale(kFull);
    Changed();
}

// The spinner waits two seconds, so short waits show none: with a time of 1.5, DisablePreloader
// runs first and stops the spinner's timer before it fires.
void PlayPreloader::Play(double time) {
    node().SetLocalScale(kFull);
    timers_.push_back(StartRoutine(After(time, [this] { DisablePreloader(); })));
    timers_.push_back(StartRoutine(After(2.0, [this] {
        spinner_ = true;
        Changed();
    })));
    Changed();
}

void PlayPreloader::DisablePreloader() {
    StopAll(timers_);
    node().SetLocalScale(kCollapsed);
    spinner_ = false;
    Changed();
}

bool PlayPreloader::isOn() const {
    return AtFullSize(node());
}

void PlayPreloader::Changed() {
    if (onChanged) onChanged();
}

}  // namespace corvanta
