#pragma once

#include "client/lobby/scene/lobby_scene.hpp"
#include "client/social/profile/profile_hooks.hpp"
#include "engine/gfx/input/input.hpp"

namespace corvanta {

// The profile screens' hooks on the real dashboard, its advert hooks and the keyboard focus;
// with a display the gallery is the desktop's own file chooser when one is installed.
ProfileHooks DashboardProfileHooks(LobbyScene& lobby, engine::gfx::Input& input,
                                   bool desktopChooser);

}  // namespace corvanta
