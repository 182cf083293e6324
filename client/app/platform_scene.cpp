#include "client/app/platform_scene.hpp"

#include <random>

#include "client/rewards/daily/daily_bonus_ui.hpp"
#include "client/services/analytics/firebase_manager.hpp"
#include "client/services/pages/pages_screens.hpp"
#include "client/services/pages/store_prompts.hpp"
#include "client/services/settings/setting_ui.hpp"
#include "engine/core/log.hpp"

namespace corvanta {
namespace {

// A registration token as the messaging service would hand one out: 64 random characters.
std::string NewRegistrationToken() {
    static constexpr char kAlphabet[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string token;
    for (int i = 0; i < 64; ++i) token += kAlphabet[pick(source)];
    return "dev:" + token;
}

}  // namespace

PlatformScene::PlatformScene(SessionScene& session, PlatformPorts ports, PlatformSettings settings) {
    const engine::gfx::Pictures& pictures = ports.pictures;
    GS& gs = session.gs();
    engine::Node& root = *session.screens().parent();
    ads_ = std::make_unique<AdsScene>(
        root, std::move(settings.ads),
        AdsScenePorts{gs.prefs(), pictures, [&gs] { return gs.device().NetworkReachable(); },
                      [&gs] { return gs.state().config_.openAppAds; }});
    AdsManager& ads = ads_->ads();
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
    settings_ = &session.screens().AddChild("SettingUI").AddComponent<SettingUI>(*settingsHost_);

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

    pagesHost_ = std::make_unique<SessionPagesHost>(session, ports.pictureServices, ads, ports.backKey,
                                                    settings.packagedPages, settings.dataFolder / "pages");
    SessionPagesHost& pages = *pagesHost_;
    settingsHost_->webPage = [&pages](engine::Node& parent, const std::string& title, const std::string& url) {
        OpenWebPage(parent, pages, title, url);
    };
    settingsHost_->feedback = [&pages](engine::Node& parent) { OpenFeedback(parent, pages); };
    review_ = &services.AddChild("InAppReviewManager").AddComponent<InAppReviewManager>(pages, DevStoreOptions{});
    update_ = &services.AddChild("InAppUpdateManager").AddComponent<InAppUpdateManager>(pages, DevStoreOptions{});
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
        const nlohmann::json message = nlohmann::json::parse(*settings.pushJson, nullptr, false);
        if (message.is_object()) {
            analytics.OnMessageReceived(message);
        } else {
            engine::LogWarn("--push: not a JSON object");
        }
    }
}

// A scene torn down while its engine lives on stops its services at once.
PlatformScene::~PlatformScene() {
    if (engine::Node* node = services_.get()) {
        node->SetActive(false);
        engine::Destroy(*node);
    }
}

}  // namespace corvanta
