#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/device/file_dialog.hpp"
#include "engine/gfx/pictures/sprite.hpp"

namespace corvanta {

// What the profile screens ask of the screens and services around them, set at assembly. An
// unset advert hook means no video is available; an unset dashboard hook does nothing.
struct ProfileHooks {
    // The dashboard: name, chips and picture shown again from the session's profile.
    std::function<void()> refreshDashboard;
    // The picture the dashboard shows now, copied onto the own profile.
    std::function<engine::gfx::SpriteRef()> dashboardPicture;
    // The dashboard's waiting sender of a friend request after a rewarded video.
    std::function<void(const std::string& userId)> sendFriendRequest;

    std::function<bool()> rewardedVideoReady;
    std::function<void(std::function<void()> completed)> showRewardedVideo;
    // At a table the banner advert hides while a profile is open.
    std::function<void(bool shown)> tableBanner;
    // Gives an input field the keyboard.
    std::function<void(engine::Component& field)> focus;
    // The desktop's own file chooser; unset, or null from it, and the gallery is a path field.
    std::function<std::unique_ptr<engine::FileDialog>(const engine::FileDialogRequest& request)>
        fileDialog;
};

}  // namespace corvanta
