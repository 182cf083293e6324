/*
 * Runs a conveyor of avatar pictures that glide to the right at one speed and start again on the
 * left. Awake builds the nodes and then records where they stand, and FixedUpdate steers by those
 * recorded places, so their order decides which is the entrance and which the exit. The invite
 * button takes no part in the motion.
 */
#include "client/lobby/popups/searching_player.hpp"

#include <cmath>

#include "client/lobby/look/lobby_look.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {

using lobby_look::Place;

namespace {

// Starting places of the avatars: the first enters on the left, the third leaves on the right,
// the others stand evenly in between.
constexpr float kStarts[] = {-280, -140, 280, 0, 140};
constexpr float kAvatarSize = 110;

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void SearchingPlayer::Awake() {
    Build();
    // The places are read back after Build, so pos_ and searchImgs_ share their indexes: pos_[0]
    // is the entrance and pos_[2] the exit.
    for (engine::gfx::Image* image : searchImgs_) pos_.push_back(image->node().localPosition());
}

void SearchingPlayer::Build() {
    const engine::gfx::Pictures& pictures = host_.pictures();
    engine::Node& root = node();
    root.SetSize({600, 300});
    lobby_look::Box(root, pictures, "panel", engine::gfx::Color::Rgb(0x0b1f3a, 215), {600, 300});
    searchTxt_ = &lobby_look::Heading(root, "Searching", {400, 50}, 30, ui::kLightText);
    searchTxt_->node().SetName("searchTxt");
    Place(searchTxt_->node(), 0, 105);

    engine::Node& strip = root.AddChild("strip");
    strip.SetSize({430, kAvatarSize + 10});
    Place(strip, 0, 10);
    // The mask hides the jump back: an avatar centred at 280 reaches in to 280 - 55 = 225, beyond
    // the strip's half-width of 215.
    strip.AddComponent<engine::gfx::RectMask>();
    const std::vector<engine::gfx::SpriteRef> avatars = host_.AvatarList();
    for (std::size_t i = 0; i < std::size(kStarts); ++i) {
        engine::Node& slot = strip.AddChild("avatar-" + std::to_string(i));
        slot.SetSize({kAvatarSize, kAvatarSize});
        Place(slot, kStarts[i], 0);
        auto& image = slot.AddComponent<engine::gfx::Image>(
            avatars.empty() ? pictures.Find("Profile/default") : avatars[i % avatars.size()]);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        searchImgs_.push_back(&image);
    }

    engine::gfx::Button& invite =
        ui::TextButton(root, pictures, "INVITE FRIENDS", {280, 64}, ui::ButtonStyle::Gold);
    invite.node().SetName("invite");
    Place(invite.node(), 0, -100);
    invite.onClick().AddListener([this] { onInviteClick(); });
}

void SearchingPlayer::FixedUpdate() {
    // The run from -280 to 280 is 560 units, so a lap takes about 2 s; a fixed step of 0.02 s
    // would move an image 5.6 units.
    const float step = kSpeed * static_cast<float>(time().fixedDeltaTime);
    const std::vector<engine::gfx::SpriteRef> avatars = host_.AvatarList();
    for (std::size_t i = 0; i < searchImgs_.size(); ++i) {
        engine::Node& image = searchImgs_[i]->node();
        const engine::Vec3 end = pos_[2];
        // An image at the exit re-enters before it steps, so it moves in line with the rest.
        if (Distance(image.localPosition(), end) < 0.001f) {
            image.SetLocalPosition(pos_[0]);
            if (!avatars.empty()) {
                searchImgs_[i]->SetSprite(avatars[static_cast<std::size_t>(
                    host_.Draw(static_cast<std::int32_t>(avatars.size())))]);
            }
            // Only the third image changes the caption, so the dots advance once a lap: plus_ 0,
            // 1, 2 gives one, two, three dots, then one again.
            if (i == 2) {
                searchTxt_->SetText("Searching" +
                                    std::string(static_cast<std::size_t>(plus_) + 1, '.'));
                plus_ = (plus_ + 1) % 3;
            }
        }
        const engine::Vec3 at = image.localPosition();
        const float left = Distance(at, end);
        // With a step or less to go the image lands exactly on the exit, where the distance test
        // above catches it on the next update.
        const float t = left <= step ? 1.f : step / left;
        image.SetLocalPosition(
            {at.x + (end.x - at.x) * t, at.y + (end.y - at.y) * t, at.z + (end.z - at.z) * t});
    }
}

void SearchingPlayer::onInviteClick() {
    host_.PlaySFX(0);
    host_.Send(request::InviteFriendsList());
}

}  // namespace corvanta
