/*
 * Signs players in through the development dialog and hands the result to LoginUI. Both managers
 * keep the account's name and e-mail in the preferences, rebuild the full identity from them,
 * write it under the provider's own keys and then call the matching LoginUI method, which reads
 * those keys. Facebook goes on from a remembered account by itself, while Google does so only in
 * OnSignInSilently. Signing out forgets the remembered account; the provider's keys are deleted by
 * LoginUI.
 */
#include "client/session/social/social_sign_in.hpp"

#include <nlohmann/json.hpp>

#include "client/model/json/field_readers.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/session/screens/login_ui.hpp"
#include "engine/core/log.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

// Where the development provider keeps the account it is signed in with.
constexpr std::string_view kFacebookAccount = "dev_signin_facebook";
constexpr std::string_view kGoogleAccount = "dev_signin_google";

// Stores just the name and e-mail, since MakeDevIdentity can derive the id and picture from them
// again.
void Remember(std::string_view key, const DevIdentity& identity) {
    if (GS* gs = GS::Inst().get()) {
        gs->prefs().SetString(key, Json{{"name", identity.name}, {"email", identity.email}}.dump());
        gs->prefs().Flush();
    }
}

// The remembered account, or an error text when there is none or it cannot be read.
std::optional<DevIdentity> Remembered(std::string_view key, const std::string& provider,
                                      std::string& error) {
    GS* gs = GS::Inst().get();
    if (!gs || !gs->prefs().Has(key)) {
        error = "no account is signed in";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is reported below
    // in the same way as a missing e-mail.
    const Json account = Json::parse(gs->prefs().StringOr(key), nullptr, false);
    const std::string email = STRING_ParseAndGetValue(account, "email");
    if (account.is_discarded() || email.empty()) {
        error = "the signed-in account cannot be read";
        return std::nullopt;
    }
    // The provider text feeds the id hash, so it has to match the one given to openDialog_, or the
    // same account would come back with another id.
    return MakeDevIdentity(provider, STRING_ParseAndGetValue(account, "name"), email);
}

void Forget(std::string_view key) {
    if (GS* gs = GS::Inst().get(); gs && gs->prefs().Has(key)) {
        gs->prefs().Delete(key);
        gs->prefs().Flush();
    }
}

void HideOverlay() {
    if (auto p = Preloader::Inst()) p->DisablePreloader();
}

}  // namespace

bool FacebookLoginManager::IsLoggedIn() const {
    GS* gs = GS::Inst().get();
    return gs && gs->prefs().Has(kFacebookAccount);
}

// A remembered account skips the dialog. Otherwise the permissions are settled first, from the
// configuration or from perms when that list is empty, and the profile step follows once the
// dialog returns an identity.
void FacebookLoginManager::FacebookLoginCall() {
    GS* gs = GS::Inst().get();
    if (!gs) return;
    if (auto p = Preloader::Inst()) p->EnablePreloader(10, 1);
    if (IsLoggedIn()) {
        ProfileRequest();
        return;
    }
    const auto& configured = gs->state().config_.facebookPermissions;
    lastPermissions_ = configured.empty() ? perms : configured;
    engine::LogInfo(" fb prt count::::::::: " + std::to_string(configured.size()));
    openDialog_("Facebook", [this](std::optional<DevIdentity> identity) {
        if (!identity) {
            if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_("User cancel facebook login.", 2);
            // Takes down the preloader raised above and returns the player to the sign-in screen.
            if (auto login = LoginUI::Inst()) login->showLoginUI();
            return;
        }
        Remember(kFacebookAccount, *identity);
        ProfileRequest();
    });
}

// Builds the reply as JSON text in the provider's nested shape, with the picture under
// picture.data.url, and then parses it back into the stored keys. No request is sent; lastQuery_
// just records the query that was chosen.
void FacebookLoginManager::ProfileRequest() {
    GS* gs = GS::Inst().get();
    if (!gs) return;
    const std::string& configured = gs->state().config_.facebookURL;
    lastQuery_ =
        configured.empty() ? "me?fields=id,name,email,picture.width(128).height(128)" : configured;
    std::string error;
    const auto identity = Remembered(kFacebookAccount, "Facebook", error);
    const std::string raw = identity ? Json{{"id", identity->id},
                                            {"name", identity->name},
                                            {"email", identity->email},
                                            {"picture", {{"data", {{"url", identity->picture}}}}}}
                                           .dump()
                                     : Json{{"error", error}}.dump();
    engine::LogInfo("UserDetailCallback result=> " + raw);
    if (!identity) {
        engine::LogInfo("UserDetailCallback error :::::::::::::::::: " + error);
        // Forgets the account that could not be read, so the next attempt opens the dialog instead
        // of failing on the same data.
        FacebookLogOut();
        gs->OnDialogInfo("Alert", error, "Ok", nullptr);
        return;
    }
    const Json result = Json::parse(raw);
    const Json picture = JSON_ParseAndGetValue(JSON_ParseAndGetValue(result, "picture"), "data");
    PreferenceStore& prefs = gs->prefs();
    prefs.SetString(prefkey::kFacebookId, STRING_ParseAndGetValue(result, "id"));
    prefs.SetString(prefkey::kFacebookName, STRING_ParseAndGetValue(result, "name"));
    // A missing or null url is stored as an empty string, which also overwrites a picture left by
    // an earlier account.
    prefs.SetString(prefkey::kFacebookPicture, HasKey(picture, "url") && !picture["url"].is_null()
                                                   ? STRING_ParseAndGetValue(picture, "url")
                                                   : std::string());
    prefs.SetString(prefkey::kFacebookEmail, STRING_ParseAndGetValue(result, "email"));
    prefs.Flush();
    // Comes after the writes because FacebookLogin reads the identity from these keys.
    if (auto login = LoginUI::Inst()) login->FacebookLogin();
}

void FacebookLoginManager::FacebookLogOut() {
    if (IsLoggedIn()) Forget(kFacebookAccount);
}

// Cancelling just lowers the overlay that the button raised; no stored value changes.
void GoogleLoginManager::OnSignIn() {
    AddStatusText("Calling SignIn");
    openDialog_("Google", [this](std::optional<DevIdentity> identity) {
        if (!identity) {
            HideOverlay();
            AddStatusText("Canceled");
            return;
        }
        Remember(kGoogleAccount, *identity);
        SignedIn(*identity);
    });
}

void GoogleLoginManager::OnSignInSilently() {
    AddStatusText("Calling SignIn Silently");
    std::string error;
    if (const auto identity = Remembered(kGoogleAccount, "Google", error)) {
        SignedIn(*identity);
        return;
    }
    // With no usable account the attempt ends here, without falling back to the dialog.
    HideOverlay();
    AddStatusText("Got Error: SignInRequired " + error);
}

// Shared end of both sign-in paths. The keys must be written before GoogleLogin, which reads them
// straight away to build its request.
void GoogleLoginManager::SignedIn(const DevIdentity& identity) {
    AddStatusText("Welcome: " + identity.name + "!");
    if (GS* gs = GS::Inst().get()) {
        PreferenceStore& prefs = gs->prefs();
        prefs.SetString(prefkey::kGoogleId, identity.id);
        prefs.SetString(prefkey::kGoogleName, identity.name);
        prefs.SetString(prefkey::kGoogleEmail, identity.email);
        prefs.SetString(prefkey::kGooglePicture, identity.picture);
    }
    if (auto login = LoginUI::Inst()) login->GoogleLogin();
    signInGoogle_ = true;
}

void GoogleLoginManager::OnSignOut() {
    // The flag is set by SignedIn and is not stored, so before a sign-in through this object the
    // call does nothing and the remembered account stays.
    if (!signInGoogle_) return;
    AddStatusText("Calling SignOut");
    Forget(kGoogleAccount);
    signInGoogle_ = false;
}

// Keeps the newest five messages and logs them together, one per line. A sixth message pushes out
// the oldest.
void GoogleLoginManager::AddStatusText(const std::string& text) {
    if (messages_.size() == 5) messages_.pop_front();
    messages_.push_back(text);
    std::string all;
    for (const auto& line : messages_) all += (all.empty() ? "" : "\n") + line;
    engine::LogInfo(all);
}

}  // namespace corvanta
