/*
 * Stands in for the page screens' host without network, browser or sound. Most calls append their
 * argument to a public list or raise a counter, which a test reads afterwards, while state_,
 * prefs_ and draws are inputs that a test fills beforehand.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "client/services/pages/pages_host.hpp"

namespace corvanta {

// A host that records what the page screens ask for; support posts wait in `posts` until the
// test answers them.
class FakePagesHost : public PagesHost {
  public:
    FakePagesHost(const engine::gfx::Pictures& pictures, std::filesystem::path folder)
        : pictures_(pictures), folder_(std::move(folder)) {}

    SessionState& state() override { return state_; }
    PreferenceStore& prefs() override { return prefs_; }
    const engine::gfx::Pictures& pictures() const override { return pictures_; }
    // A fixed moment, so results that depend on the time are the same on every run.
    DateTime Now() const override { return ParseDateTime("2026-12-24T12:00:00Z"); }
    void PlaySFX(std::int32_t) override {}
    // Takes the queued numbers in order and wraps each into the bound: 7 with bound 5 gives 2. An
    // empty queue gives 0. With a number queued, the bound must not be zero.
    std::int32_t Draw(std::int32_t bound) override {
        if (draws.empty()) return 0;
        const std::int32_t v = draws.front();
        draws.pop_front();
        return v % bound;
    }
    void OpenUrl(const std::string& address) override { opened.push_back(address); }
    void BannerVisibility(bool visible) override { banner.push_back(visible); }
    void showAd(std::int32_t chance) override { adChances.push_back(chance); }
    void showInterstitialAd() override { ++interstitials; }
    void MoreGameClick(const MoreGames& game) override { clicks.push_back(game.keyword); }
    // Nothing is answered here. The callback is moved into the post, and a test calls its `sent`
    // later to play the server's reply.
    void DataFeedbackSendToServer(const nlohmann::json& form,
                                  std::function<void(const Feedbacks*)> sent) override {
        posts.push_back({form, std::move(sent)});
    }
    std::string serviceToken() const override { return "token-1"; }
    void LoadPicture(engine::gfx::Image&, const std::string& reference) override {
        loadedPictures.push_back(reference);
    }
    std::string DirectRateAppUrl() const override {
        return "https://store.example/details?id=corvanta";
    }
    std::filesystem::path packagedPages() const override { return folder_ / "packaged pages"; }
    std::filesystem::path dataFolder() const override { return folder_ / "data"; }

    struct Post {
        nlohmann::json form;
        std::function<void(const Feedbacks*)> sent;
    };

    SessionState state_;
    MemoryPreferences prefs_;
    std::deque<std::int32_t> draws;
    std::vector<std::string> opened, clicks, loadedPictures;
    std::vector<bool> banner;
    std::vector<std::int32_t> adChances;
    int interstitials = 0;
    std::vector<Post> posts;

  private:
    // Held by reference, so the pictures must outlive this host.
    const engine::gfx::Pictures& pictures_;
    std::filesystem::path folder_;
};

}  // namespace corvanta
