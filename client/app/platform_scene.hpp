#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "client/app/client_settings.hpp"
#include "client/app/session_pages_host.hpp"
#include "client/app/session_rewards_host.hpp"
#include "client/app/session_settings_host.hpp"
#include "client/lobby/host/later_screens.hpp"
#include "client/services/ads/ads_scene.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/table/scene/table_scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

class FirebaseManager;
class InAppReviewManager;
class InAppUpdateManager;
class ProcessDeepLinkManager;
class SettingUI;

struct PlatformSettings {
    AdsSceneSettings ads;
    std::filesystem::path dataFolder;  // analytics files and the push drop folder
    std::string privacyPolicyUrl;
    std::filesystem::path packagedPages;  // pages shipped with the app
    std::optional<std::string> openUrl;   // the address the app was started with
    std::optional<std::string> pushJson;  // one push message's data handed in at start
};

// The platform part's settings from the command line and the client's settings file.
PlatformSettings PlatformSettingsFrom(const engine::Settings& flags,
                                      const ClientSettings& settings);

// What the platform part reaches of the app around it.
struct PlatformPorts {
    const engine::gfx::Pictures& pictures;
    PictureServices pictureServices;
};

// The platform services and rewards of the one scene, beside its session part: adverts and
// consent, analytics and push, deep links, the store prompts, the settings screen, and the
// hosts the reward, settings and page screens are built on. Made before the lobby and the
// table, which reach these screens through what `LobbyScreens` and `TableScreens` give them.
class PlatformScene {
  public:
    PlatformScene(SessionScene& session, PlatformPorts ports, PlatformSettings settings);
    ~PlatformScene();
    PlatformScene(const PlatformScene&) = delete;
    PlatformScene& operator=(const PlatformScene&) = delete;

    // The lobby's and the table's ways into these screens and services, over `base` (what the
    // device part already gives them).
    LaterScreens LobbyScreens(LaterScreens base);
    TableHooks TableScreens(TableHooks base);

    AdsScene& ads() const { return *ads_; }
    SessionRewardsHost& rewardsHost() const { return *rewardsHost_; }
    SessionSettingsHost& settingsHost() const { return *settingsHost_; }
    SessionPagesHost& pagesHost() const { return *pagesHost_; }
    InAppReviewManager& review() const { return *review_; }
    InAppUpdateManager& update() const { return *update_; }
    SettingUI& settings() const { return *settings_; }
    FirebaseManager& firebase() const { return *firebase_; }
    ProcessDeepLinkManager& deepLinks() const { return *deepLinks_; }

  private:
    const NativeAdvert* DashboardAdvert();

    SessionScene& session_;
    const engine::gfx::Pictures& pictures_;
    std::unique_ptr<AdsScene> ads_;
    std::unique_ptr<SessionRewardsHost> rewardsHost_;
    std::unique_ptr<SessionSettingsHost> settingsHost_;
    std::unique_ptr<SessionPagesHost> pagesHost_;
    engine::Handle<engine::Node> services_;
    engine::Handle<engine::Node> settingsNode_;
    SettingUI* settings_ = nullptr;
    FirebaseManager* firebase_ = nullptr;
    ProcessDeepLinkManager* deepLinks_ = nullptr;
    InAppReviewManager* review_ = nullptr;
    InAppUpdateManager* update_ = nullptr;
    // The native advert in the lobby's terms, remade when the network delivers another.
    std::optional<NativeAd> shownAd_;
    NativeAdvert nativeAdvert_;
};

}  // namespace corvanta
