/*
 * Builds the table screen inside the session's scene and connects it to the session. The
 * constructor gathers the graphics services and the caller's hooks into one context, hands that to
 * a new PlayUI, and then registers two lookups through which the session reaches the table. The
 * destructor takes those lookups back.
 */
#include "client/table/scene/table_scene.hpp"

#include <utility>

#include "client/table/screen/play_ui.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

TableScene::TableScene(SessionScene& scene, engine::gfx::Graphics& graphics,
                       PictureServices pictures, TableHooks hooks)
    : scene_(scene) {
    TableContext context{.pictures = graphics.pictures(),
                         .pictureServices = std::move(pictures),
                         .audio = graphics.audioRef(),
                         .cardColors = Card_Color{},
                         .openSettings = std::move(hooks.openSettings),
                         .openWebPage = std::move(hooks.openWebPage),
                         .gameRuleUrl = std::move(hooks.gameRuleUrl),
                         .share = {},
                         .vibrate = std::move(hooks.vibrate),
                         .showResultAdvert = std::move(hooks.showResultAdvert),
                         .openSearchingPlayer = std::move(hooks.openSearchingPlayer),
                         .rewardedVideoReady = std::move(hooks.rewardedVideoReady),
                         .showRewardedVideo = std::move(hooks.showRewardedVideo),
                         .refreshChips = std::move(hooks.refreshChips),
                         .showBanner = std::move(hooks.showBanner),
                         .bannerVisibility = std::move(hooks.bannerVisibility),
                         .openProfile = std::move(hooks.openProfile)};
    engine::Node& node = scene.screens().AddChild("PlayUI");
    play_ = &node.AddComponent<PlayUI>(std::move(context));
    // Each lookup asks for the current PlayUI when it is called and keeps no pointer, so it
    // follows the instance's lifetime.
    scene.gs().screens().table = []() -> TableGamePort* { return PlayUI::Inst().get(); };
    scene.gs().screens().seatSocial = []() -> SeatSocialPort* { return PlayUI::Inst().get(); };
}

TableScene::~TableScene() {
    // The session may be torn down before this scene, in which case there is nothing left to
    // unregister.
    if (GS* gs = GS::Inst().get()) {
        gs->screens().table = nullptr;
        gs->screens().seatSocial = nullptr;
    }
}

}  // namespace corvanta
