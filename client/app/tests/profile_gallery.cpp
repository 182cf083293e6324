// The profile screens for the gallery: own and other players', photo upload and avatars.
#include "client/app/tests/profile_scene.hpp"
#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/social/profile/gallery_picker.hpp"
#include "client/testing/pictures/screenshots.hpp"

namespace corvanta {
namespace {

// Builds on the profile scene with generated art in place of its plain pictures. The art has to be
// there before a test calls BuildProfile, which adds 4 x 4 pictures when it finds no "Avatar/0".
class ProfileGallery : public DrawnProfile {
  protected:
    void SetUp() override {
        ASSERT_TRUE(graphics.ok());
        art::AddGeneratedArt(graphics.pictures(), art::GenerateArt());
    }
    // The short step lets the last tap or text change reach the scene before it is drawn. A failed
    // ASSERT here ends this helper alone; the test goes on to its next shot.
    void Shoot(const std::string& name) {
        Step(0.05);
        ASSERT_TRUE(testing::Shoot(graphics, "profile-" + name));
    }
    // Needs an open profile, and steps past the closing so that the next one opens on its own.
    void Close() {
        ProfileUI::Inst()->OpenProfileScreen(false);
        Step(0.6);
    }
};

TEST_F(ProfileGallery, OwnProfileAsGuestAndAsSocialAccount) {
    BuildProfile({{"pp", "4"}, {"avatars", {4, 9}}, {"chips", 48250}});
    OpenOwnProfile({{"un", "Guest 42"}, {"thp", 86}, {"hpw", 31}, {"lvc", 3}});
    Shoot("own-guest");
    ASSERT_TRUE(TapProfile("ui/panel/name/editname"));
    Shoot("own-guest-editing");
    Close();
    // The longest names the server takes (20 characters), the widest letters among them.
    OpenOwnProfile({{"un", "Venkataraghavan Iyer"}, {"thp", 123456}, {"hpw", 98765}});
    Shoot("own-guest-long-name");
    ASSERT_TRUE(TapProfile("ui/panel/name/editname"));
    ProfileUI::Inst()->view().nameField->SetText("WWWWWWWWWWMMMMMMMMMM");
    Shoot("own-guest-editing-long-name");
    Close();
    OpenOwnProfile({{"un", "WWWWWWWWWWMMMMMMMMMM"}});
    Shoot("own-guest-widest-name");
    Close();
    // Set before the profile opens: a guest may edit the name and picture, a social account may
    // not.
    state().game_session = GameSession::facebook;
    OpenOwnProfile({{"un", "Aarav Sharma"}, {"thp", 86}, {"hpw", 31}, {"lvc", 3}});
    Shoot("own-social");
}

TEST_F(ProfileGallery, AnotherPlayerFriendOrNotWithALongName) {
    BuildProfile({{"addFriendsByAd", true}});
    state().myProfile.addFriendsByAd = true;
    OpenProfile({{"un", "Venkataraghavan Iyer"}, {"pp", "9"}});
    Shoot("other-not-friend-long-name");
    Close();
    // 200 of 200 points fills the level bar.
    OpenProfile({{"un", "Meera"}, {"buddy", true}, {"pp", "2"}, {"ulp", 200}, {"tlp", 200}});
    Shoot("other-friend");
}

TEST_F(ProfileGallery, UploadOptionsAvatarStoreAndGallery) {
    BuildProfile({{"pp", "7"}, {"avatars", {2, 7}}, {"chips", 3000}});
    ProfileUI& profile = OpenOwnProfile();
    ASSERT_TRUE(TapProfile("ui/panel/updatepicture"));
    Step(0.7);
    Shoot("upload-locked");
    // Unlocking goes straight through the state here; the profile is then closed and opened afresh
    // so that its options are set up unlocked.
    state().isProfilLock = false;
    profile.OpenUploadProfile(false);
    Step(0.7);
    Close();
    ProfileUI& again = OpenOwnProfile();
    again.OpenUploadProfile(true);
    Step(0.7);
    Shoot("upload-unlocked");
    // No file dialog is set, so the gallery falls back to its path field.
    again.OnProfileOptionBtnClick("gallery");
    Step(0.2);
    Shoot("gallery");
    again.node().FindChild("GalleryPicker")->GetComponent<GalleryPicker>()->Cancel();
    Step(0.1);
    again.OnProfileOptionBtnClick("avatar");
    Step(0.5);
    Shoot("avatar-store");
}

}  // namespace
}  // namespace corvanta
