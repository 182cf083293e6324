#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "client/app/session_rewards_host.hpp"
#include "client/app/session_settings_host.hpp"
#include "client/services/ads/ads_scene.hpp"
#include "client/session/scene/session_scene.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

class FirebaseManager;
class ProcessDeepLinkManager;
class SettingUI;

struct PlatformSettings {
    AdsSceneSettings ads;
    std::filesystem::path dataFolder;  // analytics files and the push drop folder
    std::string privacyPolicyUrl;
    std::optional<std::string> openUrl;   // the address the app was started with
    std::optional<std::string> pushJson;  // one push message's data handed in at start
};

// The platform services and rewards of the one scene, beside its session part: adverts and
// consent, analytics and push, deep links, the settings screen, and the hosts the reward
// screens and the settings screen are built on.
class PlatformScene {
  public:
    PlatformScene(SessionScene& session, const engine::gfx::Pictures& pictures,
                  PlatformSettings settings);
    ~PlatformScene();
    PlatformScene(const PlatformScene&) = delete;
    PlatformScene& operator=(const PlatformScene&) = delete;

    AdsScene& ads() const { return *ads_; }
    SessionRewardsHost& rewardsHost() const { return *rewardsHost_; }
    SessionSettingsHost& settingsHost() const { return *settingsHost_; }
    SettingUI& settings() const { return *settings_; }
    FirebaseManager& firebase() const { return *firebase_; }
    ProcessDeepLinkManager& deepLinks() const { return *deepLinks_; }

  private:
    std::unique_ptr<AdsScene> ads_;
    std::unique_ptr<SessionRewardsHost> rewardsHost_;
    std::unique_ptr<SessionSettingsHost> settingsHost_;
    engine::Handle<engine::Node> services_;
    SettingUI* settings_ = nullptr;
    FirebaseManager* firebase_ = nullptr;
    ProcessDeepLinkManager* deepLinks_ = nullptr;
};

}  // namespace corvanta
