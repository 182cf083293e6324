/*
 * Turns a saved session or a button press into one login request, and signs the player out again.
 * A social login takes two steps: an entry in social_ starts the provider, which stores the
 * identity in the preferences and then calls FacebookLogin or GoogleLogin to read it back and
 * start CallLogin. A guest goes straight to CallLogin with fixed values. showLoginUI undoes this
 * by clearing the stored identity and asking GS for the login screen. Whether the screen is
 * visible is kept in the node's y scale alone.
 */
#include "client/session/screens/login_ui.hpp"

#include "client/model/json/field_readers.hpp"
#include "client/model/state/preference_keys.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

constexpr double kSignInOverlaySeconds = 100;

void Call(const std::function<void()>& entry) {
    if (entry) entry();
}

// Skips empty entries in the key set and keys that are not stored. Nothing is flushed here, so the
// caller has to do it.
void DeleteKeys(PreferenceStore& prefs, const prefkey::SocialKeys& keys) {
    for (std::string_view key : {keys.id, keys.name, keys.email, keys.picture}) {
        if (!key.empty() && prefs.Has(key)) prefs.Delete(key);
    }
}

// The id goes into gid when google is true and into fid otherwise; the other field keeps its
// default. The provider must have written the preferences before this runs.
request::LoginIdentity StoredIdentity(const PreferenceStore& prefs, const char* kind,
                                      const prefkey::SocialKeys& keys, bool google) {
    request::LoginIdentity identity;
    identity.ult = kind;
    (google ? identity.gid : identity.fid) = prefs.StringOr(keys.id);
    identity.un = prefs.StringOr(keys.name);
    identity.ue = prefs.StringOr(keys.email);
    identity.pp = prefs.StringOr(keys.picture);
    return identity;
}

}  // namespace

// Hides the screen by scale instead of disabling it, because OnDisable would drop the subscription
// that later opens it.
void LoginUI::Awake() {
    node().SetLocalScale({1, 0, 1});
}

void LoginUI::OnEnable() {
    if (GS* gs = GS::Inst().get()) {
        openSubscription_ =
            gs->OnOpenUI.Subscribe([this](const std::string& name) { OpenLoginUI(name); });
    }
}

// The subscribed callback holds this object's pointer, so it must not outlive the enabled state.
void LoginUI::OnDisable() {
    if (GS* gs = GS::Inst().get()) gs->OnOpenUI.Unsubscribe(openSubscription_);
}

bool LoginUI::isShown() const {
    return node().localScale().y > 0;
}

// A different name hides this screen but leaves currentState alone, since the screen being opened
// sets its own value.
void LoginUI::OpenLoginUI(const std::string& name) {
    if (name == "LoginUI") {
        node().SetLocalScale({1, 1, 1});
        if (GS* gs = GS::Inst().get()) gs->state().currentState = UIState::Login;
    } else {
        node().SetLocalScale({1, 0, 1});
    }
    if (onChanged) onChanged();
}

void LoginUI::Update() {
    GS* gs = GS::Inst().get();
    if (backKeyHeld && gs && gs->state().currentState == UIState::Login && backKeyHeld()) {
        if (auto alert = AlertUI::Inst()) alert->InitExitAlert();
    }
}

void LoginUI::Overlay(const std::string& title) {
    if (auto preloader = Preloader::Inst())
        preloader->EnablePreloader(title, kSignInOverlaySeconds, 1);
}

void LoginUI::OnUIBtnCLick(const std::string& key) {
    if (GS* gs = GS::Inst().get()) gs->PlaySFX(0);
    if (key == "guest") {
        GuestLogin();
    } else if (key == "facebook") {
        Overlay("Logging in with Facebook");
        Call(social_.facebookLogin);
    } else if (key == "google") {
        Overlay("Logging in with Google");
        Call(social_.googleSignIn);
    } else if (key == "apple") {
        Overlay("Logging in with Apple");
        Call(social_.appleSignIn);
    }
}

// Resumes the session type held in the state. With none there is nothing to resume and the login
// screen opens, which also takes down the preloader raised just before.
void LoginUI::LoginUser() {
    GS* gs = GS::Inst().get();
    if (!gs) return;
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
    switch (gs->state().game_session) {
        case GameSession::none:
            showLoginUI();
            break;
        case GameSession::guest:
            GuestLogin();
            break;
        case GameSession::facebook:
            Call(social_.facebookLogin);
            break;
        case GameSession::google:
            // Unlike the Google button, this path takes the remembered account and opens no
            // dialog.
            Call(social_.googleSignInSilently);
            break;
        case GameSession::apple:
            Call(social_.appleSignIn);
            break;
    }
}

void LoginUI::GuestLogin() {
    Overlay("Logging in as guest");
    StartRoutine(CallLogin({"guest", "Guest", "EN", {}, {}, {}, {}}));
}

void LoginUI::FacebookLogin() {
    GS* gs = GS::Inst().get();
    if (!gs) return;
    Overlay("Logging in with Facebook");
    StartRoutine(CallLogin(StoredIdentity(gs->prefs(), "facebook", prefkey::kFacebookKeys, false)));
}

void LoginUI::GoogleLogin() {
    GS* gs = GS::Inst().get();
    if (!gs) return;
    Overlay("Logging in as Google");
    StartRoutine(CallLogin(StoredIdentity(gs->prefs(), "google", prefkey::kGoogleKeys, true)));
}

// The identity is taken by value because the routine suspends at once and the callers pass
// temporaries that are gone when it resumes.
engine::Routine LoginUI::CallLogin(request::LoginIdentity identity) {
    co_await engine::EndOfFrame();
    GS* gs = GS::Inst().get();
    if (!gs) co_return;
    SessionState& state = gs->state();
    request::LoginDevice device;
    device.det = gs->deviceType();
    device.deviceId = gs->device().DeviceId();
    device.appVersion = gs->device().AppVersion();
    device.firebaseTokenId = gs->prefs().StringOr(prefkey::kFirebaseToken);
    if (state.notificationData &&
        STRING_ParseAndGetValue(*state.notificationData, "type") == "PLAY_INVITATION") {
        // A moved-from optional still counts as holding a value, so the reset is what keeps the
        // invitation from going out again with the next login.
        device.notificationData = std::move(state.notificationData);
        state.notificationData.reset();
    }
    gs->Send(request::GameLogin(identity, device));
}

void LoginUI::showLoginUI() {
    engine::LogInfo(">>>>>>> showLoginUI");
    if (auto preloader = Preloader::Inst()) preloader->DisablePreloader();
    GS* gs = GS::Inst().get();
    if (!gs) return;
    SessionState& state = gs->state();
    state.notificationData.reset();
    PreferenceStore& prefs = gs->prefs();
    // This must run while game_session still names the old provider; after the reset to none
    // below, neither its keys nor its sign-out call could be chosen.
    switch (state.game_session) {
        case GameSession::apple:
            DeleteKeys(prefs, prefkey::kAppleKeys);
            break;
        case GameSession::google:
            DeleteKeys(prefs, prefkey::kGoogleKeys);
            Call(social_.googleSignOut);
            break;
        case GameSession::facebook:
            DeleteKeys(prefs, prefkey::kFacebookKeys);
            Call(social_.facebookLogOut);
            break;
        case GameSession::guest:
        case GameSession::none:
            break;
    }
    state.game_session = GameSession::none;
    prefs.SetInt(prefkey::kSession, 0);
    prefs.Flush();
    gs->OpenScreenUI("LoginUI");
}

}  // namespace corvanta
