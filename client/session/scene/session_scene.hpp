#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "client/net/link/socket_handler.hpp"
#include "client/net/services/publisher_services.hpp"
#include "client/session/manager/gs.hpp"
#include "engine/core/engine.hpp"

namespace corvanta {

class AlertUI;
class DevSignInDialog;
class FacebookLoginManager;
class GoogleLoginManager;
class SocialMediaLoginUI;
class DownloadPopup;
class MaintenanceUI;
class LoginUI;
class PlayPreloader;
class Preloader;
class SMALL_ALERT;

struct SessionPorts {
    PreferenceStore& prefs;
    DevicePort& device;
    HttpPort& http;
    SocketPort& socket;
    std::function<DateTime()> calendarNow;
    std::uint64_t randomSeed = 0;
};

struct SessionSettings {
    GsSettings gs;
    LinkSettings link;
    ServiceAddresses services;
};

// The one scene's session part: the session manager, the socket link, the sign-in screen, the
// notices and the loading indicators, under the engine's root.
class SessionScene {
  public:
    SessionScene(engine::Engine& engine, SessionSettings settings, SessionPorts ports);
    ~SessionScene();

    GS& gs() const { return *gs_; }
    SocketHandler& link() const { return *link_; }
    LoginUI& login() const { return *login_; }
    Preloader& preloader() const { return *preloader_; }
    PlayPreloader& playPreloader() const { return *playPreloader_; }
    AlertUI& alert() const { return *alert_; }
    SMALL_ALERT& notice() const { return *notice_; }
    engine::Node& screens() const { return *screens_; }
    bool logOverlayShown() const;
    // The newest lines of the debug log, oldest first.
    static constexpr std::size_t kLogLines = 8;
    const std::deque<std::string>& logLines() const { return logLines_; }
    std::function<void()> onLogOverlayChanged;

    // Views dress the screens made on demand as they appear.
    std::function<void(MaintenanceUI&)> onMaintenanceCreated;
    std::function<void(DownloadPopup&)> onUpdatePromptCreated;
    std::function<void(DevSignInDialog&)> onSignInDialogCreated;
    std::function<void(SocialMediaLoginUI&)> onSocialPromptCreated;
    // After each configuration fetch is applied.
    std::function<void()> onConfigApplied;

    // The social sign-in prompt, as a child of `parent`.
    void OpenSocialPrompt(engine::Node& parent);

    FacebookLoginManager& facebook() const { return *facebook_; }
    GoogleLoginManager& google() const { return *google_; }
    PublisherServices& services() const { return *services_; }

  private:
    class LinkBridge;

    engine::Engine& engine_;
    std::deque<std::string> logLines_;
    std::vector<engine::Handle<engine::Node>> nodes_;  // the scene's top nodes
    engine::Node* screens_ = nullptr;
    std::unique_ptr<LinkBridge> bridge_;
    std::unique_ptr<PublisherServices> services_;
    GS* gs_ = nullptr;
    SocketHandler* link_ = nullptr;
    LoginUI* login_ = nullptr;
    Preloader* preloader_ = nullptr;
    PlayPreloader* playPreloader_ = nullptr;
    AlertUI* alert_ = nullptr;
    SMALL_ALERT* notice_ = nullptr;
    FacebookLoginManager* facebook_ = nullptr;
    GoogleLoginManager* google_ = nullptr;
};

}  // namespace corvanta
