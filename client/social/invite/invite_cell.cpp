/*
 * Fills one friend row of the invite screen and sends the table invitation when its button is
 * tapped. MakeInviteCell builds the widgets once; Init may then run many times on the same row,
 * because the list recycles rows for other friends. For that reason the fact that a friend was
 * invited is kept by InviteUI, and the button's state is worked out from it on each Init.
 */
#include "client/social/invite/invite_cell.hpp"

#include "client/model/text/format_number.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/invite/invite_ui.hpp"
#include "client/social/rows/row_parts.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

constexpr std::size_t kNameChars = 18;
// Pure green and pure red, at full strength.
constexpr Color kOnline{0, 255, 0, 255};
constexpr Color kOffline{255, 0, 0, 255};

}  // namespace

void InviteCell::Init(const msg::InviteFriend& data) {
    _id = data.id;
    userName_ = data.un;
    pp_ = data.pp;
    parts_.statusFlag->SetColor(data.io == 1 ? kOnline : kOffline);
    parts_.picture->LoadIMG(pp_, false);
    parts_.name->SetText(social_row::FitName(userName_, kNameChars));
    parts_.chips->SetText(FormatNumber(data.chips));
    const auto screen = InviteUI::Inst();
    // Set both ways, not just switched off: a row that showed an invited friend may now show
    // another one, whose button must work again. Without an open screen the button stays enabled.
    parts_.inviteBtn->SetInteractable(!(screen && screen->WasInvited(_id)));
}

void InviteCell::onSendInvite() {
    GS& gs = *GS::Inst();
    gs.PlaySFX(0);
    // The disabled button doubles as the "already invited" mark, so a repeated call stops before
    // sending.
    if (!parts_.inviteBtn->interactable()) return;
    parts_.inviteBtn->SetInteractable(false);
    // Recorded on the screen too, since this row's button state is lost when the row is reused.
    if (auto screen = InviteUI::Inst()) screen->Invited(_id);
    const SessionState& state = gs.state();
    // The table pointer can be null, so its id and boot value are read only behind this check.
    request::TableInvitation invitation;
    if (state.gameTable_) {
        invitation.tableId = state.gameTable_->id_;
        invitation.bootAmount = static_cast<float>(state.gameTable_->bv);
    }
    invitation.invitedUserId = _id;
    invitation.senderUser = state.myProfile.userName;
    invitation.senderCoins = static_cast<float>(state.myProfile.userCoins);
    invitation.senderpp = state.myProfile.profileUrl;
    gs.Send(request::InviteToTable(invitation));
}

InviteCell& MakeInviteCell(engine::Node& parent, const engine::gfx::Pictures& pictures,
                           const PictureServices& services, float width) {
    engine::Node& row = parent.AddChild("InviteCell");
    row.SetSize({width, InviteUI::kRowHeight});
    engine::Node& bg = row.AddChild("BG");
    bg.SetSize({width, InviteUI::kRowHeight - 7});
    bg.AddComponent<engine::gfx::Image>(pictures.Find("Ui/input"), engine::gfx::ImageType::Sliced)
        .SetColor(Color::Rgb(0xffffff, 215));
    // Positions count from the row's edges. For a width of 604, left is -302: the picture is
    // centred at -258 and the button at 302 - 76 = 226.
    const float left = -width / 2;
    InviteCellParts parts;
    parts.picture = &social_row::Face(row, pictures, services, 56, {left + 44, 0, 0});
    parts.statusFlag =
        social_row::Dot(row, pictures, {left + 66, -20, 0}).GetComponent<engine::gfx::Image>();
    parts.name = &social_row::Line(row, "", {260, 30}, {left + 220, 12, 0}, 22, ui::kPanelText,
                                   engine::gfx::HAlign::Left, true);
    engine::gfx::Image& chip = ui::Picture(row, pictures, "Icon/chips", {22, 22});
    chip.SetRaycastTarget(false);
    chip.node().SetLocalPosition({left + 100, -15, 0});
    parts.chips =
        &social_row::Line(row, "", {230, 26}, {left + 235, -15, 0}, 20, Color::Rgb(0x9a6b00));
    parts.inviteBtn = &social_row::SmallButton(row, pictures, "invite", "INVITE", {130, 50},
                                               {width / 2 - 76, 0, 0});
    // The cell takes its own copy of the parts, so they have to be complete by now.
    InviteCell& cell = row.AddComponent<InviteCell>(parts);
    parts.inviteBtn->onClick().AddListener([&cell] { cell.onSendInvite(); });
    return cell;
}

}  // namespace corvanta
