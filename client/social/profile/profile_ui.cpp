/*
 * Runs the profile popup: it shows a player's figures and lets the own name, avatar or photo be
 * changed. Awake builds the view, and Init, called next, fills it and decides which buttons show.
 * Clicks arrive as keys in onUIClick and OnProfileOptionBtnClick. A new picture reference is first
 * stored in the session's myProfile, then shown by ShowOwnPicture and sent with
 * request::ChangeAvatar. Once closing_ is set, further clicks are ignored until the node is
 * destroyed.
 */
#include "client/social/profile/profile_ui.hpp"

#include <algorithm>

#include "client/model/text/format_number.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/profile/avatar_catalogue.hpp"
#include "client/social/profile/avatar_ui.hpp"
#include "client/social/profile/gallery_picker.hpp"
#include "client/social/profile/photo/photo_upload.hpp"
#include "client/social/profile/photo/profile_photo.hpp"
#include "client/social/profile/profile_texts.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/input_field.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

// This helper and the two below look their overlay up on each call; when there is none, the call
// has no effect.
void Notice(const std::string& text, double seconds) {
    if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, seconds);
}

void ShowPreloader(double limit, double spinnerAfter) {
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(limit, spinnerAfter);
}

void HidePreloader() {
    if (auto preloader = Preloader::Inst()) preloader->DisablePreloader();
}

}  // namespace

// uploads_ is made from services_, so services_ must stay declared before it in the class: members
// are initialised in declaration order, not in the order of this list.
ProfileUI::ProfileUI(const engine::gfx::Pictures& pictures, PictureServices services,
                     ProfileHooks hooks)
    : pictures_(pictures),
      services_(std::move(services)),
      hooks_(std::move(hooks)),
      uploads_(services_.http),
      guids_(std::random_device{}()) {}

// Needs a live session. Code that may run after the session has ended, such as the video callback,
// tests GS::Inst() itself.
GS& ProfileUI::gs() const {
    return *GS::Inst();
}

bool ProfileUI::AtTable() const {
    return gs().state().currentState == UIState::Play;
}

void ProfileUI::Awake() {
    view_ = BuildProfileView(*this);
}

// Covers a screen destroyed without OpenProfileScreen(false). After a normal close at a table the
// hook gets true a second time, so it must accept a repeat.
void ProfileUI::OnDestroy() {
    if (AtTable() && hooks_.tableBanner) hooks_.tableBanner(true);
}

// The active flag of the name field is the edit state itself; ShowEditing is what switches it.
bool ProfileUI::editing() const {
    return view_.nameField && view_.nameField->node().activeSelf();
}

void ProfileUI::Init(const msg::Profile& data) {
    node().SetLocalScale({1, 1, 1});
    engine::Tween::MoveLocal(*view_.popup, {0, 0, 0}, 0.4);
    view_.ui->GetComponent<engine::gfx::CanvasGroup>()->SetAlpha(0);
    engine::Tween::Fade(*view_.ui, 1, 0.3);

    SessionState& state = gs().state();
    details_.id_ = data.id;
    details_.userName = data.un;
    details_.userCoins = data.chips;
    details_.total_hands_played = data.thp;
    details_.total_hands_won = data.hpw;
    details_.profileUrl = data.pp;
    details_.isBuddy = data.buddy;

    view_.rummyOutTxt->SetText(FormatNumber(data.rummyOut));
    view_.goingOutTxt->SetText(FormatNumber(data.goingOut));
    // A level that needs no points reads as a full bar rather than a division by zero.
    const std::int32_t target = std::max(data.tlp, 1);
    // Points are held between 0 and the target: 150 of 100 shows as 100/100 with a full bar.
    const std::int32_t points = std::clamp(data.ulp, 0, target);
    view_.levelFill->SetFillAmount(static_cast<float>(points) / static_cast<float>(target));
    view_.levelBarTxt->SetText(std::to_string(points) + "/" + std::to_string(target));
    view_.levelTxt->SetText("Level " + std::to_string(data.lvc));

    isOwn_ = data.id == state.myProfile.id_;
    // Hiding these buttons is what limits editing to a guest's own profile away from a table, so a
    // new edit control must be switched here as well.
    const bool editable = isOwn_ && !AtTable() && state.game_session == GameSession::guest;
    view_.btnSave->SetActive(editable);
    view_.btnEditProfile->SetActive(editable);
    view_.AvatarBtn->SetActive(editable);

    view_.btnAdd->SetActive(!isOwn_ && !data.buddy);
    view_.btnRemove->SetActive(!isOwn_ && data.buddy);
    // Reads the state btnAdd was given just above, so it has to come after that line.
    view_.btnAddbyAds->SetActive(view_.btnAdd->activeSelf() && state.myProfile.addFriendsByAd);
    if (isOwn_) {
        // Stored before refreshDashboard is called below, because the dashboard shows its chips
        // from the session's profile.
        state.myProfile.userCoins = data.chips;
        const engine::gfx::SpriteRef shown =
            hooks_.dashboardPicture ? hooks_.dashboardPicture() : nullptr;
        if (shown) {
            view_.picture->SetSprite(shown);
        } else {
            view_.pictureLoader->LoadIMG(state.myProfile.profileUrl, false);
        }
        if (hooks_.refreshDashboard) hooks_.refreshDashboard();
        // A reference that is no avatar number counts as 0, so the next arrow starts looking at
        // avatar 1.
        picCount_ = AvatarNumber(state.myProfile.profileUrl).value_or(0);
    } else {
        view_.pictureLoader->LoadIMG(data.pp, false);
    }

    view_.usernameTxt->SetText(data.un);
    view_.gamePlayed->SetText(FormatNumber(data.thp));
    view_.gameWon->SetText(FormatNumber(data.hpw));
    view_.friendsCountTxt->SetText(FormatNumber(data.friendsCount));
    view_.chipsText->SetText(FormatNumber(data.chips));
    ShowEditing(false);
    ShowUploadButtons();
    if (AtTable() && hooks_.tableBanner) hooks_.tableBanner(false);
}

void ProfileUI::ShowUploadButtons() {
    // Button 0 takes the place of the other two while the lock holds. The "watchad" callback
    // clears the lock and calls this again.
    const bool locked = gs().state().isProfilLock;
    view_.uploadBtns[0]->SetActive(locked);
    view_.uploadBtns[1]->SetActive(!locked);
    view_.uploadBtns[2]->SetActive(!locked);
}

void ProfileUI::ShowEditing(bool editing) {
    view_.nameField->node().SetActive(editing);
    view_.usernameTxt->node().SetActive(!editing);
    view_.editBtnImage->SetSprite(pictures_.Find(editing ? "Icon/check" : "Icon/edit"));
}

void ProfileUI::onUIClick(const std::string& key) {
    if (closing_) return;
    GS& session = gs();
    session.PlaySFX(0);
    if (key == "add") {
        // Hooks are tested before they are called. If any part is missing, the click falls through
        // to the plain friend request, which also closes the profile.
        const bool byVideo = view_.btnAddbyAds->activeSelf() && hooks_.rewardedVideoReady &&
                             hooks_.rewardedVideoReady() && hooks_.showRewardedVideo;
        if (byVideo) {
            // The profile may be gone when the video completes; the handle then gives null and no
            // request is sent.
            hooks_.showRewardedVideo([handle = engine::Handle<ProfileUI>(this)] {
                ProfileUI* profile = handle.get();
                if (!profile) return;
                profile->view_.btnAdd->SetActive(false);
                profile->view_.btnAddbyAds->SetActive(false);
                if (profile->hooks_.sendFriendRequest)
                    profile->hooks_.sendFriendRequest(profile->details_.id_);
            });
            return;
        }
        session.Send(request::AddFriend(details_.id_));
        OpenProfileScreen(false);
    } else if (key == "remove") {
        session.Send(request::RemoveFriend(details_.id_));
        OpenProfileScreen(false);
    } else if (key == "pre" || key == "next") {
        StepAvatar(key == "pre" ? -1 : 1);
    } else if (key == "editname") {
        const std::string& field = view_.nameField->text();
        // With "Ann" shown, an unchanged field just ends the edit, and "Anna" is sent while the
        // field stays open until SaveName. An empty field, or a click while not editing, fills in
        // "Ann" and starts the edit.
        if (editing() && field == view_.usernameTxt->text()) {
            ShowEditing(false);
        } else if (editing() && !field.empty()) {
            session.Send(request::RenamePlayer(field));
        } else {
            view_.nameField->SetText(view_.usernameTxt->text());
            ShowEditing(true);
            if (hooks_.focus) hooks_.focus(*view_.nameField);
        }
    } else if (key == "updatepicture") {
        OpenUploadProfile(true);
    } else if (key == "close") {
        OpenProfileScreen(false);
    }
}

bool ProfileUI::Selectable(std::int32_t avatar) const {
    const SessionState& state = gs().state();
    // The price is indexed without a check of its own, so AvatarOffered must come first and refuse
    // numbers outside the table. A price of 0 needs no purchase.
    return AvatarOffered(state.avatarPrices, avatar) &&
           (state.avatarPrices[static_cast<std::size_t>(avatar)] == 0 ||
            std::ranges::count(state.PurchasedAvatarList, avatar) > 0);
}

// The arrows step over avatars the server would refuse (paid and not owned, or unpriced), so
// the picture shown is always the one the server keeps.
void ProfileUI::StepAvatar(int direction) {
    const auto avatars = static_cast<std::int32_t>(pictures_.Folder("Avatar").size());
    // From avatar 2 going forward, with 3 paid and not owned and 4 free, this stops at 4. There is
    // no wrapping: when no selectable avatar is left in that direction, nothing changes and
    // nothing is sent.
    std::int32_t next = picCount_ + direction;
    while (next >= 0 && next < avatars && !Selectable(next)) next += direction;
    if (next < 0 || next >= avatars) return;
    picCount_ = next;
    // Must be written before ShowOwnPicture, which takes the reference from the session and not
    // from picCount_.
    gs().state().myProfile.profileUrl = std::to_string(picCount_);
    ShowOwnPicture();
    gs().Send(request::ChangeAvatar(std::to_string(picCount_)));
}

void ProfileUI::ShowOwnPicture() {
    const std::string& reference = gs().state().myProfile.profileUrl;
    // The arrows step on from the avatar shown, whether the store or the arrows chose it.
    if (const auto avatar = AvatarNumber(reference)) picCount_ = *avatar;
    if (reference.empty() || reference == "-1")
        view_.picture->SetSprite(pictures_.Find("Profile/default"));
    view_.pictureLoader->LoadIMG(reference, false);
    if (hooks_.refreshDashboard) hooks_.refreshDashboard();
}

// onUIClick only sends the new name; this applies it, reading the field, so call it while the
// field still holds the name that was sent.
void ProfileUI::SaveName() {
    if (!view_.nameField) return;
    const std::string name = view_.nameField->text();
    // Set before the dashboard is refreshed, since that shows the name from the session's profile.
    gs().state().myProfile.userName = name;
    ShowEditing(false);
    if (hooks_.refreshDashboard) hooks_.refreshDashboard();
    view_.usernameTxt->SetText(name);
}

void ProfileUI::OpenProfileScreen(bool open) {
    if (open) {
        engine::Tween::MoveLocal(*view_.popup, {0, 0, 0}, 0.4);
        engine::Tween::Fade(*view_.ui, 1, 0.3);
        return;
    }
    if (closing_) return;
    // Never reset, so a closing screen cannot be closed twice.
    closing_ = true;
    view_.ui->GetComponent<engine::gfx::CanvasGroup>()->SetInteractable(false);
    engine::Tween::MoveLocal(*view_.popup, {kOffScreenX, 0, 0}, 0.3).SetEase(engine::Ease::InExpo);
    if (AtTable() && hooks_.tableBanner) hooks_.tableBanner(true);
    // The fade lasts longer than the 0.3 slide, so the node goes once both are done.
    engine::Tween::Fade(*view_.ui, 0, 0.4).OnComplete([this] {
        if (!AtTable()) gs().showAd(gs().state().myProfile.adsPanel.profile);
        engine::Destroy(node());
    });
}

void ProfileUI::OpenUploadProfile(bool open) {
    engine::Node& group = *view_.profileSelectionRect;
    engine::Node& popup = *view_.uploadProfilePopup;
    auto* fade = group.GetComponent<engine::gfx::CanvasGroup>();
    // Remembers the latest request, so that the end of an earlier fade can tell whether it still
    // applies.
    uploadOpen_ = open;
    if (open) {
        group.SetLocalScale({1, 1, 1});
        fade->SetInteractable(true);
        popup.SetLocalScale({0.001f, 0.001f, 1});
        engine::Tween::Scale(popup, {1, 1, 1}, 0.6).SetEase(engine::Ease::OutBack);
        fade->SetAlpha(0);
        engine::Tween::Fade(group, 1, 0.3);
        return;
    }
    fade->SetInteractable(false);
    engine::Tween::Scale(popup, {0.001f, 0.001f, 1}, 0.3).SetEase(engine::Ease::InBack);
    // If the options are opened again within the 0.6 of this fade, uploadOpen_ is true once more
    // and the group keeps its full scale.
    engine::Tween::Fade(group, 0, 0.6).OnComplete([this, &group] {
        if (!uploadOpen_) group.SetLocalScale({0, 0, 1});
    });
}

void ProfileUI::OnProfileOptionBtnClick(const std::string& key) {
    if (closing_) return;
    gs().PlaySFX(0);
    if (key == "watchad") {
        if (!hooks_.rewardedVideoReady || !hooks_.rewardedVideoReady() ||
            !hooks_.showRewardedVideo) {
            Notice(profile_text::kNoRewardVideo, 3);
            return;
        }
        // The unlock is written to the session, so it counts even when the profile was closed
        // during the video; only the button update needs the screen.
        hooks_.showRewardedVideo([handle = engine::Handle<ProfileUI>(this)] {
            if (!GS::Inst()) return;
            GS::Inst()->state().isProfilLock = false;
            if (ProfileUI* profile = handle.get()) profile->ShowUploadButtons();
        });
    } else if (key == "camera") {
        // A desktop has no camera: the flow ends as a phone's does when the permission is denied.
        engine::LogInfo("Permission result: Denied");
        Notice(profile_text::kGrantPermission, 2);
    } else if (key == "gallery") {
        engine::LogInfo("Permission result: Granted");
        OpenGalleryPicker(node(), *this, profile_text::kGalleryTitle, profile_text::kGalleryType,
                          [handle = engine::Handle<ProfileUI>(this)](const std::string& path) {
                              // A photo arriving after the profile closed is dropped.
                              if (ProfileUI* profile = handle.get()) profile->PhotoChosen(path);
                          });
    } else if (key == "avatar") {
        OpenAvatarStore(node(), *this);
    } else if (key == "close") {
        OpenUploadProfile(false);
    }
}

void ProfileUI::PhotoChosen(const std::filesystem::path& file) {
    // Closing the picker gives an empty path, which is no error and brings no notice.
    if (file.empty() || closing_) return;
    std::optional<ProfilePhoto> photo = PrepareProfilePhoto(file);
    if (!photo) {
        engine::LogInfo("Couldn't load texture from " + file.string());
        Notice(profile_text::kPhotoUnreadable, 2);
        return;
    }
    // The photo is shown before the server has accepted it; UploadAnswered goes back to the stored
    // reference if the upload fails.
    view_.picture->SetSprite(engine::gfx::MakeSprite("Profile/photo", std::move(photo->square)));
    OpenUploadProfile(false);
    // Raised before the upload starts and taken down first thing in UploadAnswered.
    ShowPreloader(10, 1);
    StartRoutine(UploadAfterFrame(std::move(photo->png)));
}

// png is taken by value so that the coroutine owns the bytes across the wait; a reference could
// outlive the string in PhotoChosen.
engine::Routine ProfileUI::UploadAfterFrame(std::string png) {
    co_await engine::EndOfFrame();
    UploadProfile(services_.serverBase ? services_.serverBase() : "", std::move(png));
}

void ProfileUI::UploadProfile(const std::string& url, std::string bytes) {
    const std::string& uid = gs().state().myProfile.id_;
    // The callback captures this without a handle, so uploads_ must not call back once the screen
    // is gone.
    uploads_.Send(PhotoUploadRequest(url, uid, std::move(bytes), NewGuid(guids_)),
                  [this](const wire::HttpResponse& response) { UploadAnswered(response); });
}

void ProfileUI::UploadAnswered(const wire::HttpResponse& response) {
    HidePreloader();
    // A successful status alone is not enough: an answer without a usable "image" text takes the
    // failure path too.
    const std::optional<std::string> picture =
        response.ok() ? UploadedPicture(response.body) : std::nullopt;
    if (!picture) {
        // Logs the error text when there is one, otherwise the status and the body.
        engine::LogError("Picture upload failed: " +
                         (response.error.empty()
                              ? std::to_string(response.status) + " " + response.body
                              : response.error));
        Notice(profile_text::kUploadError, 1);
        ShowOwnPicture();  // the reference stays; the picture shown goes back to it
        return;
    }
    Notice(profile_text::kUploadDone, 2);
    // As in StepAvatar, the session gets the reference first, then the picture is shown and the
    // server told.
    gs().state().myProfile.profileUrl = *picture;
    ShowOwnPicture();
    // A second, shorter preloader covers the change of avatar; it is not taken down here.
    ShowPreloader(3, 1);
    gs().Send(request::ChangeAvatar(*picture));
}

}  // namespace corvanta
