/*
 * Builds a lobby scene in which tests open profiles by pushing server messages and work them by
 * pointer taps. BuildProfile comes first: it wires the screens to switches and counters held here,
 * signs in and pushes the avatar prices. OpenProfile and OpenOwnProfile then push a profile answer
 * and hand back the screen it opened. The hooks read the switches when they are called, so a test
 * may change videoReady or fileDialog midway, while videosShown and interstitials count what the
 * game asked for.
 */
#pragma once

#include <memory>
#include <string>

#include "client/app/profile_assembly.hpp"
#include "client/lobby/tests/lobby_scene.hpp"
#include "client/social/profile/avatar_rend.hpp"
#include "client/social/profile/avatar_ui.hpp"
#include "client/social/profile/profile_screens.hpp"
#include "client/social/profile/profile_ui.hpp"
#include "engine/gfx/widgets/input_field.hpp"

namespace corvanta {

// The lobby scene with the profile screens assembled as the app assembles them, signed in as
// the guest "u1" with twelve avatars priced as the development server prices them.
class DrawnProfile : public DrawnLobby {
  protected:
    static constexpr const char* kUploadUrl = "http://127.0.0.1:8642/uploadImage";

    // Fields given here replace the defaults key by key, whole values at a time.
    static Json ProfileData(Json fields = Json::object()) {
        Json data = {
            {"_id", "u2"},    {"un", "Meera Iyer"},  {"chips", 25000}, {"thp", 1500},
            {"hpw", 640},     {"pp", "5"},           {"buddy", false}, {"friendsCount", 12},
            {"rummyOut", 37}, {"goingOut", 1250000}, {"tlp", 200},     {"ulp", 75},
            {"lvc", 8}};
        data.update(fields);
        return data;
    }

    // Plain stand-ins for the generated pictures, unless `withArt` drew the real ones.
    void AddAvatarPictures() {
        for (int i = 0; i < 12; ++i) {
            graphics.pictures().Add(engine::gfx::MakeSprite("Avatar/" + std::to_string(i),
                                                            engine::gfx::MakeSurface(4, 4)));
        }
        graphics.pictures().Add(
            engine::gfx::MakeSprite("Profile/default", engine::gfx::MakeSurface(4, 4)));
    }

    void BuildProfile(Json login = Json::object()) {
        if (!graphics.pictures().Find("Avatar/0")) AddAvatarPictures();
        LaterScreens later;
        // The screens do not exist yet at this point; profiles is looked up when a profile opens,
        // so Build can run before they are made.
        later.profile = [this](engine::Node& parent, const msg::Profile& profile) {
            profiles->OpenProfile(parent, profile);
        };
        later.rewardedVideoReady = [this] { return videoReady; };
        // The video ends at once, so its reward is given within the same call.
        later.showRewardedVideo = [this](std::function<void()> completed) {
            ++videosShown;
            completed();
        };
        Build(std::move(later));
        // Comes after Build because the dashboard's hooks need the lobby.
        profiles = std::make_unique<ProfileScreens>(
            session().gs(), graphics.pictures(),
            PictureServices{graphics.pictures(), http,
                            [this] { return session().link().getBaseUrl(); }, DecodePicture},
            WithChooser(DashboardProfileHooks(*game->lobby, graphics.input(), false)));
        session().gs().hooks().showAd = [this](bool) { ++interstitials; };
        SignIn(login);
        // A price's place in the array is its avatar's id: 0 to 3 are free, 4 costs 500, 8 costs
        // 2500 and 11 costs 10000. Tests count on these.
        Push({{"en", "avatarStore"},
              {"status", "success"},
              {"data",
               {{"avatars", Json::array({{{"price", 0}},
                                         {{"price", 0}},
                                         {{"price", 0}},
                                         {{"price", 0}},
                                         {{"price", 500}},
                                         {{"price", 500}},
                                         {{"price", 1000}},
                                         {{"price", 1000}},
                                         {{"price", 2500}},
                                         {{"price", 2500}},
                                         {{"price", 5000}},
                                         {{"price", 10000}}})}}}});
    }

    ProfileUI& OpenProfile(Json fields = Json::object()) {
        Push({{"en", "MP"}, {"status", "success"}, {"data", ProfileData(std::move(fields))}});
        Step(0.5);
        return *ProfileUI::Inst();
    }
    // Passes the player's current picture and chips, since opening an own profile sets the held
    // chips: with ProfileData's 25000 the balance would change just by looking.
    ProfileUI& OpenOwnProfile(Json fields = Json::object()) {
        Json own = {{"_id", "u1"},
                    {"un", "Guest 42"},
                    {"pp", state().myProfile.profileUrl},
                    {"chips", state().myProfile.userCoins}};
        own.update(fields);
        return OpenProfile(own);
    }

    // Presses at the node's centre through the pointer input, with a frame between down and up.
    // True means that the tap was sent, not that the node took it.
    bool TapNode(const engine::Node* node) {
        if (!node || !node->activeInHierarchy()) return false;
        const engine::gfx::Point at = engine::gfx::HeadlessScene::CentreOf(*node);
        graphics.input().PointerDown(at);
        Step(kFrame);
        graphics.input().PointerUp(at);
        Step(kFrame);
        return true;
    }
    // Taps a node below the newest profile screen by its path there.
    bool TapProfile(const std::string& path) {
        auto profile = ProfileUI::Inst();
        return profile && TapNode(profile->node().Find(path));
    }

    ProfileHooks WithChooser(ProfileHooks hooks) {
        // Looks at fileDialog on each call, so it may be set after BuildProfile; a null answer
        // leaves the gallery its path field.
        hooks.fileDialog = [this](const engine::FileDialogRequest& request) {
            return fileDialog ? fileDialog(request) : nullptr;
        };
        return hooks;
    }

    // False too when a parent is hidden; activeSelf asks about the node's own flag.
    static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }

    std::unique_ptr<ProfileScreens> profiles;
    // The desktop chooser the gallery asks first; unset: none, the path field shows.
    std::function<std::unique_ptr<engine::FileDialog>(const engine::FileDialogRequest&)> fileDialog;
    bool videoReady = false;
    int videosShown = 0;
    int interstitials = 0;
};

}  // namespace corvanta
