/*
 * Builds and fills one row of the conversation. The factory estimates the height from the text and
 * makes two mirrored halves, one for the player and one for the partner; Init then fills both
 * texts and leaves one half active. Pictures already loaded elsewhere are reused before a load is
 * started.
 */
#include "client/social/private_chat/private_chat_rend.hpp"

#include <algorithm>

#include "client/session/manager/gs.hpp"
#include "client/social/private_chat/chat_buddies_rend.hpp"
#include "client/social/rows/row_parts.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

constexpr float kPicture = 48;
constexpr float kBubbleWidth = 470;
constexpr std::size_t kCharsPerLine = 38;  // of the bubble's text at its size, roughly
constexpr float kLineHeight = 25;
constexpr float kMinHeight = 70;

// Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top bits are 10. An
// "é" takes two bytes and counts once, so accented text does not get rows that are too tall.
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Rows are as tall as their text needs.
float HeightFor(const std::string& text) {
    // Division rounded up, with at least one line for empty text. 39 characters give (39 + 37) /
    // 38 = 2 lines and a height of 2 * 25 + 30 = 80; one line would give 55 and is raised to 70.
    const std::size_t lines =
        std::max<std::size_t>(1, (Characters(text) + kCharsPerLine - 1) / kCharsPerLine);
    return std::max(kMinHeight, static_cast<float>(lines) * kLineHeight + 30);
}

// One half of a row: the bubble with its text and the picture beside it.
engine::Node& Half(engine::Node& row, const char* name, const engine::gfx::Pictures& pictures,
                   const PictureServices& services, float width, float height, bool right,
                   engine::gfx::Text*& text, IMGLoader*& picture) {
    engine::Node& half = row.AddChild(name);
    half.SetSize({width, height});
    // The sign mirrors the layout. In a row 740 wide the right picture sits at 370 - 24 - 8 = 338
    // and the bubble at 338 - (24 + 12 + 235) = 67, which leaves 12 between them; the left half
    // uses -338 and -67.
    const float side = right ? 1.f : -1.f;
    const float pictureX = side * (width / 2 - kPicture / 2 - 8);
    picture = &social_row::Face(half, pictures, services, kPicture,
                                {pictureX, height / 2 - kPicture / 2 - 6, 0});
    engine::Node& bubble = half.AddChild("Bubble");
    bubble.SetSize({kBubbleWidth, height - 10});
    bubble.SetLocalPosition({pictureX - side * (kPicture / 2 + 12 + kBubbleWidth / 2), 0, 0});
    auto& face = bubble.AddComponent<engine::gfx::Image>(pictures.Find("Ui/input"),
                                                         engine::gfx::ImageType::Sliced);
    face.SetColor(right ? Color::Rgb(0xd9f7c6) : Color::Rgb(0xffffff));
    face.SetRaycastTarget(false);
    text = &ui::Label(bubble, "", {kBubbleWidth - 24, height - 20}, 20, ui::kPanelText,
                      right ? engine::gfx::HAlign::Right : engine::gfx::HAlign::Left);
    text->SetRaycastTarget(false);
    return half;
}

}  // namespace

// Expects the same text that the factory measured, because the height is not worked out again
// here.
void PrivateChatRend::Init(const msg::ChatMessage& data, const ChatBuddiesRend* selectedBuddies,
                           const engine::gfx::SpriteRef& ownPicture) {
    GS& gs = *GS::Inst();
    _id = data.id;
    text_ = data.m;
    parts_.msgText->SetText(data.m);
    parts_.oppoMsgText->SetText(data.m);
    const bool own = data.s == gs.state().myProfile.id_;
    parts_.myObj->SetActive(own);
    parts_.oppoObj->SetActive(!own);
    if (own) {
        if (ownPicture) {
            parts_.profile->LoadedImage(ownPicture);
        } else {
            parts_.profile->LoadIMG(gs.state().myProfile.profileUrl, false);
        }
    } else if (selectedBuddies) {
        // The partner's list row may still be loading its picture, so both the flag and the sprite
        // are checked before sharing it. Without a selected row the picture stays as it was built.
        if (selectedBuddies->picture().isLoaded() && selectedBuddies->picture().loadedPic()) {
            parts_.oppoProfile->LoadedImage(selectedBuddies->picture().loadedPic());
        } else {
            parts_.oppoProfile->LoadIMG(selectedBuddies->pp(), false);
        }
    }
}

// Reads back which half Init left active, so it has meaning only after Init.
bool PrivateChatRend::mine() const {
    return parts_.myObj->activeSelf();
}

float PrivateChatRend::height() const {
    return node().size().y;
}

PrivateChatRend& MakePrivateChatRend(engine::Node& parent, const engine::gfx::Pictures& pictures,
                                     const PictureServices& services, float width,
                                     const std::string& text) {
    const float height = HeightFor(text);
    engine::Node& row = parent.AddChild("PrivateChatRend");
    row.SetSize({width, height});
    PrivateChatParts parts;
    parts.myObj =
        &Half(row, "myObj", pictures, services, width, height, true, parts.msgText, parts.profile);
    parts.oppoObj = &Half(row, "oppoObj", pictures, services, width, height, false,
                          parts.oppoMsgText, parts.oppoProfile);
    return row.AddComponent<PrivateChatRend>(parts);
}

}  // namespace corvanta
