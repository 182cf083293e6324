/*
 * Connects the dashboard to the session and takes it out again. The constructor builds the
 * dashboard over the host and then registers callbacks with the session, and the destructor clears
 * those before it removes the node. The callbacks look the dashboard up through
 * DashboardUI::Inst() on each call, so they do nothing once it is gone.
 */
#include "client/lobby/scene/lobby_scene.hpp"

#include "client/lobby/dashboard/dashboard_ui.hpp"
#include "client/lobby/dashboard/dashboard_view.hpp"
#include "client/lobby/help/help_ui.hpp"
#include "client/lobby/popups/searching_player.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

LobbyScene::LobbyScene(SessionScene& scene, engine::gfx::Graphics& graphics, engine::Device& device,
                       PictureServices pictures, LobbySettings settings, LaterScreens later)
    : scene_(scene), host_(scene, graphics, device, std::move(pictures), std::move(settings)) {
    // Has to be set before later is moved into the dashboard below.
    later.socialSignInPrompt = [&scene](engine::Node& parent) { scene.OpenSocialPrompt(parent); };
    engine::Node& node = scene.screens().AddChild("Dashboard");
    dashboard_ = &node.AddComponent<DashboardUI>(host_, std::move(later));
    BuildDashboardView(*dashboard_, [this] { OpenHelp(dashboard_->node()); });
    GS& gs = scene.gs();
    gs.screens().dashboard = []() -> DashboardPort* { return DashboardUI::Inst().get(); };
    gs.hooks().setMaintenanceLabels = [](const std::string& text) {
        if (auto dashboard = DashboardUI::Inst(); dashboard && dashboard->view().maintanaceTxt) {
            dashboard->view().maintanaceTxt->SetText(text);
        }
    };
    scene.onConfigApplied = [] {
        if (auto dashboard = DashboardUI::Inst()) dashboard->preLoadBackgroud();
    };
}

// The dashboard and its pop-ups stop while the host they reach is still here.
LobbyScene::~LobbyScene() {
    scene_.gs().screens().dashboard = nullptr;
    scene_.gs().hooks().setMaintenanceLabels = nullptr;
    scene_.onConfigApplied = nullptr;
    // dashboard_ is followed only if it is still the registered instance; otherwise the node may
    // already have been destroyed and the pointer would dangle.
    if (auto dashboard = DashboardUI::Inst(); dashboard.get() == dashboard_) {
        dashboard_->node().SetActive(false);
        engine::Destroy(dashboard_->node());
    }
}

engine::Node& LobbyScene::OpenSearchingPlayer(engine::Node& parent) {
    return parent.AddChild("SearchingPlayer").AddComponent<SearchingPlayer>(host_).node();
}

void LobbyScene::OpenHelp(engine::Node& parent, std::function<void()> hideBanner) {
    // One set of rules pages at a time: a second call is ignored along with its hideBanner.
    if (HelpUI::Inst()) return;
    parent.AddChild("HelpUI").AddComponent<HelpUI>(host_, std::move(hideBanner));
}

}  // namespace corvanta
