#pragma once

#include <functional>
#include <string>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/table/screen/result_advert.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta {

class PlayUI;

// Device services and screens of other subsystems the table reaches; an empty one makes the
// table show a short notice that the feature is not built yet.
struct TableHooks {
    std::function<void()> vibrate;
    std::function<void(const std::string& title, const std::string& url)> openWebPage;
    std::function<std::string()> gameRuleUrl;
    std::function<void()> openSettings;
    // The advert after a result: true when one shows, `closed` then runs when it is gone.
    // Empty: no advert.
    std::function<bool(ResultAdvert, std::function<void()> closed)> showResultAdvert;
    // The waiting-for-players screen under `parent`; the table destroys the node it returns.
    std::function<engine::Node&(engine::Node& parent)> openSearchingPlayer;
    // Rewarded videos: none is ever ready while these are empty.
    std::function<bool()> rewardedVideoReady;
    std::function<void(std::function<void()> completed)> showRewardedVideo;
    std::function<void()> refreshChips;  // the dashboard's chip refresh after a video
    // The banner advert: shown at the top right on a two-seat table, hidden with the screen.
    std::function<void()> showBanner;
    std::function<void(bool visible)> bannerVisibility;
    std::function<void(engine::Node& parent, const msg::Profile& profile)> openProfile;
};

// Puts the table screen into the one scene beside the session's screens and registers it as
// the screen the table messages go to. Its picture loaders draw on `pictures`.
class TableScene {
  public:
    TableScene(SessionScene& scene, engine::gfx::Graphics& graphics, PictureServices pictures,
               TableHooks hooks = {});
    ~TableScene();

    PlayUI& play() const { return *play_; }

  private:
    SessionScene& scene_;
    PlayUI* play_ = nullptr;
};

}  // namespace corvanta
