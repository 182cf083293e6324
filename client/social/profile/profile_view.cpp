/*
 * Builds the whole look of the profile screen in code: the main pop-up with picture, name, level,
 * chips, statistics and friend buttons, and a second pop-up with the picture upload options.
 * BuildProfileView makes the frames and passes one ProfileView through the section builders, which
 * store pointers to the parts the screen changes later. Buttons hold no logic of their own: they
 * hand a string key to ProfileUI, through onUIClick on the main panel and through
 * OnProfileOptionBtnClick in the upload options. These keys must match what the two handlers
 * expect.
 */
#include "client/look/ui/blocks.hpp"
#include "client/look/ui/placement.hpp"
#include "client/social/profile/profile_ui.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/input_field.hpp"

namespace corvanta {

using engine::gfx::Button;
using engine::gfx::Color;
using engine::gfx::HAlign;
using engine::gfx::Image;
using engine::gfx::Text;
using ui::Place;

namespace {

constexpr engine::Vec2 kPanelSize{1060, 620};
// Parts of the right column are placed relative to this, so they move together. The widest, the
// 600 wide name row, spans 190 - 300 = -110 to 490, inside the panel's half width of 530.
constexpr float kRightX = 190;  // centre of the right column
constexpr Color kTileFace = Color::Rgb(0xe3ddd0);
constexpr Color kDimText = Color::Rgb(0x6b6f78);

// Changes two flags in a copy of the style ui::Label made, so size, colour and alignment stay as
// passed. Without wrapping a long text stays on one line, so the caller has to give it enough
// width.
Text& Bold(engine::Node& parent, std::string text, engine::Vec2 size, int fontSize, Color color,
           HAlign align = HAlign::Center) {
    Text& label = ui::Label(parent, std::move(text), size, fontSize, color, align);
    engine::gfx::TextStyle style = label.style();
    style.bold = true;
    style.wrap = false;
    label.SetStyle(style);
    return label;
}

Image& Icon(engine::Node& parent, const engine::gfx::Pictures& pictures, std::string_view name,
            engine::Vec2 size, float x, float y) {
    Image& icon = ui::Picture(parent, pictures, name, size);
    icon.SetPreserveAspect(true);
    // Taps must pass through to the button the icon lies on; otherwise the edit or video icon
    // would catch them.
    icon.SetRaycastTarget(false);
    Place(icon.node(), x, y);
    return icon;
}

// The key serves twice, as the node's name and as the argument of onUIClick. The listener keeps
// its own copy of the key but only a reference to the screen, so `ui` must outlive the button,
// which hangs under the screen's own node.
Button& KeyButton(ProfileUI& ui, engine::Node& parent, std::string caption, engine::Vec2 size,
                  ui::ButtonStyle style, const char* key, float x, float y) {
    Button& button = ui::TextButton(parent, ui.pictures(), std::move(caption), size, style);
    button.node().SetName(key);
    Place(button.node(), x, y);
    button.onClick().AddListener([&ui, key = std::string(key)] { ui.onUIClick(key); });
    return button;
}

// A statistic: its value large over its caption small.
Text& StatTile(engine::Node& parent, const engine::gfx::Pictures& pictures, const char* name,
               std::string caption, float x, float y) {
    engine::Node& tile = parent.AddChild(name);
    tile.SetSize({190, 96});
    Place(tile, x, y);
    tile.AddComponent<Image>(pictures.Find("Ui/panel"), engine::gfx::ImageType::Sliced)
        .SetColor(kTileFace);
    Text& value = Bold(tile, "0", {176, 44}, 32, ui::kPanelText);
    Place(value.node(), 0, 14);
    Place(ui::Label(tile, std::move(caption), {180, 30}, 20, kDimText).node(), 0, -26);
    return value;
}

void BuildPicture(ProfileUI& ui, engine::Node& panel, ProfileView& view) {
    const engine::gfx::Pictures& pictures = ui.pictures();
    engine::Node& frame = panel.AddChild("picture");
    frame.SetSize({216, 216});
    Place(frame, -330, 90);
    // A disc of 216 behind a picture of 200 leaves a gold ring 8 wide. It is added first so that
    // the picture lies over it.
    ui::Picture(frame, pictures, "Ui/circle", {216, 216}).SetColor(ui::kGold);
    view.picture = &ui::Picture(frame, pictures, "Profile/default", {200, 200});
    view.picture->SetPreserveAspect(true);
    view.picture->node().SetName("sampleProfilePic");
    // Starts hidden; the loader receives this node together with the picture it fills.
    Image& spinner = ui::Picture(frame, pictures, "Ui/spinner", {56, 56});
    spinner.node().SetActive(false);
    view.pictureLoader =
        &frame.AddComponent<IMGLoader>(*view.picture, &spinner.node(), ui.services());

    // One parent for both arrows, so that a single SetActive shows or hides the pair. At 150 from
    // the centre and 60 wide, their inner edges are at 120, which clears the frame's half width of
    // 108 by 12.
    engine::Node& arrows = panel.AddChild("AvatarBtn");
    Place(arrows, -330, 90);
    view.AvatarBtn = &arrows;
    KeyButton(ui, arrows, "<", {60, 60}, ui::ButtonStyle::Blue, "pre", -150, 0);
    KeyButton(ui, arrows, ">", {60, 60}, ui::ButtonStyle::Blue, "next", 150, 0);

    Button& change = KeyButton(ui, panel, "CHANGE PICTURE", {300, 64}, ui::ButtonStyle::Blue,
                               "updatepicture", -330, -100);
    view.btnEditProfile = &change.node();
}

void BuildName(ProfileUI& ui, engine::Node& panel, ProfileView& view) {
    const engine::gfx::Pictures& pictures = ui.pictures();
    engine::Node& row = panel.AddChild("name");
    row.SetSize({600, 64});
    Place(row, kRightX, 200);
    // Sized so that the longest name the server takes (20 of the widest letters) fits a line.
    view.usernameTxt = &Bold(row, "", {530, 60}, 24, ui::kPanelText, HAlign::Left);
    view.usernameTxt->node().SetName("usernameTxt");
    Place(view.usernameTxt->node(), -31, 0);

    // The field lies over the name label, so only one of the two should be visible at a time. Both
    // start at the same left edge: -36 - 260 = -296 for the field and -31 - 265 = -296 for the
    // label.
    engine::Node& box = row.AddChild("nameField");
    box.SetSize({520, 60});
    Place(box, -36, 0);
    Image& face =
        box.AddComponent<Image>(pictures.Find("Ui/input"), engine::gfx::ImageType::Sliced);
    // Without the sprite a plain white box still marks where to type.
    if (!face.sprite()) face.SetColor(Color::Rgb(0xffffff));
    Text& text = Bold(box, "", {500, 56}, 24, ui::kPanelText, HAlign::Left);
    Text& hint = ui::Label(box, "Your name", {500, 56}, 24, Color::Rgb(0x8a8f98), HAlign::Left);
    view.nameField = &box.AddComponent<engine::gfx::InputField>(&text, &hint);
    view.nameField->SetCharacterLimit(20);

    // The caption is empty because the icon is the button's whole face. The view calls this button
    // btnSave although its key is "editname", and keeps the icon separately so that it can be
    // changed.
    Button& edit = KeyButton(ui, row, "", {60, 60}, ui::ButtonStyle::Gold, "editname", 270, 0);
    view.btnSave = &edit.node();
    view.editBtnImage = &Icon(edit.node(), pictures, "Icon/edit", {34, 34}, 0, 3);
}

void BuildLevelAndChips(ProfileUI& ui, engine::Node& panel, ProfileView& view) {
    const engine::gfx::Pictures& pictures = ui.pictures();
    view.levelTxt = &Bold(panel, "", {160, 40}, 26, ui::kPanelText, HAlign::Left);
    view.levelTxt->node().SetName("levelTxt");
    Place(view.levelTxt->node(), kRightX - 220, 135);
    engine::Node& bar = panel.AddChild("levelSlider");
    bar.SetSize({420, 34});
    Place(bar, kRightX + 80, 135);
    bar.AddComponent<Image>(pictures.Find("Ui/bar"), engine::gfx::ImageType::Sliced)
        .SetColor(Color::Rgb(0x24344f));
    // As large as the bar itself: a Filled image shows a share of its width, so progress is set by
    // the fill amount and not by resizing the node.
    engine::Node& fill = bar.AddChild("fill");
    fill.SetSize({420, 34});
    view.levelFill = &fill.AddComponent<Image>(pictures.Find("Ui/bar-fill"));
    view.levelFill->SetType(engine::gfx::ImageType::Filled);
    view.levelFill->SetFillMethod(engine::gfx::FillMethod::Horizontal);
    if (!view.levelFill->sprite()) view.levelFill->SetColor(ui::kGold);
    view.levelBarTxt = &Bold(bar, "", {400, 30}, 20, ui::kLightText);
    view.levelBarTxt->node().SetName("levelBarTxt");

    Icon(panel, pictures, "Icon/chips", {40, 40}, kRightX - 260, 75);
    view.chipsText = &Bold(panel, "", {400, 44}, 32, Color::Rgb(0xb7791f), HAlign::Left);
    view.chipsText->node().SetName("chipsText");
    Place(view.chipsText->node(), kRightX - 30, 75);
}

// Three tiles above two. Tiles are 190 wide and 200 apart, which leaves gaps of 10, and the lower
// pair is shifted by 100 so that it stands centred under the upper row.
void BuildStatistics(ProfileUI& ui, engine::Node& panel, ProfileView& view) {
    const engine::gfx::Pictures& pictures = ui.pictures();
    view.gamePlayed = &StatTile(panel, pictures, "gamePlayed", "Hands played", kRightX - 200, -20);
    view.gameWon = &StatTile(panel, pictures, "gameWon", "Hands won", kRightX, -20);
    view.friendsCountTxt =
        &StatTile(panel, pictures, "friendsCount", "Friends", kRightX + 200, -20);
    view.rummyOutTxt = &StatTile(panel, pictures, "rummyOut", "Rummy out", kRightX - 100, -128);
    view.goingOutTxt = &StatTile(panel, pictures, "goingOut", "Going out", kRightX + 100, -128);
}

// ADD FRIEND and REMOVE FRIEND occupy the same spot, so only one should be active at a time.
// btnAddbyAds is no button but the video icon on ADD FRIEND; a tap there still sends "add",
// whether the icon is shown or not.
void BuildFriendButtons(ProfileUI& ui, engine::Node& panel, ProfileView& view) {
    Button& add =
        KeyButton(ui, panel, "ADD FRIEND", {320, 70}, ui::ButtonStyle::Green, "add", kRightX, -240);
    view.btnAdd = &add.node();
    Image& video = Icon(add.node(), ui.pictures(), "Icon/video", {36, 36}, -128, 3);
    video.node().SetName("btnAddbyAds");
    view.btnAddbyAds = &video.node();
    Button& remove = KeyButton(ui, panel, "REMOVE FRIEND", {320, 70}, ui::ButtonStyle::Red,
                               "remove", kRightX, -240);
    view.btnRemove = &remove.node();
}

void BuildUploadOptions(ProfileUI& ui, engine::Node& root, ProfileView& view) {
    const engine::gfx::Pictures& pictures = ui.pictures();
    const engine::Vec2 size{720, 400};
    ui::PopupParts parts = ui::Popup(root, pictures, "PROFILE PICTURE", size);
    parts.root.SetName("profileSelectionRect");
    // Scaled to nothing in x and y, so the options stay unseen until the screen scales them up.
    parts.root.SetLocalScale({0, 0, 1});
    parts.panel.SetName("uploadProfilePopup");
    view.profileSelectionRect = &parts.root;
    view.uploadProfilePopup = &parts.panel;
    parts.close.onClick().AddListener([&ui] { ui.OnProfileOptionBtnClick("close"); });
    // Its button takes no tap while it fades out; nor does the key.
    parts.root.AddComponent<engine::gfx::BackCloser>([&ui] {
        if (ui.uploadOpen()) ui.OnProfileOptionBtnClick("close");
    });

    // The outer lambda may capture by reference because it is used only within this function. The
    // listener lives longer, so it takes its own copy of the key and refers to nothing local.
    const auto option = [&](const char* key, std::string caption, ui::ButtonStyle style,
                            float width, float x, float y) -> engine::Node& {
        Button& button =
            ui::TextButton(parts.panel, pictures, std::move(caption), {width, 72}, style);
        button.node().SetName(key);
        Place(button.node(), x, y);
        button.onClick().AddListener(
            [&ui, key = std::string(key)] { ui.OnProfileOptionBtnClick(key); });
        return button.node();
    };
    // UNLOCK PHOTO shares its row with CAMERA and GALLERY: it spans -200 to 200, they span -300 to
    // -10 and 10 to 300. It therefore has to be hidden when those two show. The order in
    // uploadBtns is unlock, camera, gallery.
    engine::Node& unlock = option("watchad", "UNLOCK PHOTO", ui::ButtonStyle::Gold, 400, 0, 40);
    // Shifted right to make room for the video icon at the left end.
    if (engine::Node* caption = unlock.FindChild("caption")) Place(*caption, 22, 3);
    Icon(unlock, pictures, "Icon/video", {40, 40}, -150, 3);
    view.uploadBtns[0] = &unlock;
    view.uploadBtns[1] = &option("camera", "CAMERA", ui::ButtonStyle::Blue, 290, -155, 40);
    view.uploadBtns[2] = &option("gallery", "GALLERY", ui::ButtonStyle::Blue, 290, 155, 40);
    // Not stored in the view, so the screen cannot switch it through uploadBtns as it can the
    // other three.
    option("avatar", "CHOOSE AVATAR", ui::ButtonStyle::Green, 400, 0, -90);
}

}  // namespace

// Called with the screen whose node becomes the root. The returned view holds plain pointers into
// that node tree and owns nothing, so it is valid only while the tree lives.
ProfileView BuildProfileView(ProfileUI& ui) {
    ProfileView view;
    engine::Node& root = ui.node();
    ui::FullCanvas(root);
    ui::PopupParts parts = ui::Popup(root, ui.pictures(), "PROFILE", kPanelSize);
    parts.root.SetName("ui");
    view.ui = &parts.root;
    view.popup = &parts.panel;
    // The panel begins out of sight on the left: with half its width of 530, its right edge is at
    // -1250 + 530 = -720 from the centre.
    parts.panel.SetLocalPosition({ProfileUI::kOffScreenX, 0, 0});
    parts.close.onClick().AddListener([&ui] { ui.onUIClick("close"); });
    // The back key sends the same "close" as the button, so both ways out run through one path.
    root.AddComponent<engine::gfx::BackCloser>([&ui] { ui.onUIClick("close"); });
    BuildPicture(ui, parts.panel, view);
    BuildName(ui, parts.panel, view);
    BuildLevelAndChips(ui, parts.panel, view);
    BuildStatistics(ui, parts.panel, view);
    BuildFriendButtons(ui, parts.panel, view);
    // Attached to the root and not to the panel, so the options do not move with the panel when it
    // slides; built last to lie above it.
    BuildUploadOptions(ui, root, view);
    return view;
}

}  // namespace corvanta
