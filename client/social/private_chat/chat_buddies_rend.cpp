/*
 * Shows one chat partner as a row with picture, name, online dot and a background colour for its
 * state. MakeChatBuddiesRend builds the row and Init fills it from a partner record. A tap is
 * passed to the PrivateChat screen with the row itself as argument; the colour for selection is
 * changed through setSelect, and both it and Init go through SetLook.
 */
#include "client/social/private_chat/chat_buddies_rend.hpp"

#include <array>

#include "client/session/manager/gs.hpp"
#include "client/social/private_chat/private_chat.hpp"
#include "client/social/rows/row_parts.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

// Selected, normal, unread.
constexpr std::array<Color, 3> kLooks = {Color::Rgb(0xffe7a3), Color::Rgb(0xffffff, 215),
                                         Color::Rgb(0xbfe3ff)};
constexpr std::size_t kNameChars = 16;

}  // namespace

void ChatBuddiesRend::Init(const msg::ChatPartner& data) {
    _id = data.id;
    userName_ = data.un;
    pp_ = data.pp;
    parts_.picture->LoadIMG(pp_, false);
    parts_.name->SetText(social_row::FitName(userName_, kNameChars));
    parts_.greenObj->SetActive(data.io == 1);
    parts_.redObj->SetActive(data.io != 1);
    // The read mark is optional: a missing one counts as normal, and just a present 0 gives the
    // unread colour.
    SetLook(data.singleMessageRd && *data.singleMessageRd == 0 ? Look::Unread : Look::Normal);
}

void ChatBuddiesRend::OnClick() {
    GS::Inst()->PlaySFX(0);
    screen_.onSelectCell(*this);
}

// Deselecting leads to the normal look, never back to unread, so a row once selected does not
// regain its unread colour here.
void ChatBuddiesRend::setSelect(bool selected) {
    isSelect_ = selected;
    SetLook(selected ? Look::Selected : Look::Normal);
}

void ChatBuddiesRend::SetLook(Look look) {
    look_ = look;
    // The enum value is the index into kLooks, unchecked, so the order of both must stay the same.
    parts_.Bg->SetColor(kLooks[static_cast<std::size_t>(look)]);
}

ChatBuddiesRend& MakeChatBuddiesRend(engine::Node& parent, PrivateChat& screen,
                                     const engine::gfx::Pictures& pictures,
                                     const PictureServices& services, float width) {
    engine::Node& row = parent.AddChild("ChatBuddiesRend");
    row.SetSize({width, PrivateChat::kPartnerRowHeight});
    engine::Node& bg = row.AddChild("Bg");
    bg.SetSize({width, PrivateChat::kPartnerRowHeight - 6});
    ChatBuddiesParts parts;
    parts.Bg = &bg.AddComponent<engine::gfx::Image>(pictures.Find("Ui/input"),
                                                    engine::gfx::ImageType::Sliced);
    const float left = -width / 2;
    parts.picture = &social_row::Face(row, pictures, services, 54, {left + 42, 0, 0});
    parts.greenObj = &social_row::Dot(row, pictures, {left + 62, -20, 0});
    // Lies exactly over the green dot; Init activates one of the two and hides the other.
    parts.redObj = &social_row::Dot(row, pictures, {left + 62, -20, 0}, Color::Rgb(0xe74c3c));
    // The x given is the label's centre. For a width of 300 the label is 200 wide and centred at
    // -150 + 88 + 100 = 38, so it starts 88 from the left edge and ends 12 before the right one.
    parts.name =
        &social_row::Line(row, "", {width - 100, 30}, {left + 88 + (width - 100) / 2, 0, 0}, 22,
                          ui::kPanelText, engine::gfx::HAlign::Left, true);
    ChatBuddiesRend& cell = row.AddComponent<ChatBuddiesRend>(screen, parts);
    bg.AddComponent<engine::gfx::Button>().onClick().AddListener([&cell] { cell.OnClick(); });
    return cell;
}

}  // namespace corvanta
