#pragma once

#include <functional>
#include <string>

#include "client/model/state/preference_store.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// The development stand-in for the user-messaging consent service: the form is required
// until the player has answered it once on this device.
struct DevConsentService {
    bool failInfoUpdate = false;  // failures on demand
    bool failFormLoad = false;
    bool formAvailable = true;
};

// The consent step that runs before AdMob starts.
class GDPRScript : public engine::SingleInstance<GDPRScript> {
  public:
    // Shows the form; the form calls `dismissed` once the player has answered.
    using ShowForm = std::function<void(std::function<void(bool consented)> dismissed)>;

    GDPRScript(PreferenceStore& prefs, DevConsentService service, ShowForm showForm,
               std::function<void()> startAdmob);

    bool done() const { return done_; }

  protected:
    void Start() override;

  private:
    void Finish();

    PreferenceStore& prefs_;
    DevConsentService service_;
    ShowForm showForm_;
    std::function<void()> startAdmob_;
    bool done_ = false;
};

}  // namespace corvanta
