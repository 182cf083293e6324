#pragma once

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/social/profile/profile_hooks.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

class GS;
class ProfileUI;

// Makes profile screens on the screen that asks ("MP" answers) and lets the session's
// dispatcher reach the newest open one while this lives.
class ProfileScreens {
  public:
    ProfileScreens(GS& gs, const engine::gfx::Pictures& pictures, PictureServices services,
                   ProfileHooks hooks);
    ~ProfileScreens();
    ProfileScreens(const ProfileScreens&) = delete;
    ProfileScreens& operator=(const ProfileScreens&) = delete;

    // A new profile screen for every answer, as a child of `parent`.
    ProfileUI& OpenProfile(engine::Node& parent, const msg::Profile& profile) const;

  private:
    GS& gs_;
    const engine::gfx::Pictures& pictures_;
    PictureServices services_;
    ProfileHooks hooks_;
};

}  // namespace corvanta
