#pragma once

#include <cstdint>
#include <string>

#include "client/model/text/date_time.hpp"
#include "client/net/protocol/requests.hpp"

namespace corvanta {

// What the session flow asks of the scene around it: indicators, notices, screens, requests,
// the platform services and the chance draws.
class SessionServices {
  public:
    virtual ~SessionServices() = default;
    virtual void HideLoadingIndicators() = 0;  // both overlays
    virtual void ShowLoadingOverlay(double seconds, double spinnerAfter) = 0;
    virtual void ShowAlertNow(const std::string& text) = 0;  // close at once, then open with text
    virtual void CloseAlertWithFade() = 0;
    virtual void ShowSmallAlert(const std::string& text, double seconds) = 0;
    virtual void ShowLoginUI() = 0;
    virtual void OpenScreenUI(const std::string& name) = 0;
    virtual void Send(const request::Request& request) = 0;
    virtual void StartMaintenanceTimer() = 0;
    virtual void StopMaintenanceTimer() = 0;
    virtual void AfterLoginServices() = 0;  // update check and push token upload, when present
    virtual void HideTutorial() = 0;
    virtual void FetchMoreGames() = 0;
    virtual void FetchSupportConversation() = 0;
    virtual void ShowInterstitial(bool interstitialOnly) = 0;
    virtual void ShowRatePrompt() = 0;
    virtual std::int32_t DrawDigit() = 0;  // a whole number from 0 to 9
    virtual DateTime Now() = 0;
};

}  // namespace corvanta
