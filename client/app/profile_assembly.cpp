/*
 * Connects the profile screens to the dashboard, the input and the file chooser through a set of
 * callbacks. They look up the dashboard when called and keep references to `lobby` and `input`, so
 * both must outlive the hooks.
 */
#include "client/app/profile_assembly.hpp"

#include "client/lobby/dashboard/dashboard_ui.hpp"

namespace corvanta {

ProfileHooks DashboardProfileHooks(LobbyScene& lobby, engine::gfx::Input& input,
                                   bool desktopChooser) {
    ProfileHooks hooks;
    hooks.refreshDashboard = [&lobby] { lobby.dashboard().DashboardDataUI(); };
    hooks.dashboardPicture = [&lobby]() -> engine::gfx::SpriteRef {
        // The view may have no profile image, in which case the caller gets a null sprite.
        const engine::gfx::Image* picture = lobby.dashboard().view().profileImg;
        return picture ? picture->sprite() : nullptr;
    };
    hooks.sendFriendRequest = [&lobby](const std::string& userId) {
        lobby.dashboard().sendFriendRequest(userId);
    };
    // The lobby's advert hooks, read when used: they stay empty until an advert facade is set.
    hooks.rewardedVideoReady = [&lobby] {
        const LaterScreens& later = lobby.dashboard().later();
        // Both hooks must be set before a video is reported ready, so that no video is offered
        // that could not be shown.
        return later.rewardedVideoReady && later.showRewardedVideo && later.rewardedVideoReady();
    };
    hooks.showRewardedVideo = [&lobby](std::function<void()> completed) {
        const LaterScreens& later = lobby.dashboard().later();
        // Without the hook nothing happens and `completed` is not called.
        if (later.showRewardedVideo) later.showRewardedVideo(std::move(completed));
    };
    hooks.focus = [&input](engine::Component& field) { input.Focus(&field); };
    // When false, fileDialog keeps whatever ProfileHooks gives it by default.
    if (desktopChooser) {
        hooks.fileDialog = [](const engine::FileDialogRequest& request) {
            return engine::FileDialog::Open(request, engine::FileDialog::DesktopChoosers());
        };
    }
    return hooks;
}

}  // namespace corvanta
