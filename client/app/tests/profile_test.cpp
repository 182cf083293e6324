// The profile, its name editing, avatar arrows, upload options and avatar store, driven
// through the server's messages and taps on the drawn scene.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/app/tests/profile_scene.hpp"
#include "client/overlays/preloader.hpp"
#include "client/social/profile/gallery_picker.hpp"
#include "engine/gfx/render/png.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

class ProfileTest : public DrawnProfile {};

TEST_F(ProfileTest, AnotherPlayersProfileShowsTheFieldsAndTheFriendButtonThatFits) {
    BuildProfile();
    // A friend gets the remove button alone, even with adding by video on; anyone else gets add,
    // and the video button as well when that is on.
    const struct {
        bool buddy;
        bool addByAd;
        bool add, addVideo, remove;
    } cases[] = {{false, false, true, false, false},
                 {false, true, true, true, false},
                 {true, true, false, false, true}};
    for (const auto& c : cases) {
        state().myProfile.addFriendsByAd = c.addByAd;
        ProfileUI& profile = OpenProfile({{"buddy", c.buddy}});
        const ProfileView& v = profile.view();
        EXPECT_EQ(v.usernameTxt->text(), "Meera Iyer");
        EXPECT_EQ(v.levelTxt->text(), "Level 8");
        EXPECT_EQ(v.levelBarTxt->text(), "75/200");
        // 75 of 200 points: 75 / 200 = 0.375.
        EXPECT_FLOAT_EQ(v.levelFill->fillAmount(), 0.375f);
        EXPECT_EQ(v.gamePlayed->text(), "1,500");
        EXPECT_EQ(v.goingOutTxt->text(), "1.25M");
        EXPECT_EQ(v.chipsText->text(), "25,000");
        EXPECT_EQ(Shown(v.btnAdd), c.add) << c.buddy << c.addByAd;
        EXPECT_EQ(Shown(v.btnAddbyAds), c.addVideo) << c.buddy << c.addByAd;
        EXPECT_EQ(Shown(v.btnRemove), c.remove) << c.buddy << c.addByAd;
        EXPECT_FALSE(Shown(v.btnSave));
        EXPECT_FALSE(Shown(v.btnEditProfile));
        EXPECT_FALSE(Shown(v.AvatarBtn));
        EXPECT_EQ(state().myProfile.userCoins, 1200);  // another's chips are not ours
        // Closed and stepped past, so the next round's answer opens a fresh screen.
        profile.OpenProfileScreen(false);
        Step(0.5);
    }
}

TEST_F(ProfileTest, AddAndRemoveSendTheirRequestAndClose) {
    BuildProfile();
    OpenProfile();
    ASSERT_TRUE(TapProfile("ui/panel/add"));
    ASSERT_EQ(Requests("AB").size(), 1u);
    EXPECT_EQ(Requests("AB")[0]["data"]["BuId"], "u2");
    // The request goes out within the tap; the screen needs the half second to go.
    Step(0.5);
    EXPECT_FALSE(ProfileUI::Inst());

    OpenProfile({{"buddy", true}});
    ASSERT_TRUE(TapProfile("ui/panel/remove"));
    ASSERT_EQ(Requests("RB").size(), 1u);
    Step(0.5);
    EXPECT_FALSE(ProfileUI::Inst());
}

TEST_F(ProfileTest, AddByVideoHidesTheButtonsAndTheDashboardSendsTheRequestOnceConnected) {
    BuildProfile();
    // With adding by video on and a video ready, the same add button plays the video and sends no
    // AB; the request comes later under another name.
    state().myProfile.addFriendsByAd = true;
    videoReady = true;
    ProfileUI& profile = OpenProfile();
    ASSERT_TRUE(TapProfile("ui/panel/add"));
    EXPECT_EQ(videosShown, 1);
    EXPECT_FALSE(Shown(profile.view().btnAdd));
    EXPECT_TRUE(Requests("AB").empty());
    profile.OpenProfileScreen(false);  // the dashboard's routine outlives the profile
    Step(1);
    ASSERT_EQ(Requests("InviteFromLeaderboard").size(), 1u);
    EXPECT_EQ(Requests("InviteFromLeaderboard")[0]["data"]["uid"], "u2");
}

TEST_F(ProfileTest, OnlyAGuestAwayFromATableMayEditTheOwnProfile) {
    // The account kind and the table are separate bars: a guest is refused at a table, and a
    // social account is refused even on the dashboard.
    const struct {
        const char* kind;
        GameSession session;
        bool atTable;
        bool editable;
    } cases[] = {{"guest", GameSession::guest, false, true},
                 {"facebook", GameSession::facebook, false, false},
                 {"google", GameSession::google, false, false},
                 {"guest", GameSession::guest, true, false}};
    BuildProfile();
    for (const auto& c : cases) {
        state().game_session = c.session;
        state().currentState = c.atTable ? UIState::Play : UIState::Dashboard;
        // At a table the table screen opens it; the screens are the same.
        ProfileUI& profile = profiles->OpenProfile(
            dashboard().node(), msg::ParseProfile(ProfileData({{"_id", "u1"}, {"chips", 900}})));
        Step(0.5);
        const ProfileView& v = profile.view();
        EXPECT_EQ(Shown(v.btnSave), c.editable) << c.kind << c.atTable;
        EXPECT_EQ(Shown(v.btnEditProfile), c.editable) << c.kind << c.atTable;
        EXPECT_EQ(Shown(v.AvatarBtn), c.editable) << c.kind << c.atTable;
        EXPECT_FALSE(Shown(v.btnAdd));
        EXPECT_FALSE(Shown(v.btnRemove));
        EXPECT_EQ(state().myProfile.userCoins, 900);  // the own chips follow the profile
        profile.OpenProfileScreen(false);
        Step(0.5);
    }
}

// The edit button goes by the field's text: unchanged closes, empty refills and stays open, a new
// name sends UMP.
TEST_F(ProfileTest, NameEditingOpensClosesUnchangedAndSavesOnlyOnTheAnswer) {
    BuildProfile();
    ProfileUI& profile = OpenOwnProfile();
    const ProfileView& v = profile.view();
    ASSERT_TRUE(TapProfile("ui/panel/name/editname"));  // opens, filled with the name
    EXPECT_TRUE(profile.editing());
    EXPECT_EQ(v.nameField->text(), "Guest 42");
    EXPECT_EQ(v.editBtnImage->sprite(), graphics.pictures().Find("Icon/check"));
    ASSERT_TRUE(TapProfile("ui/panel/name/editname"));  // unchanged: closes, sends nothing
    EXPECT_FALSE(profile.editing());
    EXPECT_TRUE(Requests("UMP").empty());

    ASSERT_TRUE(TapProfile("ui/panel/name/editname"));
    v.nameField->SetText("");  // emptied: the next tap refills instead of sending
    ASSERT_TRUE(TapProfile("ui/panel/name/editname"));
    EXPECT_TRUE(profile.editing());
    EXPECT_EQ(v.nameField->text(), "Guest 42");
    EXPECT_TRUE(Requests("UMP").empty());

    v.nameField->SetText("Kavya Rao");
    ASSERT_TRUE(TapProfile("ui/panel/name/editname"));
    ASSERT_EQ(Requests("UMP").size(), 1u);
    EXPECT_EQ(Requests("UMP")[0]["data"]["un"], "Kavya Rao");
    EXPECT_TRUE(profile.editing());  // nothing changes before the answer
    EXPECT_EQ(state().myProfile.userName, "Guest 42");

    // The answer is what ends the editing, and the new name must reach the profile, the held state
    // and the dashboard together.
    Push({{"en", "UMP"}, {"status", "success"}, {"data", {{"un", "Kavya Rao"}}}});
    EXPECT_FALSE(profile.editing());
    EXPECT_EQ(v.usernameTxt->text(), "Kavya Rao");
    EXPECT_EQ(state().myProfile.userName, "Kavya Rao");
    EXPECT_EQ(dashboard().view().userName->text(), "Kavya Rao");
}

// Avatars 0-3 are free and 4-11 cost chips; the player owns 6. The arrows step over what the
// server would refuse, so what is shown and sent is always what the server keeps.
TEST_F(ProfileTest, AvatarArrowsSkipPaidAvatarsNotOwned) {
    // Starts on 2, with 6 the one paid avatar owned. Next goes to 3, then past 4 and 5 to 6; from
    // 6 nothing further is free or owned, so it stays. Back goes from 6 to 3 and on down to 0,
    // where it stays.
    BuildProfile({{"avatars", {6}}, {"pp", "2"}});
    ProfileUI& profile = OpenOwnProfile();
    EXPECT_EQ(profile.picCount(), 2);
    const struct {
        const char* key;
        std::int32_t shown;
    } steps[] = {{"next", 3}, {"next", 6}, {"next", 6}, {"pre", 3},
                 {"pre", 2},  {"pre", 1},  {"pre", 0},  {"pre", 0}};
    std::size_t sent = 0;
    for (const auto& s : steps) {
        const std::int32_t before = profile.picCount();
        ASSERT_TRUE(TapProfile(std::string("ui/panel/AvatarBtn/") + s.key));
        EXPECT_EQ(profile.picCount(), s.shown) << s.key << " from " << before;
        EXPECT_EQ(state().myProfile.profileUrl, std::to_string(s.shown));
        // A tap that moves sends one UA with the new id and changes the state and the picture at
        // once, without waiting for an answer.
        if (s.shown != before) {
            ++sent;
            ASSERT_EQ(Requests("UA").size(), sent);
            EXPECT_EQ(Requests("UA").back()["data"]["AvatarImage"], std::to_string(s.shown));
            EXPECT_EQ(profile.view().picture->sprite(),
                      graphics.pictures().Find("Avatar/" + std::to_string(s.shown)));
        }
    }
    EXPECT_EQ(Requests("UA").size(), sent);  // an arrow at the end sends nothing
}

TEST_F(ProfileTest, TheUploadOptionsUnlockThePhotoSourcesForTheRestOfTheRun) {
    BuildProfile();
    ProfileUI& profile = OpenOwnProfile();
    ASSERT_TRUE(TapProfile("ui/panel/updatepicture"));
    Step(0.7);
    // uploadBtns[0] is the video option, shown while the photo sources in [1] and [2] are locked.
    const ProfileView& v = profile.view();
    EXPECT_TRUE(Shown(v.uploadBtns[0]));
    EXPECT_FALSE(Shown(v.uploadBtns[1]));
    ASSERT_TRUE(TapProfile("profileSelectionRect/uploadProfilePopup/watchad"));
    EXPECT_EQ(notice(), "We are preparing reward video ads for you, Please try again later!");
    EXPECT_TRUE(state().isProfilLock);

    // The hook reads videoReady on each call, and the video completes inside the tap, so the lock
    // is off as soon as TapProfile returns.
    videoReady = true;
    ASSERT_TRUE(TapProfile("profileSelectionRect/uploadProfilePopup/watchad"));
    EXPECT_FALSE(state().isProfilLock);
    EXPECT_FALSE(Shown(v.uploadBtns[0]));
    EXPECT_TRUE(Shown(v.uploadBtns[1]));
    EXPECT_TRUE(Shown(v.uploadBtns[2]));

    ASSERT_TRUE(TapProfile("profileSelectionRect/uploadProfilePopup/camera"));
    EXPECT_EQ(notice(), "Please grant permission from device setting!");
    ASSERT_TRUE(TapProfile("profileSelectionRect/uploadProfilePopup/close"));
    Step(0.7);
    // The popup closes by shrinking to nothing, so its scale is what tells that it has gone.
    EXPECT_EQ(v.profileSelectionRect->localScale().x, 0);

    // The lock is kept in the state and not on the screen, so a new profile starts out unlocked.
    profile.OpenProfileScreen(false);
    Step(0.5);
    ProfileUI& again = OpenOwnProfile();
    EXPECT_FALSE(Shown(again.view().uploadBtns[0]));
    // activeSelf, because the popup has not been opened on this screen and its buttons may sit
    // under a hidden parent.
    EXPECT_TRUE(again.view().uploadBtns[1]->activeSelf());
    EXPECT_TRUE(again.view().uploadBtns[2]->activeSelf());
}

TEST_F(ProfileTest, ClosingAwayFromATableMayShowAnInterstitialByTheProfileChance) {
    // A chance of 100 leaves nothing to luck, so the count must be exactly one.
    BuildProfile({{"adV", {{"profile", 100}}}, {"ad", true}});
    OpenProfile();
    ASSERT_TRUE(TapProfile("ui/panel/close"));
    Step(0.5);
    EXPECT_FALSE(ProfileUI::Inst());
    EXPECT_EQ(interstitials, 1);
}

// Reaches the avatar store the way a player does, through the profile's upload options, and finds
// its cells by avatar id.
class AvatarStoreTest : public DrawnProfile {
  protected:
    // Logs in with the given avatars, picture and chips. The steps wait for the popup and then the
    // store to open. The checks are EXPECT, since gtest's ASSERT cannot be used in a function that
    // returns a value.
    AvatarUI& OpenStore(Json login) {
        BuildProfile(std::move(login));
        OpenOwnProfile();
        EXPECT_TRUE(TapProfile("ui/panel/updatepicture"));
        Step(0.7);
        EXPECT_TRUE(TapProfile("profileSelectionRect/uploadProfilePopup/avatar"));
        Step(0.5);
        return *AvatarUI::Inst();
    }
    // Matches by id, so a test need not know where the store placed the cell. An id that is absent
    // throws, which gtest reports as a failed test.
    static AvatarRend& Cell(AvatarUI& store, std::int32_t id) {
        for (AvatarRend* cell : store.renderList()) {
            if (cell->avatarVO().id == id) return *cell;
        }
        throw std::out_of_range("no avatar " + std::to_string(id));
    }
};

TEST_F(AvatarStoreTest, OwnedAvatarsComeFirstWithTheirMarksAndPricesOrVideos) {
    AvatarUI& store = OpenStore({{"avatars", {2, 7}}, {"pp", "7"}, {"chips", 3000}});
    std::vector<std::int32_t> order;
    for (AvatarRend* cell : store.shownOrder()) order.push_back(cell->avatarVO().id);
    // Owned (the default, 2 and 7), each later one ahead of the earlier, then the rest.
    EXPECT_EQ(order, (std::vector<std::int32_t>{7, 2, -1, 0, 1, 3, 4, 5, 6, 8, 9, 10, 11}));

    // The cell in use shows its mark and neither buy nor video; an owned one can be selected; a
    // free one not owned asks for a video; a priced one shows the buy button with its coin. The
    // price text is filled even where the coin is hidden, as for 7.
    const struct {
        std::int32_t id;
        bool used, buy, watch, coin;
        const char* price;
    } cells[] = {{7, true, false, false, false, "1,000"},  // in use
                 {2, false, true, false, false, "0"},      // owned: SELECT
                 {-1, false, true, false, false, "0"},     // the default belongs to everyone
                 {0, false, false, true, true, "0"},       // free, not owned: a video
                 {4, false, true, false, true, "500"},     // for sale
                 {11, false, true, false, true, "10,000"}};
    for (const auto& c : cells) {
        AvatarRend& cell = Cell(store, c.id);
        EXPECT_EQ(Shown(&cell.usedEffect()), c.used) << c.id;
        EXPECT_EQ(Shown(&cell.btnUsed()), c.used) << c.id;
        EXPECT_EQ(Shown(&cell.btnBuy()), c.buy) << c.id;
        EXPECT_EQ(Shown(&cell.btnWatchAd()), c.watch) << c.id;
        EXPECT_EQ(cell.coinObj().activeSelf(), c.coin) << c.id;
        EXPECT_EQ(cell.BuyText().node().activeSelf(), !c.coin) << c.id;
        EXPECT_EQ(cell.priceText().text(), c.price) << c.id;
    }
}

TEST_F(AvatarStoreTest, BuyingChargesThroughTheServerAndTakesThePictureAtOnce) {
    AvatarUI& store = OpenStore({{"chips", 3000}});
    ASSERT_TRUE(TapNode(&Cell(store, 11).btnBuy()));  // 10000 > 3000: nothing at all
    EXPECT_TRUE(Requests("buyAvatar").empty());
    EXPECT_EQ(state().myProfile.profileUrl, "-1");

    // Avatar 8 costs 2500, within the 3000 held. No answer is pushed here, so what is checked
    // below happens on the tap alone.
    ASSERT_TRUE(TapNode(&Cell(store, 8).btnBuy()));
    ASSERT_EQ(Requests("buyAvatar").size(), 1u);
    EXPECT_EQ(Requests("buyAvatar")[0]["data"], Json({{"index", 8}, {"chips", 2500}}));
    EXPECT_EQ(state().PurchasedAvatarList, std::vector<std::int32_t>{8});
    EXPECT_EQ(state().myProfile.profileUrl, "8");
    EXPECT_EQ(state().myProfile.userCoins, 3000);  // the server's chip event charges
    EXPECT_TRUE(Shown(&Cell(store, 8).btnUsed()));
    EXPECT_EQ(dashboard().view().profileImg->sprite(), graphics.pictures().Find("Avatar/8"));
    EXPECT_EQ(store.profile().view().picture->sprite(), graphics.pictures().Find("Avatar/8"));

    // Choosing it again after another is owned costs nothing.
    ASSERT_TRUE(TapNode(&Cell(store, -1).btnBuy()));
    // Everyone owns the default, so choosing it goes out as UA and not as a purchase.
    EXPECT_EQ(Requests("UA").back()["data"]["AvatarImage"], "-1");
    ASSERT_TRUE(TapNode(&Cell(store, 8).btnBuy()));
    // An owned paid avatar still goes out as buyAvatar but with a price of 0, and 8 must not be
    // listed twice.
    EXPECT_EQ(Requests("buyAvatar").back()["data"], Json({{"index", 8}, {"chips", 0}}));
    EXPECT_EQ(state().PurchasedAvatarList, std::vector<std::int32_t>{8});

    // The profile's arrows step on from the avatar the store chose: back from 8 past the paid
    // 4 to 7 to the free 3.
    store.profile().onUIClick("pre");
    EXPECT_EQ(state().myProfile.profileUrl, "3");
    EXPECT_EQ(Requests("UA").back()["data"]["AvatarImage"], "3");
}

TEST_F(AvatarStoreTest, AFreeAvatarCostsOneVideoAndIsSentOnceTheSocketIsConnected) {
    AvatarUI& store = OpenStore({});
    ASSERT_TRUE(TapNode(&Cell(store, 3).btnWatchAd()));
    EXPECT_EQ(notice(), "We are preparing reward video ads for you, Please try again later!");
    videoReady = true;
    ASSERT_TRUE(TapNode(&Cell(store, 3).btnWatchAd()));
    EXPECT_EQ(videosShown, 1);
    Step(0.3);
    EXPECT_TRUE(Requests("buyAvatar").empty());  // half a second first
    // 0.3 and 0.4 seconds make 0.7, past the half second the purchase waits after the video.
    Step(0.4);
    ASSERT_EQ(Requests("buyAvatar").size(), 1u);
    EXPECT_EQ(Requests("buyAvatar")[0]["data"], Json({{"index", 3}, {"chips", 0}}));
    EXPECT_EQ(state().myProfile.profileUrl, "3");
    EXPECT_TRUE(Shown(&Cell(store, 3).btnUsed()));
}

TEST_F(AvatarStoreTest, ClosingReturnsToTheProfile) {
    AvatarUI& store = OpenStore({});
    store.OnAvatarBtnClick("close");
    Step(0.5);
    EXPECT_FALSE(AvatarUI::Inst());
    EXPECT_TRUE(ProfileUI::Inst());  // the profile stays
}

// A 64 x 48 PNG file for the gallery stand-in.
std::filesystem::path PhotoFile() {
    // Neither square nor large, so the picture shown later at 512 wide cannot be the file just as
    // it was read.
    engine::gfx::SurfacePtr surface = engine::gfx::MakeSurface(64, 48);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
    const std::vector<std::uint8_t> png = engine::gfx::EncodePng(surface.get());
    const auto file = std::filesystem::path(::testing::TempDir()) / "profile-photo.png";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return file;
}

// Takes a photo through the path field and catches the upload in the fake HTTP, where it waits
// until a test answers it.
class PhotoUploadTest : public DrawnProfile {
  protected:
    // Needs BuildProfile first. The lock is lifted before the profile opens so that the gallery
    // option is there to tap, and with no fileDialog set the picker shows its path field, which
    // takes the file's path.
    ProfileUI& ChoosePhoto(const std::filesystem::path& file) {
        state().isProfilLock = false;
        ProfileUI& profile = OpenOwnProfile();
        EXPECT_TRUE(TapProfile("ui/panel/updatepicture"));
        Step(0.7);
        EXPECT_TRUE(TapProfile("profileSelectionRect/uploadProfilePopup/gallery"));
        Step(0.1);
        auto* picker = profile.node().FindChild("GalleryPicker");
        EXPECT_TRUE(picker);
        picker->GetComponentInChildren<engine::gfx::InputField>()->SetText(file.string());
        EXPECT_TRUE(TapNode(picker->Find("popup/panel/open")));
        return profile;
    }
    // Other requests may be waiting as well, so the upload is picked out by its URL. It is
    // returned as a copy and does not hang on the pending list; with none found, a failure is
    // recorded and the empty request has no formFile for the caller's check.
    wire::HttpRequest UploadSent() {
        for (const auto& pending : http.pending) {
            if (pending.request.url == kUploadUrl) return pending.request;
        }
        ADD_FAILURE() << "no upload";
        return {};
    }
};

TEST_F(PhotoUploadTest, AnUploadedPhotoBecomesThePictureAndIsSentToTheServer) {
    BuildProfile();
    ProfileUI& profile = ChoosePhoto(PhotoFile());
    EXPECT_TRUE(Preloader::Inst()->isPreloaderOn());
    EXPECT_EQ(profile.view().picture->sprite()->Width(), 512);  // the crop shows meanwhile
    const wire::HttpRequest upload = UploadSent();
    ASSERT_TRUE(upload.formFile);
    EXPECT_EQ(upload.formFile->field, "sampleFile");
    // The user id has to be the second form field; this checks its place as well as its value.
    EXPECT_EQ(upload.formFields[1].value, "u1");

    // The server's JSON comes wrapped in a pre tag, and the image path has to be found inside it.
    // That path then becomes the picture, in place of an avatar number.
    ASSERT_TRUE(
        http.Answer(kUploadUrl, testing::FakeHttp::Ok(R"(<pre>{"image":"uploads/p1.png"}</pre>)")));
    Step(0.1);
    EXPECT_EQ(notice(), "Profile update successfully!");
    EXPECT_EQ(state().myProfile.profileUrl, "uploads/p1.png");
    ASSERT_EQ(Requests("UA").size(), 1u);
    EXPECT_EQ(Requests("UA")[0]["data"]["AvatarImage"], "uploads/p1.png");
}

TEST_F(PhotoUploadTest, AFailedUploadKeepsTheHeldPicture) {
    // A refused connection, an error status with a JSON reason and an answer without JSON must all
    // end in the same notice; the server's own reason is not shown.
    const struct {
        wire::HttpResponse answer;
    } cases[] = {{testing::FakeHttp::Refused()},
                 {[] {
                     wire::HttpResponse r;
                     r.status = 413;
                     r.body = R"({"error":"The picture is larger than 2 MB."})";
                     return r;
                 }()},
                 {testing::FakeHttp::Ok("<html>oops</html>")}};
    // Built once for all rounds, so requests add up: a UA sent in one round would still be seen in
    // the next.
    BuildProfile();
    for (const auto& c : cases) {
        ProfileUI& profile = ChoosePhoto(PhotoFile());
        ASSERT_TRUE(http.Answer(kUploadUrl, c.answer));
        Step(0.1);
        EXPECT_EQ(notice(), "Upload error!");
        EXPECT_EQ(state().myProfile.profileUrl, "-1");
        EXPECT_TRUE(Requests("UA").empty());
        EXPECT_FALSE(Preloader::Inst()->isPreloaderOn());
        // The crop was showing during the upload, so the profile has to go back to the picture the
        // dashboard holds.
        EXPECT_EQ(profile.view().picture->sprite(), dashboard().view().profileImg->sprite());
        profile.OpenProfileScreen(false);
        Step(0.5);
    }
}

// With a display the gallery is the desktop's own chooser; one that cannot start leaves the
// path field. The stand-in chooser is a script named like the real one.
TEST_F(PhotoUploadTest, TheDesktopChooserIsTheGalleryWhereOneStarts) {
    const std::filesystem::path script =
        std::filesystem::path(::testing::TempDir()) / "corvanta-profile-chooser" / "zenity";
    std::filesystem::create_directories(script.parent_path());
    // A cancelled chooser gives neither path field nor upload, because a chooser did start. The
    // case that uploads comes last: nothing here answers the request, so it stays pending and
    // would be counted in a later round.
    const struct {
        const char* body;  // empty: no chooser program at all
        bool pathField;
        bool uploaded;
    } cases[] = {{"", true, false},
                 {"exit 1", false, false},  // the player cancelled
                 {"echo '%PHOTO%'", false, true}};
    const std::string photo = PhotoFile().string();
    BuildProfile();
    state().isProfilLock = false;
    for (const auto& c : cases) {
        std::string body = c.body;
        if (const auto at = body.find("%PHOTO%"); at != std::string::npos)
            body.replace(at, 7, photo);
        // Clears away the script of the round before, or of an earlier run, so that the empty body
        // really means that no program is there.
        std::filesystem::remove(script);
        if (!body.empty()) {
            std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
            // Without the execute right the script could not be started, and the case would look
            // like having no chooser.
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        // Set after BuildProfile and again in each round, which works because the hook looks at
        // the member when it is called. When the program cannot start, the null dialog goes back
        // to the gallery and brings up the path field.
        fileDialog = [&](const engine::FileDialogRequest& request) {
            EXPECT_EQ(request.title, "Select Profile");
            auto dialog = engine::FileDialog::Open(request, {script.string()});
            if (dialog) dialog->WaitUntilClosed();  // answered before the next frame polls it
            return dialog;
        };
        ProfileUI& profile = OpenOwnProfile();
        profile.OnProfileOptionBtnClick("gallery");
        Step(0.1);
        const engine::Node* picker = profile.node().FindChild("GalleryPicker");
        EXPECT_EQ(picker != nullptr, c.pathField) << c.body;
        const bool uploaded =
            std::any_of(http.pending.begin(), http.pending.end(),
                        [](const auto& p) { return p.request.url == kUploadUrl; });
        EXPECT_EQ(uploaded, c.uploaded) << c.body;
        profile.OpenProfileScreen(false);
        Step(0.5);
    }
}

TEST_F(PhotoUploadTest, APhotoArrivingAfterTheProfileClosedIsDropped) {
    BuildProfile();
    state().isProfilLock = false;
    ProfileUI& profile = OpenOwnProfile();
    profile.OnProfileOptionBtnClick("gallery");
    auto* picker = profile.node().FindChild("GalleryPicker")->GetComponent<GalleryPicker>();
    picker->field().SetText(PhotoFile().string());
    // The order matters: closing has begun but no step has run, so the picker can still be called,
    // and its photo arrives for a profile on its way out. Stepping first could destroy the picker.
    profile.OpenProfileScreen(false);
    picker->Choose();
    Step(0.5);
    EXPECT_FALSE(ProfileUI::Inst());
    EXPECT_TRUE(http.pending.empty() ||
                std::none_of(http.pending.begin(), http.pending.end(),
                             [](const auto& p) { return p.request.url == kUploadUrl; }));
}

}  // namespace
}  // namespace corvanta
