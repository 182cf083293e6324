/*
 * Builds the advert nodes and connects the facade, both networks, the consent step and the advert
 * screens through callbacks. The constructor's order matters: the facade, banner and cover exist
 * before the callbacks that use them, and the consent step is added last because it starts AdMob.
 * A show then travels from the facade to a network's SDK, whose `present` callback hands it to
 * Present to become a screen on the layer.
 */
#include "client/services/ads/ads_scene.hpp"

#include "client/look/ui/blocks.hpp"
#include "client/services/ads/screens/ad_screens.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"

namespace corvanta {

AdsScene::AdsScene(engine::Node& root, AdsSceneSettings settings, AdsScenePorts ports)
    : pictures_(ports.pictures) {
    engine::Node& top = root.AddChild("Ads");
    top_ = engine::Handle<engine::Node>(top);
    ads_ = &top.AddComponent<AdsManager>(settings.ads, ports.networkReachable);
    AdsManager& ads = *ads_;

    engine::Node& layer = root.AddChild("AdScreens");
    layer.SetSize(engine::kCanvasSize);
    layer_ = engine::Handle<engine::Node>(layer);
    BannerView& banner = layer.AddChild("Banner").AddComponent<BannerView>();
    // What the app-open advert covers the screen with while it shows.
    dummy_ = &layer.AddChild("openAdDummy");
    dummy_->SetSize(engine::kCanvasSize);
    dummy_->AddComponent<engine::gfx::Image>().SetColor(engine::gfx::Color::Rgb(0x000000));
    dummy_->SetActive(false);

    AdmobContext context;
    context.adsVisible = [&ads] { return ads.isAdsVisible(); };
    context.openAppAdsAllowed = std::move(ports.openAppAdsAllowed);
    context.showOpenAdDummy = [this](bool shown) { dummy_->SetActive(shown); };
    // A native advert that arrives while adverts are hidden is dropped, not kept for later.
    context.nativeAdLoaded = [&ads](const NativeAd& ad) {
        if (ads.isAdsVisible()) ads.NativeAdLoaded(ad);
    };
    context.bannerChanged = [&banner](bool shown, BannerPosition position, bool loaded) {
        banner.Show(shown, position, loaded);
    };
    admob_ = &top.AddChild("AdmobAdManagar")
                  .AddComponent<AdmobAdManagar>(settings.admob, ports.prefs, std::move(context));
    video_ = &top.AddChild("VideoAdManager").AddComponent<VideoAdManager>(settings.video, [&ads] {
        return ads.isAdsVisible();
    });
    ads.SetNetworks(admob_, video_);
    // Set before the consent step can start AdMob: without `present`, DevAdSdk::Show uses up the
    // advert and answers true with nothing on the screen.
    admob_->sdk().present = [this](AdShowing showing) { Present(std::move(showing)); };
    video_->sdk().present = [this](AdShowing showing) { Present(std::move(showing)); };

    AdmobAdManagar& admob = *admob_;
    engine::Node& layerRef = layer;
    const engine::gfx::Pictures& pictures = pictures_;
    top.AddChild("GDPRScript")
        .AddComponent<GDPRScript>(
            ports.prefs, settings.consent,
            [&layerRef, &pictures](std::function<void(bool)> dismissed) {
                layerRef.AddChild("ConsentForm")
                    .AddComponent<ConsentFormUI>(pictures, std::move(dismissed));
            },
            [&admob] { admob.InitializeAds(); });
}

// A scene torn down while its engine lives on stops its adverts at once.
AdsScene::~AdsScene() {
    for (const auto& handle : {top_, layer_}) {
        // A node that has already gone leaves nothing to do here.
        if (engine::Node* node = handle.get()) {
            node->SetActive(false);
            engine::Destroy(*node);
        }
    }
}

// App-open and interstitial adverts share the second screen, which picks its title from the format
// inside `showing`.
void AdsScene::Present(AdShowing showing) {
    engine::Node& layer = *layer_.get();
    if (showing.format == AdFormat::Rewarded) {
        layer.AddChild("RewardedVideo")
            .AddComponent<RewardedVideoUI>(pictures_, std::move(showing));
    } else {
        layer.AddChild("HouseAdvert").AddComponent<HouseAdvertUI>(pictures_, std::move(showing));
    }
}

}  // namespace corvanta
