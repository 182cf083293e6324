/*
 * Builds one row of the friends screen and turns taps on it into server requests. MakeFriendsCell
 * creates the buttons for all kinds of row at once, and Init then shows the set that fits the
 * player, with ShowAsRequest switching to accept and decline. Answers, removals, blocks and
 * unblocks destroy the row and have the screen lay out the rest again. A poke, an invitation or a
 * look at the profile leaves the row in place.
 */
#include "client/social/friends/friends_cell.hpp"

#include "client/model/text/format_number.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/friends/friends_ui.hpp"
#include "client/social/rows/row_parts.hpp"
#include "engine/core/engine.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;
using engine::gfx::HAlign;

constexpr std::size_t kNameChars = 24;
constexpr engine::Vec2 kButton{128, 50};

// Does nothing when no alert instance exists, so the callers need no check of their own.
void Notice(const std::string& text) {
    if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, 2);
}

}  // namespace

buddiesDetail buddiesDetail::From(const msg::Buddy& buddy, std::int32_t index) {
    // Filled by position, so the order here must follow the field order of buddiesDetail.
    return {index, buddy.id, buddy.un, buddy.chips, buddy.pp, buddy.s, buddy.io, buddy.ib};
}

// Picks one of three looks: a blocked player gets UNBLOCK, a search result gets ADD FRIEND, and
// the rest get REMOVE, POKE and BLOCK. Blocked wins over invite, so a blocked search result shows
// UNBLOCK alone. isInvite is read here and has to be set before the call.
void FriendsCell::Init(const buddiesDetail& detail) {
    buddieDetail_ = detail;
    parts_.picture->LoadIMG(detail.pp, false);
    parts_.name->SetText(social_row::FitName(detail.userName, kNameChars));
    parts_.chips->SetText(FormatNumber(detail.chips));
    const bool blocked = detail.isBlock;
    const bool other = !blocked && !isInvite;
    parts_.unblockObj->SetActive(blocked);
    parts_.inviteObj->SetActive(!blocked && isInvite);
    parts_.removeObj->SetActive(other);
    parts_.notifyObj->SetActive(other);
    parts_.blockObj->SetActive(other);
    parts_.acceptObj->SetActive(false);
    parts_.declineObj->SetActive(false);
    parts_.onlineDot->SetActive(detail.isOnline == 1);
}

// Must come after Init, which hides accept and decline and may show the others again.
void FriendsCell::ShowAsRequest() {
    parts_.acceptObj->SetActive(true);
    parts_.declineObj->SetActive(true);
    parts_.notifyObj->SetActive(false);
    parts_.removeObj->SetActive(false);
    parts_.blockObj->SetActive(false);
    parts_.unblockObj->SetActive(false);
    parts_.inviteObj->SetActive(false);
}

// Gives the label's text as FitName left it, which can differ from the full name in
// detail().userName.
std::string FriendsCell::name() const {
    return parts_.name->text();
}

// Handles the keys that end a row. The DECLINE button sends the key "reject", and a key outside
// this list returns early, so the row stays.
void FriendsCell::OnUIClick(const std::string& key) {
    if (node().destroyRequested()) return;  // a second tap in the same frame
    GS& gs = *GS::Inst();
    gs.PlaySFX(0);
    const buddiesDetail& d = buddieDetail_;
    if (key == "accept" || key == "reject") {
        gs.Send(request::AnswerFriendRequest(key == "accept", d.s, d._id));
    } else if (key == "remove") {
        gs.Send(request::RemoveFriend(d._id));
        // Keeps the session's friend ids in step with the removal without waiting for a new list.
        std::erase(gs.state().myFriends, d._id);
    } else if (key == "block") {
        gs.Send(request::BlockFriend(d._id));
    } else if (key == "unblock") {
        gs.Send(request::UnblockFriend(d._id));
    } else {
        return;
    }
    // The row is marked for destruction before RowGone, because the screen counts and lays out the
    // rows that are not marked. In the other order this row would keep its place, and the last row
    // going would not bring up the empty message.
    engine::Destroy(node());
    screen_.RowGone();
}

void FriendsCell::PokeMe() {
    Notice("Notification has been sent!");
    GS::Inst()->Send(request::PokeFriend(buddieDetail_._id, buddieDetail_.s));
    // Init does not turn the button back on, so a row can be poked once until the list is built
    // anew.
    parts_.notifyObj->GetComponent<engine::gfx::Button>()->SetInteractable(false);
}

void FriendsCell::onProfileOpen() {
    GS& gs = *GS::Inst();
    const std::string& id = buddieDetail_.playerId();
    // A row without an id and the player's own row open nothing; returning here also keeps the
    // preloader from coming up with no request behind it.
    if (id.empty() || id == gs.state().myProfile.id_) return;
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
    gs.Send(request::ShowProfile(id));
}

void FriendsCell::SendInvitation() {
    const FriendsHooks& hooks = screen_.hooks();
    // The video route needs all three hooks to be set and a video to be ready; otherwise the
    // invitation goes out directly through InvitationSent.
    if (hooks.rewardedVideoReady && hooks.rewardedVideoReady() && hooks.showRewardedVideo &&
        hooks.sendFriendRequest) {
        // The send runs on the dashboard, so it survives the friends screen closing.
        hooks.showRewardedVideo([row = engine::Handle<FriendsCell>(this),
                                 send = hooks.sendFriendRequest, id = buddieDetail_._id] {
            if (FriendsCell* cell = row.get()) cell->parts_.inviteObj->SetActive(false);
            send(id);
        });
        return;
    }
    InvitationSent();
}

// The direct route: reports the event, tells the player, sends the request and hides the button so
// it cannot be sent again from this row.
void FriendsCell::InvitationSent() {
    GS& gs = *GS::Inst();
    gs.CustomeEvents("sendInvitationFromLeaderboard");
    Notice("Friend request has been sent!");
    gs.Send(request::InviteFromLeaderboard(buddieDetail_._id));
    parts_.inviteObj->SetActive(false);
}

FriendsCell& MakeFriendsCell(engine::Node& parent, FriendsUI& screen,
                             const engine::gfx::Pictures& pictures, const PictureServices& services,
                             float width) {
    using social_row::SmallButton;
    engine::Node& row = parent.AddChild("FriendsCell");
    row.SetSize({width, FriendsUI::kRowHeight});
    engine::Node& bg = row.AddChild("BG");
    bg.SetSize({width, FriendsUI::kRowHeight - 8});
    bg.AddComponent<engine::gfx::Image>(pictures.Find("Ui/input"), engine::gfx::ImageType::Sliced)
        .SetColor(Color::Rgb(0xffffff, 215));
    const float left = -width / 2;
    const float right = width / 2;
    FriendsCellParts parts;
    parts.picture = &social_row::Face(row, pictures, services, 60, {left + 48, 0, 0});
    parts.onlineDot = &social_row::Dot(row, pictures, {left + 70, -22, 0});
    parts.name = &social_row::Line(row, "", {360, 32}, {left + 268, 13, 0}, 24, ui::kPanelText,
                                   HAlign::Left, true);
    engine::gfx::Image& chip = ui::Picture(row, pictures, "Icon/chips", {24, 24});
    chip.SetRaycastTarget(false);
    chip.node().SetLocalPosition({left + 102, -16, 0});
    parts.chips =
        &social_row::Line(row, "", {300, 28}, {left + 268, -16, 0}, 20, Color::Rgb(0x9a6b00));
    const float y = 0;
    const float slot = kButton.x + 12;
    // Counts button places from the right edge in steps of 128 + 12 = 140. With a width of 980 the
    // centres are 416, 276 and 136, and the rightmost button ends 10 short of the edge. Buttons
    // given the same place, such as BLOCK, UNBLOCK and DECLINE, rely on Init and ShowAsRequest to
    // show one at a time.
    auto place = [&](int fromRight) { return engine::Vec3{right - 74 - slot * fromRight, y, 0}; };
    parts.removeObj =
        &SmallButton(row, pictures, "remove", "REMOVE", kButton, place(2), ui::ButtonStyle::Red)
             .node();
    parts.notifyObj =
        &SmallButton(row, pictures, "poke", "POKE", kButton, place(1), ui::ButtonStyle::Gold)
             .node();
    parts.blockObj =
        &SmallButton(row, pictures, "block", "BLOCK", kButton, place(0), ui::ButtonStyle::Blue)
             .node();
    parts.unblockObj =
        &SmallButton(row, pictures, "unblock", "UNBLOCK", kButton, place(0), ui::ButtonStyle::Blue)
             .node();
    parts.acceptObj = &SmallButton(row, pictures, "accept", "ACCEPT", kButton, place(1)).node();
    parts.declineObj =
        &SmallButton(row, pictures, "decline", "DECLINE", kButton, place(0), ui::ButtonStyle::Red)
             .node();
    // Wider than the others but ends at the same right edge: 95 - 85 = 10, as with 74 - 64.
    parts.inviteObj =
        &SmallButton(row, pictures, "invite", "ADD FRIEND", {170, kButton.y}, {right - 95, y, 0})
             .node();
    // The cell takes parts by value, so the pointers must all be set by now.
    FriendsCell& cell = row.AddComponent<FriendsCell>(screen, parts);
    auto on = [&cell](engine::Node* button, const std::string& key) {
        button->GetComponent<engine::gfx::Button>()->onClick().AddListener(
            [&cell, key] { cell.OnUIClick(key); });
    };
    on(parts.removeObj, "remove");
    on(parts.blockObj, "block");
    on(parts.unblockObj, "unblock");
    on(parts.acceptObj, "accept");
    on(parts.declineObj, "reject");
    parts.notifyObj->GetComponent<engine::gfx::Button>()->onClick().AddListener(
        [&cell] { cell.PokeMe(); });
    parts.inviteObj->GetComponent<engine::gfx::Button>()->onClick().AddListener(
        [&cell] { cell.SendInvitation(); });
    // The picture and the name open the player's profile.
    engine::Node& profile = row.AddChild("profile");
    profile.SetSize({400, FriendsUI::kRowHeight - 8});
    profile.SetLocalPosition({left + 200, 0, 0});
    // Fully transparent; it covers the left 400 of the row, and at a width of 980 it ends well
    // before the REMOVE button.
    profile.AddComponent<engine::gfx::Image>().SetColor(Color::Rgb(0xffffff, 0));
    profile.AddComponent<engine::gfx::Button>().onClick().AddListener(
        [&cell] { cell.onProfileOpen(); });
    return cell;
}

}  // namespace corvanta
