/*
 * Imitates an advert network with timers and one slot of state per format. Load marks the slot as
 * loading, and the routine it starts on the host later sets it ready or not and reports through
 * onLoaded. Show uses up the ready advert, so the format needs a new Load before it can show
 * again.
 */
#include "client/services/ads/dev_ad_sdk.hpp"

#include "engine/core/log.hpp"

namespace corvanta {

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "app-open";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::InterstitialOnly:
            return "interstitial-only";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Native:
            return "native";
    }
    return "advert";
}

DevAdSdk::DevAdSdk(engine::Component& host, Options options)
    : host_(host), options_(std::move(options)) {}

void DevAdSdk::Initialize(std::function<void(bool ok)> done) {
    initialized_ = std::move(done);
    host_.StartRoutine(InitializeAfterDelay());
}

engine::Routine DevAdSdk::InitializeAfterDelay() {
    co_await engine::WaitRealtime(options_.initDelay);
    // The failure switch is read after the wait, so a change made during the delay still counts.
    if (initialized_) initialized_(!failInitialize_);
}

void DevAdSdk::Load(AdFormat format) {
    Slot& s = slot(format);
    // A second request joins the load already under way, which reports once for both.
    if (s.loading) return;
    s.ready = false;
    s.loading = true;
    host_.StartRoutine(LoadAfterDelay(format));
}

engine::Routine DevAdSdk::LoadAfterDelay(AdFormat format) {
    co_await engine::WaitRealtime(options_.loadDelay);
    Slot& s = slot(format);
    s.loading = false;
    s.ready = !s.failLoads;
    if (onLoaded) onLoaded(format, s.ready, s.ready ? "" : "No fill from the development network");
}

bool DevAdSdk::Show(AdFormat format, AdShowing showing) {
    Slot& s = slot(format);
    if (!s.ready) return false;
    // Cleared before the callbacks run, so a load started from one of them is not undone here.
    s.ready = false;
    if (s.failNextShow) {
        s.failNextShow = false;
        if (onShowFailed) onShowFailed(format, "The development network failed to show on request");
        if (showing.closed) showing.closed(false);  // the advert is over all the same
        return true;
    }
    showing.network = options_.network;
    showing.format = format;
    engine::LogInfo(options_.network + ": showing a development " + FormatName(format) + " advert");
    if (present) present(std::move(showing));
    return true;
}

}  // namespace corvanta
