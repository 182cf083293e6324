/*
 * Builds the session as a set of nodes under the engine root and wires its parts together. GS
 * comes first because the publisher services and the socket link use its state; the hooks leading
 * back from GS to them are set once they exist. LinkBridge carries the link's requests to the
 * login screen, the overlays and the scene's callbacks. Overlays and sign-in managers follow, and
 * the destructor takes down the same top-level nodes.
 */
#include "client/session/scene/session_scene.hpp"

#include "client/overlays/alert_ui.hpp"
#include "client/overlays/notice_screens.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/session/social/social_login_prompt.hpp"
#include "client/session/social/social_sign_in.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

// What the socket link asks of the screens around it.
class SessionScene::LinkBridge : public LinkUi {
  public:
    LinkBridge(SessionScene& scene, std::string storeUrl, DevicePort& device)
        : scene_(scene), storeUrl_(std::move(storeUrl)), device_(device) {}

    void LoginUser() override {
        if (auto login = LoginUI::Inst()) login->LoginUser();
    }
    bool IsPreloaderOn() const override {
        auto p = Preloader::Inst();
        return p && p->isPreloaderOn();
    }
    void ShowBlockingOverlay() override {
        if (auto p = Preloader::Inst()) p->EnablePreloader(Preloader::kForever, 0);
    }
    void SetOverlayText(const std::string& text) override {
        if (auto p = Preloader::Inst(); p && p->text() != text) p->SetText(text);
    }
    void HidePreloader() override {
        if (auto p = Preloader::Inst()) p->DisablePreloader();
    }
    bool IsLogOverlayShown() const override { return logOverlay_; }
    void ShowLogOverlay(bool shown) override {
        logOverlay_ = shown;
        if (scene_.onLogOverlayChanged) scene_.onLogOverlayChanged();
    }
    void DebugLine(const std::string& line) override {
        // The oldest line goes before the new one is added, so a full list stays at kLogLines
        // entries.
        if (scene_.logLines_.size() == kLogLines) scene_.logLines_.pop_front();
        scene_.logLines_.push_back(line);
        if (scene_.onLogOverlayChanged) scene_.onLogOverlayChanged();
    }
    void ShowUpdatePrompt() override {
        DownloadPopup& popup =
            scene_.screens().AddChild("DownloadPopup").AddComponent<DownloadPopup>();
        // The popup reaches the store through this bridge, so the bridge must outlive any use of
        // openStore.
        popup.openStore = [this] { device_.OpenUrl(storeUrl_); };
        if (scene_.onUpdatePromptCreated) scene_.onUpdatePromptCreated(popup);
    }
    void CloseUpdatePrompt() override {
        if (auto popup = DownloadPopup::Inst()) popup->onClose();
    }
    void StartMaintenanceTimer() override {
        if (auto gs = GS::Inst()) gs->startMaintananceTimer();
    }
    // The Config itself is not passed on; the callback only learns that one has arrived.
    void StartBackgroundDownloads(const Config&) override {
        if (scene_.onConfigApplied) scene_.onConfigApplied();
    }
    void ShowNotice(const std::string& text, double seconds) override {
        if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, seconds);
    }

    // Public so that SessionScene can set the starting value and read it in logOverlayShown.
    bool logOverlay_ = false;

  private:
    SessionScene& scene_;
    std::string storeUrl_;
    DevicePort& device_;
};

SessionScene::SessionScene(engine::Engine& engine, SessionSettings settings, SessionPorts ports)
    : engine_(engine) {
    engine::Node& root = engine.root();
    gs_ = &root.AddChild("GS").AddComponent<GS>(std::move(settings.gs), ports.prefs, ports.device,
                                                ports.http, ports.calendarNow, ports.randomSeed);
    screens_ = &root.AddChild("Screens");
    // Needs the state held by GS, and must exist before the bridge, which takes the share URL as
    // its store address.
    services_ = std::make_unique<PublisherServices>(settings.services, gs_->state(), ports.prefs,
                                                    ports.http);
    bridge_ = std::make_unique<LinkBridge>(*this, services_->getShareRateUrl(), ports.device);
    // Logging asked for at start-up counts as the log overlay being shown already.
    bridge_->logOverlay_ = settings.link.isDebugLog;
    // The next statement moves settings.link away, so isDebugLog has to be read above this point.
    // The lambdas below capture local references; such a capture refers to the object itself and
    // stays valid after the constructor returns, for as long as that object lives.
    GS& gs = *gs_;
    link_ = &root.AddChild("SocketHandler")
                 .AddComponent<SocketHandler>(
                     std::move(settings.link),
                     LinkContext{gs.state(), ports.socket, ports.http, *bridge_,
                                 [&gs](const nlohmann::json& m) { gs.OnReceiveData(m); },
                                 ports.calendarNow});
    SocketHandler& link = *link_;
    // GS is built before the link, so its way out to the socket is filled in here; until then Send
    // drops its requests.
    gs.hooks().sendData = [&link](const nlohmann::json& envelope) { link.SendData(envelope); };
    PublisherServices& services = *services_;
    gs.hooks().fetchMoreGames = [&services] { services.GetMoreGamesFromServer(); };
    gs.hooks().fetchSupportConversation = [&services] { services.getSupportAdvanceWWWRequest(); };

    login_ = &screens_->AddChild("LoginUI").AddComponent<LoginUI>();
    gs.hooks().openMaintenanceScreen = [this] {
        // A second request leaves the open screen as it is, so these calls never stack two
        // maintenance screens.
        if (MaintenanceUI::Inst()) return;
        MaintenanceUI& screen = screens_->AddChild("MaintenanceUI")
                                    .AddComponent<MaintenanceUI>(gs_->state().config_,
                                                                 [gs = gs_] { return gs->Now(); });
        if (onMaintenanceCreated) onMaintenanceCreated(screen);
    };
    gs.hooks().closeMaintenanceScreen = [] {
        if (auto screen = MaintenanceUI::Inst()) engine::Destroy(screen->node());
    };
    engine::Node& overlays = root.AddChild("Overlays");
    notice_ = &overlays.AddChild("SmallAlert").AddComponent<SMALL_ALERT>();
    // The actions are matched by position: sound, quit, leave check, leave table, delete account,
    // back to login. Swapping two with the same signature would still compile.
    AlertActions alertActions{[&gs] { gs.PlaySFX(0); },
                              [&gs] { gs.device().Quit(); },
                              [&gs] { return gs.state().isValidLeave(); },
                              [&gs] { gs.Send(request::LeaveTable()); },
                              [&gs] { gs.Send(request::DeleteAccount()); },
                              [] {
                                  if (auto login = LoginUI::Inst()) login->showLoginUI();
                              }};
    alert_ = &overlays.AddChild("AlertUI").AddComponent<AlertUI>(std::move(alertActions));
    playPreloader_ = &overlays.AddChild("PlayPreloader").AddComponent<PlayPreloader>();
    // The preloader asks the link for its connection state through a call instead of being given a
    // fixed value, and takes its random numbers from the session's generator.
    preloader_ =
        &overlays.AddChild("Preloader")
             .AddComponent<Preloader>([&link] { return link.isSocketConnected(); },
                                      [&gs](std::int32_t bound) { return gs.Draw(bound); });

    // The development identity providers stand in for the Facebook and Google SDKs.
    const OpenSignInDialog openDialog = [this, &overlays](const std::string& provider,
                                                          DevSignInDialog::Result done) {
        // Each request for a sign-in dialog makes a new node, and done goes with it to receive the
        // result.
        DevSignInDialog& dialog =
            overlays.AddChild("DevSignIn").AddComponent<DevSignInDialog>(provider, std::move(done));
        if (onSignInDialogCreated) onSignInDialogCreated(dialog);
    };
    engine::Node& social = root.AddChild("SocialSignIn");
    // Picks out the five top-level nodes made above by address, because the engine root may hold
    // others that this scene must not destroy. The loop has to run after the last of the five is
    // added.
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        engine::Node& child = root.child(i);
        if (&child == &gs_->node() || &child == screens_ || &child == &link_->node() ||
            &child == &overlays || &child == &social) {
            nodes_.emplace_back(child);
        }
    }
    facebook_ = &social.AddComponent<FacebookLoginManager>(openDialog);
    google_ = &social.AddComponent<GoogleLoginManager>(openDialog);
    // The login screen was made before the sign-in managers, so its social entries can be filled
    // in only now.
    SocialSignIn& entries = login_->social();
    FacebookLoginManager& facebook = *facebook_;
    GoogleLoginManager& google = *google_;
    entries.facebookLogin = [&facebook] { facebook.FacebookLoginCall(); };
    entries.facebookLogOut = [&facebook] { facebook.FacebookLogOut(); };
    entries.googleSignIn = [&google] { google.OnSignIn(); };
    entries.googleSignInSilently = [&google] { google.OnSignInSilently(); };
    entries.googleSignOut = [&google] { google.OnSignOut(); };
}

// The prompt hangs under the caller's node and is not recorded in nodes_, so the destructor does
// not destroy it directly.
void SessionScene::OpenSocialPrompt(engine::Node& parent) {
    SocialMediaLoginUI& prompt =
        parent.AddChild("SocialMediaLoginUI").AddComponent<SocialMediaLoginUI>();
    if (onSocialPromptCreated) onSocialPromptCreated(prompt);
}

// A scene torn down while its engine lives on (tests build several) stops at once and leaves
// nothing running that refers to it; a node someone else destroyed already reads null.
SessionScene::~SessionScene() {
    // This body runs before services_ and bridge_ are destroyed, so the link and the other nodes
    // are already inactive when the objects they refer to go.
    for (const auto& handle : nodes_) {
        if (engine::Node* node = handle.get()) {
            node->SetActive(false);
            engine::Destroy(*node);
        }
    }
}

bool SessionScene::logOverlayShown() const {
    return bridge_->logOverlay_;
}

}  // namespace corvanta
