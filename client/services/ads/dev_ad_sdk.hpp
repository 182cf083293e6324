#pragma once

#include <array>
#include <functional>
#include <string>

#include "client/services/ads/ad_format.hpp"
#include "engine/core/component.hpp"

namespace corvanta {

// The development stand-in for an advert network's SDK: loads become ready after a delay,
// shows hand a full-screen advert to the scene, and tests ask for failures on demand.
class DevAdSdk {
  public:
    struct Options {
        std::string network;     // shown on every development advert
        double initDelay = 0.5;  // real seconds until initialisation completes
        double loadDelay = 1.5;  // real seconds until a load is ready
    };
    using LoadDone = std::function<void(AdFormat, bool ok, const std::string& error)>;

    // Routines run on `host`, which owns this object.
    DevAdSdk(engine::Component& host, Options options);

    void Initialize(std::function<void(bool ok)> done);
    // Clears the format's readiness and starts a load, unless one is already under way.
    void Load(AdFormat format);
    bool IsReady(AdFormat format) const { return slot(format).ready; }
    bool IsLoading(AdFormat format) const { return slot(format).loading; }
    // Shows a ready full-screen advert; false when none is ready. A show that fails on demand
    // still uses up the advert, reports through onShowFailed and then closes it unwatched.
    bool Show(AdFormat format, AdShowing showing);
    const std::string& network() const { return options_.network; }

    // Failures on demand.
    void FailInitialize(bool fail) { failInitialize_ = fail; }
    void FailLoads(AdFormat format, bool fail) { slot(format).failLoads = fail; }
    void FailNextShow(AdFormat format) { slot(format).failNextShow = true; }
    void SetLoadDelay(double seconds) { options_.loadDelay = seconds; }

    LoadDone onLoaded;  // every load's end, ready or failed
    std::function<void(AdFormat, const std::string& error)> onShowFailed;
    std::function<void(AdShowing)> present;  // the scene shows the advert

  private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        bool failLoads = false;
        bool failNextShow = false;
    };
    static constexpr std::size_t kFormats = 6;

    Slot& slot(AdFormat f) { return slots_[static_cast<std::size_t>(f)]; }
    const Slot& slot(AdFormat f) const { return slots_[static_cast<std::size_t>(f)]; }
    engine::Routine LoadAfterDelay(AdFormat format);
    engine::Routine InitializeAfterDelay();

    engine::Component& host_;
    Options options_;
    std::array<Slot, kFormats> slots_{};
    bool failInitialize_ = false;
    std::function<void(bool)> initialized_;
};

}  // namespace corvanta
