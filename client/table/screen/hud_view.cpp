// The seat template: picture with its timer ring, name, chips, lives, card count and points.
#include "client/look/sound/effects.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/audio/synth.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/audio_source.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;

// Leaves the raycast setting of the new image alone, so a caller whose panel must not catch taps
// turns it off itself.
Image& Sliced(engine::Node& parent, const engine::gfx::Pictures& pictures, const char* name,
              engine::Vec2 size, Color tint, engine::Vec3 at = {}) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize(size);
    node.SetLocalPosition(at);
    Image& image =
        node.AddComponent<Image>(pictures.Find("Ui/panel"), engine::gfx::ImageType::Sliced);
    image.SetColor(tint);
    return image;
}

Image& Disc(engine::Node& parent, const engine::gfx::Pictures& pictures, const char* name,
            float size, Color tint, engine::Vec3 at = {}) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize({size, size});
    node.SetLocalPosition(at);
    Image& image = node.AddComponent<Image>(pictures.Find("Ui/circle"));
    image.SetColor(tint);
    // Discs are decoration and must not take taps meant for the picture's button.
    image.SetRaycastTarget(false);
    return image;
}

Text& Line(engine::Node& parent, const char* name, engine::Vec2 size, engine::Vec3 at, int fontSize,
           Color color, engine::gfx::HAlign align = engine::gfx::HAlign::Left) {
    Text& text = ui::Label(parent, "", size, fontSize, color, align);
    // The style is read, changed and set back as a whole, which keeps the size, colour and
    // alignment given to the label. Without wrapping, a long name or amount stays on one line.
    engine::gfx::TextStyle style = text.style();
    style.wrap = false;
    text.SetStyle(style);
    text.node().SetName(name);
    text.node().SetLocalPosition(at);
    return text;
}

}  // namespace

// Builds the node tree first and collects handles to it in `parts`, then creates the HUDPlayer
// from them, and adds the life icons and tap listeners last because both need the finished
// component.
HUDPlayer& MakeHudPlayer(PlayUI& table, engine::Node& parent, bool local) {
    const auto& pictures = table.context().pictures;
    engine::Node& root = parent.AddChild(local ? "LocalPlayer" : "Player");
    root.SetSize(table::kSeatSize);
    HudParts parts;
    // The group sits on the root, so the alpha set in LateUpdate fades the whole seat and not just
    // its plate.
    parts.playerBG =
        engine::Handle<engine::gfx::CanvasGroup>(root.AddComponent<engine::gfx::CanvasGroup>());

    // 16 units larger than the plate in both directions and added before it, so a rim of 8 units
    // shows around the plate while the turn indicator is on.
    Image& glow =
        Sliced(root, pictures, "TurnIndicator", table::kSeatSize + engine::Vec2{16, 16}, ui::kGold);
    glow.SetRaycastTarget(false);
    parts.turnIndicator = engine::Handle<engine::Node>(glow.node());
    Sliced(root, pictures, "Plate", table::kSeatSize,
           local ? Color::Rgb(0x163a26, 235) : Color::Rgb(0x0a2416, 225))
        .SetRaycastTarget(false);

    // Shared by the ring, its back, the picture and the emoji mark, so they stay centred on each
    // other. The 94-unit ring reaches 7 units past the 80-unit picture on each side.
    constexpr engine::Vec3 kPictureAt{-66, 0, 0};
    Disc(root, pictures, "RingBack", 94, Color::Rgb(0x000000, 150), kPictureAt);
    Image& ring = Disc(root, pictures, "Ring", 94, Color::Rgb(0x00ff00), kPictureAt);
    ring.SetType(engine::gfx::ImageType::Filled);
    ring.SetFillMethod(engine::gfx::FillMethod::Radial360);
    // An empty ring also keeps the turn indicator off, as LateUpdate shows it only while the fill
    // is not zero.
    ring.SetFillAmount(0);
    parts.Filledimg = engine::Handle<Image>(ring);

    engine::Node& picture = root.AddChild("Picture");
    picture.SetSize({80, 80});
    picture.SetLocalPosition(kPictureAt);
    Image& face = picture.AddComponent<Image>(pictures.Find("Profile/default"));
    parts.picture = engine::Handle<Image>(face);
    // The button takes its taps through the picture's own image, which is why that image keeps its
    // raycasts while the spinner above it gives them up.
    auto& tap = picture.AddComponent<engine::gfx::Button>();
    Image& spinner = ui::Picture(picture, pictures, "Ui/spinner", {40, 40});
    spinner.SetRaycastTarget(false);
    spinner.node().SetActive(false);
    parts.profilePic = engine::Handle<IMGLoader>(
        picture.AddComponent<IMGLoader>(face, &spinner.node(), table.context().pictureServices));

    engine::Node& count = root.AddChild("CardCount");
    count.SetSize({40, 30});
    count.SetLocalPosition({-98, -34, 0});
    Sliced(count, pictures, "Plate", {40, 30}, Color::Rgb(0xffffff)).SetRaycastTarget(false);
    // The handle is to the whole node, so LateUpdate hides the plate and the number together when
    // the seat holds no cards.
    parts.cardCount = engine::Handle<engine::Node>(count);
    parts.cardCountTxt = engine::Handle<Text>(Line(count, "Count", {40, 28}, {}, ui::kMinTextSize,
                                                   ui::kPanelText, engine::gfx::HAlign::Center));

    parts.name =
        engine::Handle<Text>(Line(root, "Name", {118, 30}, {34, 28, 0}, 20, ui::kLightText));
    Image& chipIcon = ui::Picture(root, pictures, "Icon/chips", {24, 24});
    chipIcon.node().SetLocalPosition({-13, 0, 0});
    chipIcon.SetRaycastTarget(false);
    // The chip icon doubles as the mark coinRef adds to the seat's position, so moving the icon
    // also moves the point where chips leave from.
    parts.coinsRefLeft = engine::Handle<engine::Node>(chipIcon.node());
    parts.chips = engine::Handle<Text>(Line(root, "Chips", {130, 28}, {64, 0, 0}, 20, ui::kGold));
    // Right of the lives, which end at 34, and short of the plate's right edge at 114.
    parts.points =
        engine::Handle<Text>(Line(root, "Points", {68, 26}, {72, -30, 0}, ui::kMinTextSize,
                                  Color::Rgb(0xb9d8c2), engine::gfx::HAlign::Right));

    HUDPlayer* hud = nullptr;
    engine::Node& gift = root.AddChild("Gift");
    gift.SetSize({44, 44});
    gift.SetLocalPosition({96, 26, 0});
    Image& giftIcon = ui::Picture(gift, pictures, "Icon/gift", {28, 28});
    giftIcon.SetRaycastTarget(false);
    // The nearly transparent image gives the button a touch area of the full 44 by 44 units; the
    // 28-unit icon takes no raycasts.
    gift.AddComponent<Image>().SetColor(Color::Rgb(0x000000, 1));
    auto& giftTap = gift.AddComponent<engine::gfx::Button>();
    parts.GiftImage = engine::Handle<engine::Node>(gift);
    parts.giftIcon = engine::Handle<Image>(giftIcon);
    // The local seat shows the gifts it receives but sends none to itself.
    giftTap.SetInteractable(!local);
    // Hiding and disabling are separate: when the local seat's node is switched on to show a
    // received gift, it still cannot be tapped.
    gift.SetActive(!local);

    engine::Node& emojiRef = root.AddChild("EmojiRef");
    // Over the picture, so no seat's emoji runs into the top bar or a neighbour.
    emojiRef.SetLocalPosition(kPictureAt);
    // This node has no size or image; showEmoji only reads its position.
    parts.emojiRef = engine::Handle<engine::Node>(emojiRef);
    engine::Node& bubble = root.AddChild("ChatBubble");
    bubble.SetSize({240, 48});
    bubble.SetLocalPosition({0, 82, 0});
    Sliced(bubble, pictures, "Plate", {240, 48}, Color::Rgb(0xffffff)).SetRaycastTarget(false);
    parts.chatTxt = engine::Handle<Text>(
        Line(bubble, "Text", {228, 44}, {}, 20, ui::kPanelText, engine::gfx::HAlign::Center));
    // At scale zero the bubble is invisible while its node stays active. showChatMsg grows it to
    // full size and shrinks it back to zero.
    bubble.SetLocalScale({0, 0, 0});
    parts.chatBubble = engine::Handle<engine::Node>(bubble);

    auto& tick = root.AddComponent<engine::gfx::AudioSource>(table.context().audio);
    // If the audio object is already gone, the source simply keeps no clip, and the seat is built
    // all the same.
    if (auto audio = table.context().audio.lock()) {
        tick.SetClip(
            audio->FromSamples(sound::Synthesize(sound::Effect::Tick), engine::gfx::kSynthRate));
    }
    // RunTurnTimer plays the clip once per turn and then only switches the mute, so the clip has
    // to repeat by itself and begin silent.
    tick.SetLoop(true);
    tick.SetMute(true);
    parts.tick = engine::Handle<engine::gfx::AudioSource>(tick);

    // `parts` is moved from here, so everything that fills it must come earlier.
    HUDPlayer& player = root.AddComponent<HUDPlayer>(table, std::move(parts));
    // The centres fall at x = -14, 6 and 26. Index 0 is the leftmost icon, as updateLifeStatus
    // expects when it greys from the right.
    for (int i = 0; i < LifeHandler::kLives; ++i) {
        Image& life = Disc(root, pictures, "Life", 16, Color::Rgb(0x4cd964),
                           {-14.f + static_cast<float>(i) * 20.f, -30, 0});
        player.lifeHandler.lifes_[static_cast<std::size_t>(i)] = engine::Handle<Image>(life);
    }
    // The listeners capture this pointer. The buttons live under the same root as the component,
    // so they go away together with the seat.
    hud = &player;
    tap.onClick().AddListener([hud] { hud->OnProfileViewClick(); });
    giftTap.onClick().AddListener([hud] { hud->OnGiftClick(); });
    return player;
}

}  // namespace corvanta
