#pragma once

#include "client/look/sound/sound_effects.hpp"
#include "client/session/scene/session_scene.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta {

class DevSignInDialog;
class SocialMediaLoginUI;

// The look of the session's screens: built from the shared UI blocks onto each screen's node
// and refreshed whenever the screen reports a change.
class SessionViews {
  public:
    SessionViews(SessionScene& scene, engine::gfx::Graphics& graphics);

  private:
    void BuildLogin();
    void BuildLogOverlay();
    void BuildSignInDialog(DevSignInDialog& dialog);
    void BuildSocialPrompt(SocialMediaLoginUI& prompt);

    SessionScene& scene_;
    engine::gfx::Graphics& graphics_;
    SoundEffects effects_;
};

}  // namespace corvanta
