/*
 * Builds the services around a running session and connects them on both sides: it fills callbacks
 * on the session's GS for adverts, analytics, the rate prompt and the work after login, and gives
 * the lobby and the table callbacks into the same objects. The hosts are owned here, while the
 * components live on nodes of the scene tree and are kept as plain pointers. The callbacks capture
 * references and own nothing, so the destructor unhooks GS and takes the nodes down before the
 * hosts are released.
 */
#include "client/app/platform_scene.hpp"

#include <random>

#include "client/app/packaged_pages.hpp"
#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/rewards/free_chips/free_chips.hpp"
#include "client/rewards/rewards_screens.hpp"
#include "client/services/analytics/firebase_manager.hpp"
#include "client/services/pages/feedback_ui.hpp"
#include "client/services/pages/more_game_ui.hpp"
#include "client/services/pages/pages_screens.hpp"
#include "client/services/pages/store_prompts.hpp"
#include "client/services/pages/web_view_ui.hpp"
#include "client/services/settings/setting_ui.hpp"
#include "client/table/screen/play_ui.hpp"
#include "engine/core/log.hpp"
#include "files/data_dir.hpp"

namespace corvanta {
namespace {

// A registration token as the messaging service would hand one out: 64 random characters.
std::string NewRegistrationToken() {
    static constexpr char kAlphabet[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
    std::random_device source;
    // The bounds are inclusive and sizeof counts the closing zero: 64 characters give a sizeof of
    // 65, so the last index is 63. With a bound of sizeof - 1 the terminator could be drawn into
    // the token.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string token;
    for (int i = 0; i < 64; ++i) token += kAlphabet[pick(source)];
    return "dev:" + token;
}

}  // namespace

// The ads member is not set here and keeps its defaults.
PlatformSettings PlatformSettingsFrom(const engine::Settings& flags,
                                      const ClientSettings& settings) {
    PlatformSettings platform;
    platform.dataFolder = files::UserDataDir(flags.GetString("data-dir"));
    platform.privacyPolicyUrl = settings.privacyPolicyUrl;
    const std::string pagesFolder = flags.GetString("pages-folder");
    // A folder given by flag is taken as it stands, without a check that it exists; only an empty
    // flag starts the search, which may itself come back empty.
    platform.packagedPages =
        pagesFolder.empty() ? PackagedPagesFolder() : std::filesystem::path(pagesFolder);
    // An empty flag leaves the optional unset, so the constructor's test of pushJson means that a
    // message was really given.
    if (std::string url = flags.GetString("open-url"); !url.empty()) platform.openUrl = url;
    if (std::string push = flags.GetString("push"); !push.empty()) platform.pushJson = push;
    return platform;
}

// The order matters: the AdsScene comes first because the hosts take its AdsManager by reference,
// and the pages host must exist before the settings host's page callbacks can be set. A push
// message given at start is handed over last, when the FirebaseManager and the hooks are in place.
PlatformScene::PlatformScene(SessionScene& session, PlatformPorts ports, PlatformSettings settings)
    : session_(session), pictures_(ports.pictures) {
    const engine::gfx::Pictures& pictures = ports.pictures;
    GS& gs = session.gs();
    engine::Node& root = *session.screens().parent();
    // Only the ads member is moved from; the rest of `settings` is still read further down.
    ads_ = std::make_unique<AdsScene>(
        root, std::move(settings.ads),
        AdsScenePorts{gs.prefs(), pictures, [&gs] { return gs.device().NetworkReachable(); },
                      [&gs] { return gs.state().config_.openAppAds; }});
    AdsManager& ads = ads_->ads();
    // GS outlives this part, so a callback set on it here, holding a reference to something owned
    // here, has to be cleared in the destructor.
    gs.hooks().showAd = [&ads](bool interstitialOnly) {
        if (interstitialOnly) {
            ads.showInterstitialOnlyAd(false);
        } else {
            ads.showInterstitialAd(false);
        }
    };
    rewardsHost_ = std::make_unique<SessionRewardsHost>(session, pictures, ads);
    gs.screens().dailyBonus = []() -> DailyBonusPort* { return DailyBonusUI::Inst().get(); };

    settingsHost_ =
        std::make_unique<SessionSettingsHost>(session, pictures, ads, settings.privacyPolicyUrl);
    // The settings screen is built once, up front, and InitSetting brings it up later; the lobby
    // and the table share this one instance.
    settings_ = &session.screens().AddChild("SettingUI").AddComponent<SettingUI>(*settingsHost_);
    settingsNode_ = engine::Handle<engine::Node>(settings_->node());

    engine::Node& services = root.AddChild("PlatformServices");
    services_ = engine::Handle<engine::Node>(services);
    SocketHandler& link = session.link();
    FirebaseSettings firebase;
    firebase.dataFolder = settings.dataFolder;
    firebase.deviceId = gs.device().DeviceId();
    FirebaseContext context{
        gs.state(),
        gs.prefs(),
        [&gs] { return gs.Now(); },
        [&link] { return link.isSocketConnected(); },
        [&gs](const request::Request& r) { gs.Send(r); },
        [&gs](const std::string& title, const std::string& message, const std::string& button) {
            gs.OnDialogInfo(title, message, button, nullptr);
        },
        nullptr,
        NewRegistrationToken};
    firebase_ =
        &services.AddChild("FirebaseManager").AddComponent<FirebaseManager>(firebase, context);
    FirebaseManager& analytics = *firebase_;
    gs.hooks().analyticsEvent = [&analytics](const std::string& name, const nlohmann::json& data) {
        analytics.CustomeEvents(name, data);
    };

    // Page data goes into a "pages" folder below the data folder, while the FirebaseManager gets
    // the data folder itself.
    pagesHost_ = std::make_unique<SessionPagesHost>(
        session, ports.pictureServices, ads, settings.packagedPages, settings.dataFolder / "pages");
    SessionPagesHost& pages = *pagesHost_;
    // Set after the settings host was made, since the pages host these two callbacks need did not
    // exist then.
    settingsHost_->webPage = [&pages](engine::Node& parent, const std::string& title,
                                      const std::string& url) {
        OpenWebPage(parent, pages, title, url);
    };
    settingsHost_->feedback = [&pages](engine::Node& parent) { OpenFeedback(parent, pages); };
    review_ = &services.AddChild("InAppReviewManager")
                   .AddComponent<InAppReviewManager>(pages, DevStoreOptions{});
    update_ = &services.AddChild("InAppUpdateManager")
                   .AddComponent<InAppUpdateManager>(pages, DevStoreOptions{});
    InAppReviewManager& review = *review_;
    InAppUpdateManager& update = *update_;
    gs.hooks().showRatePrompt = [&review] { review.RATE_GAME(); };
    gs.hooks().afterLogin = [&analytics, &update] {
        update.CheckForAppUpdate();
        analytics.SendFirebaseTokenToServer();
    };
    deepLinks_ = &services.AddChild("ProcessDeepLinkManager")
                      .AddComponent<ProcessDeepLinkManager>(settings.openUrl);
    if (settings.pushJson) {
        // With exceptions switched off, text that is not JSON yields a discarded value, which is
        // not an object. Broken text and valid JSON of another kind, such as [1], therefore both
        // end in the warning and the start goes on.
        const nlohmann::json message = nlohmann::json::parse(*settings.pushJson, nullptr, false);
        if (message.is_object()) {
            analytics.OnMessageReceived(message);
        } else {
            engine::LogWarn("--push: not a JSON object");
        }
    }
}

// Works on its own copy of `base` and overwrites only the entries named here, so what the device
// part put in the others passes through. The callbacks refer to objects owned by this scene, and
// nativeAdvert to the scene itself, so they must not be called once it is gone.
LaterScreens PlatformScene::LobbyScreens(LaterScreens base) {
    SessionRewardsHost& rewards = *rewardsHost_;
    SessionPagesHost& pages = *pagesHost_;
    PublisherServices& services = session_.services();
    AdsManager& ads = ads_->ads();
    SettingUI& settings = *settings_;
    base.dailyBonus = [&rewards](engine::Node& parent) { OpenDailyBonus(parent, rewards); };
    base.dailyBonusOpen = [] { return DailyBonusUI::Inst() != nullptr; };
    base.freeChips = [&rewards](engine::Node& parent) { OpenFreeChips(parent, rewards); };
    base.rate = [&pages](engine::Node& parent) { OpenRateUs(parent, pages); };
    base.webPage = [&pages](engine::Node& parent, const std::string& title,
                            const std::string& url) { OpenWebPage(parent, pages, title, url); };
    base.moreGames = [&pages, &services](engine::Node& parent) {
        ShowMoreGame(parent, pages, services.MoreGamesPageUrl());
    };
    base.settings = [&settings] { settings.InitSetting(); };
    // A screen that is only partly faded in or out still counts as shown.
    base.settingsShown = [&settings] { return settings.alpha() > 0; };
    base.destroyBanner = [&ads] { ads.ADMOB_BannerVisibility(false, true); };
    base.advertsVisible = [&ads] { return ads.isAdsVisible(); };
    base.rewardedVideoReady = [&ads] { return ads.isRewardAdAvailable(); };
    base.showRewardedVideo = [&rewards](std::function<void()> completed) {
        rewards.showRewardAd(std::move(completed));
    };
    base.nativeAdvert = [this] { return DashboardAdvert(); };
    return base;
}

// Fills the table's hooks the way LobbyScreens does the lobby's, over the same hosts and
// AdsManager and with the same limit on their lifetime.
TableHooks PlatformScene::TableScreens(TableHooks base) {
    SessionPagesHost& pages = *pagesHost_;
    SettingUI& settings = *settings_;
    base.openSettings = [&settings] { settings.InitSetting(); };
    base.openWebPage = [&pages](const std::string& title, const std::string& url) {
        // The table is looked up at the moment of the call because it is made after this scene;
        // without one, no page opens.
        if (auto table = PlayUI::Inst()) OpenWebPage(table->node(), pages, title, url);
    };
    PublisherServices& services = session_.services();
    base.gameRuleUrl = [&services] { return services.getGameRuleUrl(); };
    AdsManager& ads = ads_->ads();
    SessionRewardsHost& rewards = *rewardsHost_;
    base.rewardedVideoReady = [&ads] { return ads.isRewardAdAvailable(); };
    base.showRewardedVideo = [&rewards](std::function<void()> completed) {
        rewards.showRewardAd(std::move(completed));
    };
    base.refreshChips = [&rewards] { rewards.UpdateUserChips(); };
    GS& gs = session_.gs();
    // Picks one of three adverts. Outside a game result it is an interstitial of the "only" kind;
    // at a game result a rewarded video goes first if it is asked for, loaded and adverts are
    // visible. Otherwise a draw decides: 6 or more calls showInterstitialAd, 5 or less
    // showInterstitialOnlyAd. In each case `closed` is passed on, so the caller can continue from
    // there.
    base.showResultAdvert = [&ads, &gs](ResultAdvert advert, std::function<void()> closed) {
        const auto& config = gs.state().config_;
        if (!advert.gameResult) return ads.showInterstitialOnlyAd(config.isRoundOnlyAdmob, closed);
        if (advert.video && ads.isRewardAdAvailable() && ads.isAdsVisible()) {
            ads.onRewardCompletCallback = nullptr;  // a video after a game pays nothing
            return ads.showRewardAd(config.isWdOnlyAdmob, closed);
        }
        if (gs.Draw(10) > 5) return ads.showInterstitialAd(config.isWdOnlyAdmob, closed);
        return ads.showInterstitialOnlyAd(config.isWdOnlyAdmob, closed);
    };
    base.showBanner = [&ads] { ads.ADMOB_ShowBanner(BannerPosition::TopRight); };
    base.bannerVisibility = [&ads](bool visible) { ads.ADMOB_BannerVisibility(visible, false); };
    return base;
}

// The advert the facade holds, in the dashboard panel's terms; null until one has loaded or
// while adverts are hidden.
const NativeAdvert* PlatformScene::DashboardAdvert() {
    const AdsManager& ads = ads_->ads();
    if (!ads.isAdsVisible() || !ads.isNativeAdLoadded || !ads._nativeAd) return nullptr;
    // The pictures are looked up and the texts copied only when the advert differs from the one
    // converted last, so repeated calls for the same advert are cheap.
    if (shownAd_ != ads._nativeAd) {
        const NativeAd& ad = *ads._nativeAd;
        shownAd_ = ad;
        nativeAdvert_.icon = pictures_.Find(ad.iconPicture);
        nativeAdvert_.adChoicesLogo = pictures_.Find("Icon/info");
        nativeAdvert_.advertiser = ad.advertiser;
        nativeAdvert_.headline = ad.headline;
        nativeAdvert_.callToAction = ad.callToAction;
    }
    // Points at a member that is refilled in place: the address stays the same when another advert
    // arrives, and it is valid only as long as this scene.
    return &nativeAdvert_;
}

// A scene torn down while its engine lives on stops its services at once.
PlatformScene::~PlatformScene() {
    // This body runs before the members are released, so the hosts still exist while the screens
    // built on them are switched off. The members then go in reverse order of declaration, which
    // keeps the AdsScene until after the pages host that refers to its manager.
    GS& gs = session_.gs();
    gs.screens().dailyBonus = nullptr;
    gs.hooks().showAd = nullptr;
    gs.hooks().analyticsEvent = nullptr;
    gs.hooks().showRatePrompt = nullptr;
    gs.hooks().afterLogin = nullptr;
    // The pop-ups built on this part's hosts go with it, wherever they were opened.
    const auto node = [](auto instance) { return instance ? &instance->node() : nullptr; };
    for (engine::Node* open :
         {services_.get(), settingsNode_.get(), node(WebViewUI::Inst()), node(FeedbackUI::Inst()),
          node(MoreGameUI::Inst()), node(RateUs::Inst()), node(DailyBonusUI::Inst()),
          node(FreeChips::Inst())}) {
        // A screen that was never opened, or is already gone, shows up here as null.
        if (!open) continue;
        open->SetActive(false);
        engine::Destroy(*open);
    }
}

}  // namespace corvanta
