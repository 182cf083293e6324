/*
 * Puts the whole advert system behind one object that builds its nodes when constructed and takes
 * them down when destroyed. The owner passes in settings and outside services, then reaches the
 * facade and both networks through the accessors.
 */
#pragma once

#include <functional>

#include "client/services/ads/admob_ad_managar.hpp"
#include "client/services/ads/ads_manager.hpp"
#include "client/services/ads/gdpr_script.hpp"
#include "client/services/ads/video_ad_manager.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

struct AdsSceneSettings {
    AdsSettings ads;
    AdmobSettings admob;
    VideoAdSettings video;
    DevConsentService consent;
};

// Both referenced objects must outlive the scene, because the scene and its components keep the
// references.
struct AdsScenePorts {
    PreferenceStore& prefs;
    const engine::gfx::Pictures& pictures;
    std::function<bool()> networkReachable;
    std::function<bool()> openAppAdsAllowed;
};

// The advert part of the scene: the facade, both development networks, the consent step, and
// the layer above every screen where the development adverts show.
class AdsScene {
  public:
    AdsScene(engine::Node& root, AdsSceneSettings settings, AdsScenePorts ports);
    ~AdsScene();
    // Callbacks held by the networks capture `this`, so the scene must stay at one address.
    AdsScene(const AdsScene&) = delete;
    AdsScene& operator=(const AdsScene&) = delete;

    AdsManager& ads() const { return *ads_; }
    AdmobAdManagar& admob() const { return *admob_; }
    VideoAdManager& video() const { return *video_; }
    engine::Node& layer() const { return *layer_.get(); }
    bool openAdDummyShown() const { return dummy_->activeSelf(); }

  private:
    void Present(AdShowing showing);

    const engine::gfx::Pictures& pictures_;
    engine::Handle<engine::Node> top_;
    engine::Handle<engine::Node> layer_;
    // The nodes own what these point to, so the pointers hold only while the nodes under top_ and
    // layer_ live.
    engine::Node* dummy_ = nullptr;
    AdsManager* ads_ = nullptr;
    AdmobAdManagar* admob_ = nullptr;
    VideoAdManager* video_ = nullptr;
};

}  // namespace corvanta
