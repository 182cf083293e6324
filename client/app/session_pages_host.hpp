/*
 * Answers the page screens' requests by passing them to whichever part of the app holds the
 * answer: the session's GS, the publisher's services or the AdsManager. Apart from the picture
 * services and two folders it keeps no data of its own, so state, time and token are read afresh
 * at each call.
 */
#pragma once

#include <filesystem>

#include "client/net/services/publisher_services.hpp"
#include "client/services/ads/ads_manager.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/services/pages/pages_host.hpp"
#include "client/session/scene/session_scene.hpp"

namespace corvanta {

// The page screens' view of the session, the publisher's services, the adverts and the system.
class SessionPagesHost : public PagesHost {
  public:
    // `session` and `ads` are kept by reference and must outlive the host; the pictures and both
    // folders are taken by value.
    SessionPagesHost(SessionScene& session, PictureServices pictures, AdsManager& ads,
                     std::filesystem::path packagedPages, std::filesystem::path dataFolder);

    SessionState& state() override { return session_.gs().state(); }
    PreferenceStore& prefs() override { return session_.gs().prefs(); }
    const engine::gfx::Pictures& pictures() const override { return pictures_.pictures; }
    DateTime Now() const override { return session_.gs().Now(); }
    void PlaySFX(std::int32_t id) override { session_.gs().PlaySFX(id); }
    std::int32_t Draw(std::int32_t bound) override { return session_.gs().Draw(bound); }
    void OpenUrl(const std::string& address) override { session_.gs().device().OpenUrl(address); }
    void BannerVisibility(bool visible) override { ads_.ADMOB_BannerVisibility(visible, false); }
    // This one goes through GS with the caller's chance, whereas showInterstitialAd below calls
    // the AdsManager directly.
    void showAd(std::int32_t chance) override { session_.gs().showAd(chance); }
    void showInterstitialAd() override { ads_.showInterstitialAd(false); }
    void MoreGameClick(const MoreGames& game) override { session_.services().MoreGameClick(game); }
    void DataFeedbackSendToServer(const nlohmann::json& form,
                                  std::function<void(const Feedbacks*)> sent) override {
        session_.services().DataFeedbackSendToServer(form, std::move(sent));
    }
    std::string serviceToken() const override { return session_.services().token(); }
    void LoadPicture(engine::gfx::Image& image, const std::string& reference) override;
    // There is no store app on the desktop: its web page stands in for the market link.
    std::string DirectRateAppUrl() const override { return session_.services().getShareRateUrl(); }
    // May be empty when no packaged pages were found at start.
    std::filesystem::path packagedPages() const override { return packagedPages_; }
    std::filesystem::path dataFolder() const override { return dataFolder_; }

  private:
    SessionScene& session_;
    // The struct is the host's own, but the address callback in it still refers to the session's
    // link when it comes from ScenePictures.
    PictureServices pictures_;
    AdsManager& ads_;
    std::filesystem::path packagedPages_;
    std::filesystem::path dataFolder_;
};

}  // namespace corvanta
