#pragma once

#include <string>

#include "client/model/records/config.hpp"

namespace corvanta {

// What the socket link shows or starts around itself: the loading overlay, the log overlay,
// the update prompt, the maintenance countdown, the automatic login and background pictures.
class LinkUi {
  public:
    virtual ~LinkUi() = default;
    virtual void LoginUser() = 0;
    virtual bool IsPreloaderOn() const = 0;
    // The overlay with no time limit and its spinner at once, for a link that is down.
    virtual void ShowBlockingOverlay() = 0;
    virtual void SetOverlayText(const std::string& text) = 0;
    virtual void HidePreloader() = 0;
    virtual bool IsLogOverlayShown() const = 0;
    virtual void ShowLogOverlay(bool shown) = 0;
    // One line of the debug log, for the on-screen log overlay.
    virtual void DebugLine(const std::string& line) = 0;
    virtual void ShowUpdatePrompt() = 0;
    virtual void CloseUpdatePrompt() = 0;
    virtual void StartMaintenanceTimer() = 0;
    virtual void StartBackgroundDownloads(const Config& config) = 0;
    virtual void ShowNotice(const std::string& text, double seconds) = 0;
};

}  // namespace corvanta
