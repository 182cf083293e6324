/*
 * Draws one cell of the avatar store and handles choosing, buying or earning its avatar. Awake
 * builds all the parts once; setDetails then works out ownership and use from the session state
 * and shows the button that fits. onBuy sends the request, updates the session state at once and
 * has the store refresh. The video path ends in the same onBuy after waiting for the socket.
 */
#include "client/social/profile/avatar_rend.hpp"

#include <algorithm>

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/placement.hpp"
#include "client/model/text/format_number.hpp"
#include "client/net/link/socket_handler.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/profile/avatar_ui.hpp"
#include "client/social/profile/profile_texts.hpp"
#include "client/social/profile/profile_ui.hpp"
#include "engine/gfx/widgets/particles.hpp"

namespace corvanta {

using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;
using ui::Place;

namespace {

Text& CellText(engine::Node& parent, std::string text, engine::Vec2 size, Color color) {
    Text& label = ui::Label(parent, std::move(text), size, 22, color);
    engine::gfx::TextStyle style = label.style();
    style.bold = true;
    style.wrap = false;
    label.SetStyle(style);
    label.node().SetLocalPosition({0, 3, 0});
    return label;
}

}  // namespace

void AvatarRend::Awake() {
    Build();
}

void AvatarRend::Build() {
    const engine::gfx::Pictures& pictures = store_.profile().pictures();
    engine::Node& cell = node();
    cell.SetSize({kWidth, kHeight});
    Image& face =
        cell.AddComponent<Image>(pictures.Find("Ui/panel"), engine::gfx::ImageType::Sliced);
    face.SetColor(Color::Rgb(0xe3ddd0));

    // The glow is 122 across and the picture 108 at the same spot, so a rim of 7 shows around it
    // when the avatar is in use.
    Image& glow = ui::Picture(cell, pictures, "Ui/circle", {122, 122});
    glow.SetColor(ui::kGold);
    glow.SetRaycastTarget(false);
    glow.node().SetName("usedEffect");
    Place(glow.node(), 0, 36);
    usedEffect_ = &glow.node();
    avatar_ = &ui::Picture(cell, pictures, "Profile/default", {108, 108});
    avatar_->SetPreserveAspect(true);
    avatar_->SetRaycastTarget(false);
    avatar_->node().SetName("avatar");
    Place(avatar_->node(), 0, 36);

    // The three buttons of this size share one place, and setDetails keeps exactly one of them
    // active.
    const engine::Vec2 buttonSize{120, 52};
    engine::gfx::Button& buy = ui::TextButton(cell, pictures, "", buttonSize);
    buy.node().SetName("btnBuy");
    Place(buy.node(), 0, -68);
    buy.onClick().AddListener([this] { onBuy(); });
    btnBuy_ = &buy.node();
    // This caption and the coin with its price share the buy button; setDetails shows the price
    // while the avatar is for sale and the caption once it is owned.
    BuyText_ = &CellText(buy.node(), profile_text::kSelect, {112, 44}, ui::kLightText);
    BuyText_->node().SetName("BuyText");
    Image& coin = ui::Picture(buy.node(), pictures, "Icon/chips", {26, 26});
    coin.SetPreserveAspect(true);
    coin.SetRaycastTarget(false);
    coin.node().SetName("coinObj");
    Place(coin.node(), -40, 3);
    coinObj_ = &coin.node();
    // A step smaller than the captions, so that "10,000" fits between the coin and the edge.
    priceText_ = &CellText(buy.node(), "", {80, 44}, ui::kLightText);
    priceText_->node().SetName("priceText");
    engine::gfx::TextStyle priceStyle = priceText_->style();
    priceStyle.size = 19;
    priceText_->SetStyle(priceStyle);
    priceText_->SetAlignment(engine::gfx::HAlign::Left, engine::gfx::VAlign::Middle);
    // The label is 80 wide, so centred at 17 it spans -23 to 57. That clears the coin, which ends
    // at -27, and stays inside the button's edge at 60.
    Place(priceText_->node(), 17, 3);
    coins_ = &coin.node().AddChild("coins").AddComponent<engine::gfx::Particles>(
        pictures.Find("Icon/chips"));

    engine::gfx::Button& used =
        ui::TextButton(cell, pictures, "IN USE", buttonSize, ui::ButtonStyle::Gold);
    used.SetInteractable(false);
    used.node().SetName("btnUsed");
    Place(used.node(), 0, -68);
    btnUsed_ = &used.node();

    engine::gfx::Button& watch =
        ui::TextButton(cell, pictures, "FREE", buttonSize, ui::ButtonStyle::Blue);
    watch.node().SetName("btnWatchAd");
    Place(watch.node(), 0, -68);
    watch.onClick().AddListener([this] { onWatchAd(); });
    // Moves the caption right to make room for the video icon, which spans -51 to -21.
    if (auto* caption = watch.node().FindChild("caption")) Place(*caption, 16, 3);
    Image& video = ui::Picture(watch.node(), pictures, "Icon/video", {30, 30});
    video.SetPreserveAspect(true);
    video.SetRaycastTarget(false);
    Place(video.node(), -36, 3);
    btnWatchAd_ = &watch.node();
}

// The profile keeps a chosen avatar as its number in text, so the default matches "-1". Any other
// picture reference matches no cell.
bool AvatarRend::inUse() const {
    const GS* gs = GS::Inst().get();
    return gs && gs->state().myProfile.profileUrl == std::to_string(_avatarVO.id);
}

void AvatarRend::setDetails(const AvatarVO& vo) {
    // Stored first because inUse() below compares against this id. The state that came with vo is
    // replaced by one worked out from the purchase list.
    _avatarVO = vo;
    const SessionState& state = GS::Inst()->state();
    // The default picture belongs to everyone; the rest are owned once bought.
    const bool owned =
        vo.id == AvatarVO::kDefaultId || std::ranges::count(state.PurchasedAvatarList, vo.id) > 0;
    _avatarVO.state = owned ? AvatarStat::Purchased : AvatarStat::Buy;
    const bool forSale = _avatarVO.state == AvatarStat::Buy;
    avatar_->SetSprite(vo.ImgSprite);
    priceText_->SetText(FormatNumber(vo.price));
    BuyText_->SetText(profile_text::kSelect);
    coinObj_->SetActive(forSale);
    priceText_->node().SetActive(forSale);
    BuyText_->node().SetActive(!forSale);
    const bool used = inUse();
    usedEffect_->SetActive(used);
    btnUsed_->SetActive(used);
    // A free avatar not yet owned costs one video; its buy button gives way to the video's.
    const bool byVideo = vo.price == 0 && !used && forSale;
    btnWatchAd_->SetActive(byVideo);
    btnBuy_->SetActive(!used && !byVideo);
}

// Covers three cases: the default picture, a purchase and picking an avatar already owned. All but
// a purchase the player cannot afford end with this avatar as the profile picture.
void AvatarRend::onBuy() {
    GS& gs = *GS::Inst();
    gs.PlaySFX(0);
    SessionState& state = gs.state();
    const std::int32_t id = _avatarVO.id;
    if (id == AvatarVO::kDefaultId) {
        // The store does not sell the default picture; choosing it is a change of picture.
        gs.Send(request::ChangeAvatar("-1"));
    } else if (_avatarVO.state == AvatarStat::Buy) {
        // Leaves before anything is sent or changed, so the cell stays for sale. A free avatar
        // passes with a balance of 0.
        if (state.myProfile.userCoins < _avatarVO.price) return;
        engine::gfx::EmitSettings burst;
        burst.minSpeed = 150;
        burst.maxSpeed = 320;
        burst.size = 22;
        coins_->Emit(10, burst);
        // setDetails looks for the id in this list, so it must be there before the store refreshes
        // below.
        state.PurchasedAvatarList.push_back(id);
        gs.Send(request::BuyAvatar(id, _avatarVO.price));
    } else {
        // An owned avatar is selected with the same request at price 0.
        gs.Send(request::BuyAvatar(id, 0));
    }
    _avatarVO.state = AvatarStat::Purchased;
    // Done without waiting for an answer, and before the refresh calls, because inUse() reads this
    // value to move the mark to the new avatar.
    state.myProfile.profileUrl = std::to_string(id);
    store_.profile().ShowOwnPicture();
    store_.UpdateStatus();
}

void AvatarRend::onWatchAd() {
    GS::Inst()->PlaySFX(0);
    const ProfileHooks& hooks = store_.profile().hooks();
    // Either hook may be unset, and calling an empty std::function throws, so both are tested
    // before use.
    if (!hooks.rewardedVideoReady || !hooks.rewardedVideoReady() || !hooks.showRewardedVideo) {
        if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(profile_text::kNoRewardVideo, 3);
        return;
    }
    // The store may be closed while the video plays. The handle is looked up when the callback
    // runs, so a cell that is gone is skipped instead of reached through a stale pointer.
    hooks.showRewardedVideo([handle = engine::Handle<AvatarRend>(this)] {
        if (AvatarRend* cell = handle.get()) cell->StartRoutine(cell->BuyWhenConnected());
    });
}

engine::Routine AvatarRend::BuyWhenConnected() {
    co_await engine::WaitRealtime(0.5);
    const auto connected = [] {
        // Fetched anew on each check, so a handler that is missing or replaced in the meantime is
        // handled.
        const auto socket = SocketHandler::Inst();
        return socket && socket->isSocketConnected();
    };
    while (!connected()) co_await engine::WaitRealtime(0.1);
    onBuy();
}

}  // namespace corvanta
