/*
 * Connects the lobby's waiting screen to the table, and the tutorial to the dashboard and the
 * session. The tutorial is created once among the session's screens, then shown and hidden rather
 * than rebuilt. The dashboard opens it through the hooks from AddTo, while the session's
 * hideTutorial hook and OnOpenUI event put it away.
 */
#include "client/app/table_assembly.hpp"

#include <string>

#include "client/lobby/scene/lobby_scene.hpp"
#include "client/services/images/picture_reference.hpp"
#include "client/session/manager/gs.hpp"
#include "client/tutorial/tutorial_manager.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

// The tutorial draws the player's own picture from the registry: an avatar number names its
// picture; anything else (a download, none) shows the default picture.
std::string OwnPicture(const GS& gs, const engine::gfx::Pictures& pictures) {
    const auto avatars = pictures.Folder("Avatar");
    const PictureSource source = ResolvePicture(
        gs.state().myProfile.profileUrl, false, avatars.size(),
        [](const std::string&) { return false; }, "");
    // Checked before the index is used: only an avatar result picks an entry of `avatars`, and the
    // others return an empty path.
    if (source.kind != PictureSource::Kind::Avatar) return "";
    return avatars[source.avatar]->path;
}

}  // namespace

void AddWaitingScreen(TableHooks& hooks, std::function<LobbyScene&()> lobby) {
    // The lobby is asked for at each opening, so it must exist by then but not yet when the hook
    // is set.
    hooks.openSearchingPlayer = [lobby = std::move(lobby)](engine::Node& parent) -> engine::Node& {
        return lobby().OpenSearchingPlayer(parent);
    };
}

TutorialAssembly::TutorialAssembly(SessionScene& scene, const engine::gfx::Pictures& pictures,
                                   std::uint64_t seed)
    : scene_(scene) {
    GS& gs = scene.gs();
    // The id and picture are read when the tutorial asks for them, so a sign-in after construction
    // is picked up.
    TutorialContext context{pictures, [&gs](const request::Request& request) { gs.Send(request); },
                            [&gs] { return gs.state().myProfile.id_; },
                            [&gs, &pictures] { return OwnPicture(gs, pictures); }, seed};
    manager_ = &scene.screens().AddChild("Tutorial").AddComponent<TutorialManager>(context);
    gs.hooks().hideTutorial = [this] { Hide(); };
    routing_ = gs.OnOpenUI.Subscribe([this](const std::string& name) {
        if (name != "Dashboard") Hide();
    });
}

// The hook and the subscription both capture `this`, so they are removed before the object goes;
// the scene must still be alive here.
TutorialAssembly::~TutorialAssembly() {
    scene_.gs().hooks().hideTutorial = nullptr;
    scene_.gs().OnOpenUI.Unsubscribe(routing_);
}

void TutorialAssembly::AddTo(LaterScreens& screens) {
    // Both hooks capture `this`, so the screens filled here must not call them once the assembly
    // is destroyed.
    screens.tutorial = [this] { Open(); };
    screens.tutorialOpen = [this] { return manager_->isOpen(); };
}

// Over the dashboard, which was put into the scene after it.
void TutorialAssembly::Open() {
    manager_->node().SetAsLastSibling();
    manager_->onTutorialOpenClose(true);
}

void TutorialAssembly::Hide() {
    manager_->node().SetLocalScale({0, 0, 0});
    manager_->node().SetActive(false);
}

}  // namespace corvanta
