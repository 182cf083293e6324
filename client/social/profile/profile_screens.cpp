/*
 * Creates profile screens and, from construction to destruction, gives the session a way to find
 * the open one; the session must therefore outlive this object.
 */
#include "client/social/profile/profile_screens.hpp"

#include "client/session/manager/gs.hpp"
#include "client/social/profile/profile_ui.hpp"

namespace corvanta {

ProfileScreens::ProfileScreens(GS& gs, const engine::gfx::Pictures& pictures,
                               PictureServices services, ProfileHooks hooks)
    : gs_(gs), pictures_(pictures), services_(std::move(services)), hooks_(std::move(hooks)) {
    // Asks for the instance on each call instead of keeping a pointer to one screen.
    gs_.screens().profile = []() -> ProfilePort* { return ProfileUI::Inst().get(); };
}

ProfileScreens::~ProfileScreens() {
    gs_.screens().profile = nullptr;
}

ProfileUI& ProfileScreens::OpenProfile(engine::Node& parent, const msg::Profile& profile) const {
    ProfileUI& screen =
        parent.AddChild("ProfileUI").AddComponent<ProfileUI>(pictures_, services_, hooks_);
    screen.Init(profile);
    return screen;
}

}  // namespace corvanta
