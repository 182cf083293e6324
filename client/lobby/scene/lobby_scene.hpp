#pragma once

#include "client/lobby/host/later_screens.hpp"
#include "client/lobby/scene/session_lobby_host.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/session/scene/session_scene.hpp"
#include "engine/device/device.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta {

class DashboardUI;

// Puts the dashboard into the one scene beside the session's screens and registers it as the
// screen the lobby messages go to. It also makes the lobby's screens other screens hold: the
// waiting-for-players screen of the table and the rules pages.
class LobbyScene {
  public:
    LobbyScene(SessionScene& scene, engine::gfx::Graphics& graphics, engine::Device& device,
               PictureServices pictures, LobbySettings settings, LaterScreens later = {});
    ~LobbyScene();

    DashboardUI& dashboard() const { return *dashboard_; }
    LobbyHost& host() { return host_; }
    // The waiting-for-players screen under `parent`; its holder destroys the node it returns.
    engine::Node& OpenSearchingPlayer(engine::Node& parent);
    // The rules pages under `parent`; `hideBanner` (may be empty) hides the table's banner.
    void OpenHelp(engine::Node& parent, std::function<void()> hideBanner = {});

  private:
    SessionScene& scene_;
    SessionLobbyHost host_;
    DashboardUI* dashboard_ = nullptr;
};

}  // namespace corvanta
