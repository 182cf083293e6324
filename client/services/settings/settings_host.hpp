#pragma once

#include <cstdint>
#include <string>

#include "client/model/state/session_state.hpp"
#include "client/net/protocol/requests.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

// What the settings screen asks of the session, the sign-in screen, the adverts and the
// screens it opens. The scene's assembly implements it.
class SettingsHost {
  public:
    virtual ~SettingsHost() = default;

    virtual SessionState& state() = 0;
    virtual const engine::gfx::Pictures& pictures() const = 0;
    virtual std::string appVersion() const = 0;
    virtual void Send(const request::Request& request) = 0;
    virtual void PlaySFX(std::int32_t id) = 0;
    // The interstitial chance helper with a chance in percent.
    virtual void showAd(std::int32_t chance) = 0;
    virtual void BannerVisibility(bool visible) = 0;
    // The sign-in screen's button handler ("facebook", "google", "apple").
    virtual void OnLoginButton(const std::string& key) = 0;
    virtual void ShowLoginUI() = 0;
    virtual void OpenDeleteAlert() = 0;
    // Screens opened next to the settings, under `parent`.
    virtual void OpenWebPage(engine::Node& parent, const std::string& title,
                             const std::string& url) = 0;
    virtual void OpenFeedback(engine::Node& parent) = 0;
    virtual std::string privacyPolicyUrl() const = 0;
};

}  // namespace corvanta
