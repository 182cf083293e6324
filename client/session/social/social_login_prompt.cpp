/*
 * Shows a prompt that passes the chosen provider to LoginUI and then closes itself. Start scales
 * and fades it in, and OpenScreen(false) reverses that and destroys the node.
 */
#include "client/session/social/social_login_prompt.hpp"

#include "client/session/manager/gs.hpp"
#include "client/session/screens/login_ui.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {

void SocialMediaLoginUI::Start() {
    engine::Node& panel = popup ? *popup : node();
    panel.SetLocalScale({0, 0, 0});
    engine::Tween::Scale(panel, {1, 1, 1}, 0.4).SetEase(engine::Ease::OutBack).SetRealTime();
    Fade(0, 1, 0.2);
}

// Sets alpha_ at once, so a view reading it before the first tween step already sees the starting
// value.
void SocialMediaLoginUI::Fade(float from, float to, double seconds) {
    alpha_ = from;
    engine::Tween::Value(node(), from, to, seconds, [this](float a) {
        alpha_ = a;
        if (onChanged) onChanged();
    }).SetRealTime();
}

void SocialMediaLoginUI::OnBtnClick(const std::string& key) {
    if (GS* gs = GS::Inst().get()) gs->PlaySFX(0);
    if (key == "google" || key == "facebook" || key == "apple") {
        if (auto login = LoginUI::Inst()) login->OnUIBtnCLick(key);
    }
    // Runs for other keys too, so they simply dismiss the prompt.
    OpenScreen(false);
}

void SocialMediaLoginUI::OpenScreen(bool open) {
    // The prompt opens by itself in Start, so true is ignored. closing_ keeps a second click from
    // starting another set of closing tweens.
    if (open || closing_) return;
    closing_ = true;
    if (GS* gs = GS::Inst().get()) gs->PlaySFX(0);
    Fade(1, 0, 0.4);
    engine::Node& panel = popup ? *popup : node();
    engine::Tween::Scale(panel, {0.001f, 0.001f, 0.001f}, 0.2)
        .SetEase(engine::Ease::InBack)
        .SetRealTime()
        .OnComplete([this] { engine::Destroy(node()); });
}

}  // namespace corvanta
