/*
 * Runs the consent step and then starts AdMob, whichever way the step ends. Start goes straight to
 * Finish when the service fails, no form is available or none needs showing; otherwise Finish
 * waits for the form's answer.
 */
#include "client/services/ads/gdpr_script.hpp"

#include "client/model/state/preference_keys.hpp"
#include "engine/core/log.hpp"

namespace corvanta {

GDPRScript::GDPRScript(PreferenceStore& prefs, DevConsentService service, ShowForm showForm,
                       std::function<void()> startAdmob)
    : prefs_(prefs),
      service_(service),
      showForm_(std::move(showForm)),
      startAdmob_(std::move(startAdmob)) {}

void GDPRScript::Start() {
    if (service_.failInfoUpdate) {
        engine::LogWarn("OnConsentInfoUpdated: the development consent service failed on request");
        Finish();
        return;
    }
    if (!service_.formAvailable) {
        Finish();
        return;
    }
    if (service_.failFormLoad) {
        engine::LogWarn("OnLoadConsentForm: the development consent form failed on request");
        Finish();
        return;
    }
    // Only the key's presence counts; its value is not read.
    const bool required = !prefs_.Has(prefkey::kGdprRequest);
    if (!required || !showForm_) {
        Finish();
        return;
    }
    showForm_([this](bool consented) {
        engine::LogInfo(std::string("Development consent form answered: ") +
                        (consented ? "consent" : "no consent"));
        Finish();
    });
}

void GDPRScript::Finish() {
    // Several paths lead here and a form could call back twice, so the flag keeps AdMob from being
    // started again.
    if (done_) return;
    done_ = true;
    prefs_.SetInt(prefkey::kGdprRequest, 1);
    prefs_.Flush();
    if (startAdmob_) startAdmob_();
}

}  // namespace corvanta
