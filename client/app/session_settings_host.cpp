/*
 * Forwards the settings screen's actions to the sign-in screen and the alert, and to two
 * assignable callbacks for the web page and the support chat. An absent sign-in screen or alert
 * makes the call do nothing, while an unset callback shows a short notice instead.
 */
#include "client/app/session_settings_host.hpp"

#include "client/overlays/alert_ui.hpp"
#include "client/session/screens/login_ui.hpp"

namespace corvanta {

SessionSettingsHost::SessionSettingsHost(SessionScene& session,
                                         const engine::gfx::Pictures& pictures, AdsManager& ads,
                                         std::string privacyPolicyUrl)
    : session_(session),
      pictures_(pictures),
      ads_(ads),
      privacyPolicyUrl_(std::move(privacyPolicyUrl)) {}

void SessionSettingsHost::OnLoginButton(const std::string& key) {
    if (auto login = LoginUI::Inst()) login->OnUIBtnCLick(key);
}

void SessionSettingsHost::ShowLoginUI() {
    if (auto login = LoginUI::Inst()) login->showLoginUI();
}

void SessionSettingsHost::OpenDeleteAlert() {
    if (auto alert = AlertUI::Inst()) alert->deleteAlertOpen();
}

void SessionSettingsHost::OpenWebPage(engine::Node& parent, const std::string& title,
                                      const std::string& url) {
    // Calling an empty std::function throws, so both callbacks are tested before use.
    if (webPage) {
        webPage(parent, title, url);
    } else {
        NotBuiltYet("The web page screen");
    }
}

void SessionSettingsHost::OpenFeedback(engine::Node& parent) {
    if (feedback) {
        feedback(parent);
    } else {
        NotBuiltYet("The support chat");
    }
}

void SessionSettingsHost::NotBuiltYet(const std::string& what) {
    // An unset `feedback` gives "The support chat is not built yet." for 2 seconds; with no notice
    // screen nothing shows.
    if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(what + " is not built yet.", 2);
}

}  // namespace corvanta
