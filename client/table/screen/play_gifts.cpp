// Gifts at the table: opening the gift screen from a seat and flying the server's gifts.
#include "client/look/art/names.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {
namespace {

// Hands a request for the gift screen to the social_.openGift callback, and shows an announced
// gift as a picture flying from the sender's seat to the target's. SendGift finds the seats and
// the picture, FlyGift runs once per target, and OnGiftAnimCompleted turns the target's own gift
// image back on at landing.
constexpr float kFlightSize = 56;  // "GiftImageRend": the picture in flight

}  // namespace

void PlayUI::OpenGiftScreen(std::int32_t toSi) {
    if (social_.openGift) {
        const HUDPlayer* local = LocalSeat();
        social_.openGift(node(), local ? local->player_.si : 0, toSi);
    } else {
        NotBuiltYet("The gift screen");
    }
}

void PlayUI::SendGift(const msg::Gift& gift) {
    HUDPlayer* sender = FindSeat(gift.from);
    if (!sender) return;
    // A gift the catalogue does not hold, or one without a picture, has nothing to show.
    const auto& catalogue = gs().state().GiftVoList;
    if (gift.gift < 0 || static_cast<std::size_t>(gift.gift) >= catalogue.size() ||
        gift.gift >= art::kGiftCount) {
        return;
    }
    const engine::gfx::SpriteRef picture = context_.pictures.Find(art::GiftPictureName(gift.gift));
    // Any type other than "one" flies to every entry of Players(), and gift.to is then ignored.
    if (gift.type != "one") {
        for (HUDPlayer* target : Players()) FlyGift(*sender, *target, picture);
    } else if (HUDPlayer* target = FindSeat(gift.to)) {
        FlyGift(*sender, *target, picture);
    }
}

void PlayUI::FlyGift(HUDPlayer& sender, HUDPlayer& target, const engine::gfx::SpriteRef& picture) {
    engine::Node* giftImage = target.parts().GiftImage.get();
    if (!giftImage) return;
    if (auto* icon = target.parts().giftIcon.get()) icon->SetSprite(picture);
    // Hidden during the flight, with its icon already changed, so the seat does not show the gift
    // before the copy arrives.
    giftImage->SetActive(false);
    engine::Node& copy = target.node().AddChild("GiftImageRend");
    copy.SetSize({kFlightSize, kFlightSize});
    auto& image = copy.AddComponent<engine::gfx::Image>(picture);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    copy.SetPosition(sender.node().position());
    // The seat can be gone when the move ends, so the callback holds a handle and does nothing if
    // it no longer resolves.
    engine::Handle<HUDPlayer> seat(target);
    engine::Tween::Move(copy, giftImage->position(), 0.4).OnComplete([this, seat] {
        if (HUDPlayer* landed = seat.get()) OnGiftAnimCompleted(*landed);
    });
    // The extra 0.1 s after the 0.4 s move lets the landing callback run before the copy goes.
    engine::Destroy(copy, 0.5);
}

void PlayUI::OnGiftAnimCompleted(HUDPlayer& target) {
    if (engine::Node* giftImage = target.parts().GiftImage.get()) giftImage->SetActive(true);
}

}  // namespace corvanta
