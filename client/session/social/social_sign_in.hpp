#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/session/social/dev_identity.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// Opens the development sign-in dialog for a provider.
using OpenSignInDialog = std::function<void(const std::string& provider, DevSignInDialog::Result)>;

// Facebook sign-in on the development provider, which keeps its login between runs as the SDK
// does. Hands the identity to the sign-in screen's Facebook login.
class FacebookLoginManager : public engine::SingleInstance<FacebookLoginManager> {
  public:
    explicit FacebookLoginManager(OpenSignInDialog openDialog)
        : openDialog_(std::move(openDialog)) {}

    const std::vector<std::string> perms{"public_profile", "email"};

    void FacebookLoginCall();
    void FacebookLogOut();
    bool IsLoggedIn() const;
    const std::vector<std::string>& lastPermissions() const { return lastPermissions_; }
    const std::string& lastQuery() const { return lastQuery_; }

  private:
    void ProfileRequest();

    OpenSignInDialog openDialog_;
    std::vector<std::string> lastPermissions_;
    std::string lastQuery_;
};

// Google sign-in on the development provider; it remembers its account for silent sign-in.
class GoogleLoginManager : public engine::SingleInstance<GoogleLoginManager> {
  public:
    explicit GoogleLoginManager(OpenSignInDialog openDialog) : openDialog_(std::move(openDialog)) {}

    void OnSignIn();
    void OnSignInSilently();
    void OnSignOut();
    bool signInGoogle() const { return signInGoogle_; }
    const std::deque<std::string>& messages() const { return messages_; }

  private:
    void SignedIn(const DevIdentity& identity);
    void AddStatusText(const std::string& text);

    OpenSignInDialog openDialog_;
    bool signInGoogle_ = false;
    std::deque<std::string> messages_;
};

}  // namespace corvanta
