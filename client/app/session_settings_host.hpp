/*
 * Gives the settings screen its view of the session and adverts without owning either. State,
 * requests, sounds and the app version go through the session's gs() on each call, and the banner
 * goes to the ads manager. Sign-in, the delete alert, web pages and support are handled in the
 * .cpp. The two public callbacks start empty and can be assigned after construction.
 */
#pragma once

#include <functional>
#include <string>

#include "client/services/ads/ads_manager.hpp"
#include "client/services/settings/settings_host.hpp"
#include "client/session/scene/session_scene.hpp"

namespace corvanta {

// The settings screen's view of the session, the sign-in screen, the alert and the adverts.
class SessionSettingsHost : public SettingsHost {
  public:
    SessionSettingsHost(SessionScene& session, const engine::gfx::Pictures& pictures,
                        AdsManager& ads, std::string privacyPolicyUrl);

    SessionState& state() override { return session_.gs().state(); }
    const engine::gfx::Pictures& pictures() const override { return pictures_; }
    std::string appVersion() const override { return session_.gs().device().AppVersion(); }
    void Send(const request::Request& request) override { session_.gs().Send(request); }
    void PlaySFX(std::int32_t id) override { session_.gs().PlaySFX(id); }
    void showAd(std::int32_t chance) override { session_.gs().showAd(chance); }
    void BannerVisibility(bool visible) override { ads_.ADMOB_BannerVisibility(visible, false); }
    void OnLoginButton(const std::string& key) override;
    void ShowLoginUI() override;
    void OpenDeleteAlert() override;
    void OpenWebPage(engine::Node& parent, const std::string& title,
                     const std::string& url) override;
    void OpenFeedback(engine::Node& parent) override;
    std::string privacyPolicyUrl() const override { return privacyPolicyUrl_; }

    // The web page and support screens, set once they exist.
    std::function<void(engine::Node& parent, const std::string& title, const std::string& url)>
        webPage;
    // Looked up on each OpenFeedback call, so assigning it later takes effect from the next press.
    std::function<void(engine::Node& parent)> feedback;

  private:
    void NotBuiltYet(const std::string& what);

    // The session, pictures and ads manager are borrowed and must outlive this host; the policy
    // address is the host's own copy.
    SessionScene& session_;
    const engine::gfx::Pictures& pictures_;
    AdsManager& ads_;
    std::string privacyPolicyUrl_;
};

}  // namespace corvanta
