#pragma once

#include <functional>
#include <string>

#include "client/net/protocol/requests.hpp"
#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// The identity providers' entry points the sign-in screen drives; empty ones do nothing.
struct SocialSignIn {
    std::function<void()> facebookLogin;  // FacebookLoginCall
    std::function<void()> facebookLogOut;
    std::function<void()> googleSignIn;  // OnSignIn
    std::function<void()> googleSignInSilently;
    std::function<void()> googleSignOut;
    std::function<void()> appleSignIn;  // nothing on this platform
};

// The sign-in screen: automatic login, the three buttons, the login request and sign-out.
class LoginUI : public engine::SingleInstance<LoginUI> {
  public:
    LoginUI() = default;

    void OpenLoginUI(const std::string& name);
    void OnUIBtnCLick(const std::string& key);
    void LoginUser();
    void GuestLogin();
    void FacebookLogin();
    void GoogleLogin();
    void showLoginUI();

    bool isShown() const;
    SocialSignIn& social() { return social_; }
    // The system back key, read every frame.
    std::function<bool()> backKeyHeld;
    std::function<void()> onChanged;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Routine CallLogin(request::LoginIdentity identity);
    void Overlay(const std::string& title);

    SocialSignIn social_;
    engine::SubscriptionId openSubscription_ = 0;
};

}  // namespace corvanta
