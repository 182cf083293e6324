/*
 * Replaces the settings screen's host with one that opens and sends nothing. Each request is
 * stored in a public list or counted, in call order within its own list, while state_ is shared
 * both ways: a test sets it up and the screen's switches change it.
 */
#pragma once

#include <string>
#include <vector>

#include "client/services/settings/settings_host.hpp"

namespace corvanta {

// A host that records what the settings screen asks for.
class FakeSettingsHost : public SettingsHost {
  public:
    explicit FakeSettingsHost(const engine::gfx::Pictures& pictures) : pictures_(pictures) {}

    SessionState& state() override { return state_; }
    const engine::gfx::Pictures& pictures() const override { return pictures_; }
    std::string appVersion() const override { return "1.0"; }
    // Stores a copy, so the request can be inspected after the caller's temporary has gone.
    void Send(const request::Request& request) override { sent.push_back(request); }
    void PlaySFX(std::int32_t id) override { sounds.push_back(id); }
    void showAd(std::int32_t chance) override { adChances.push_back(chance); }
    void BannerVisibility(bool visible) override { banner.push_back(visible); }
    void OnLoginButton(const std::string& key) override { loginKeys.push_back(key); }
    void ShowLoginUI() override { ++loginScreens; }
    void OpenDeleteAlert() override { ++deleteAlerts; }
    void OpenWebPage(engine::Node&, const std::string& title, const std::string& url) override {
        // Title and address are joined by one space, so a test compares a single string per page.
        pages.push_back(title + " " + url);
    }
    void OpenFeedback(engine::Node&) override { ++feedbacks; }
    std::string privacyPolicyUrl() const override { return "http://127.0.0.1:8642/privacy"; }

    SessionState state_;
    std::vector<request::Request> sent;
    std::vector<std::int32_t> sounds, adChances;
    std::vector<bool> banner;
    std::vector<std::string> loginKeys, pages;
    int loginScreens = 0, deleteAlerts = 0, feedbacks = 0;

  private:
    const engine::gfx::Pictures& pictures_;
};

}  // namespace corvanta
