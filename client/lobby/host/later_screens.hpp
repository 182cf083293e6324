#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/net/dispatch/social_messages.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

// A loaded native advert as the advert module hands it over.
struct NativeAdvert {
    engine::gfx::SpriteRef icon;
    engine::gfx::SpriteRef adChoicesLogo;
    std::string advertiser;
    std::string headline;
    std::string callToAction;
    // Tells the advert which node shows which asset ("icon", "adChoices", "advertiser",
    // "headline", "callToAction").
    std::function<void(const std::string& asset, engine::Node& view)> registerView;
};

// Screens and services of other subsystems the lobby opens. Each is set at assembly once its
// subsystem exists; until then the lobby says in a short notice that it is not built yet.
struct LaterScreens {
    // Each creates its screen as a child of `parent` (the dashboard).
    std::function<void(engine::Node& parent, const std::vector<msg::Buddy>& buddies)> friends;
    std::function<void(engine::Node& parent, const std::string& code,
                       const msg::Leaderboard& board)>
        leaderboard;
    std::function<void(engine::Node& parent, const msg::Profile& profile)> profile;
    std::function<void(engine::Node& parent)> privateChat;
    std::function<void(engine::Node& parent)> freeChips;
    std::function<void(engine::Node& parent)> rate;
    std::function<void(engine::Node& parent, const std::string& title, const std::string& url)>
        webPage;
    std::function<void(engine::Node& parent)> moreGames;  // `ShowMoreGame`
    std::function<void(engine::Node& parent)> dailyBonus;
    std::function<bool()> dailyBonusOpen;
    std::function<void(engine::Node& parent)> socialSignInPrompt;
    std::function<void()> tutorial;  // activates the tutorial and `onTutorialOpenClose(true)`
    std::function<bool()> tutorialOpen;
    std::function<void()> settings;  // `InitSetting`
    std::function<bool()> settingsShown;

    // Adverts.
    std::function<void()> destroyBanner;
    std::function<bool()> advertsVisible;
    std::function<bool()> rewardedVideoReady;
    std::function<void(std::function<void()> completed)> showRewardedVideo;
    std::function<const NativeAdvert*()> nativeAdvert;  // null until one has loaded
};

}  // namespace corvanta
