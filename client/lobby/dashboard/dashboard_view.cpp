/*
 * Builds the dashboard's node tree and connects it to DashboardUI. Helpers add the parts of the
 * screen, route clicks to the dashboard by key or index, and record in a DashboardView the widgets
 * that are written to later. Order matters: the advert panel looks up the two large buttons by
 * name, so they are built before it, and the finished view is handed over last. Table slots are
 * not made during the build but on demand, through a factory left with the dashboard.
 */
#include "client/lobby/dashboard/dashboard_view.hpp"

#include "client/lobby/look/lobby_look.hpp"
#include "client/look/art/names.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {

using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;
using lobby_look::Place;

namespace {

// Shared by the slots, the viewport and the content, so the strip has nothing to scroll
// vertically.
constexpr float kSlotHeight = 290;

// A few gold sparks drifting up from the chips now and then, while the dashboard is bare.
class IdleSparkle : public engine::Component {
  public:
    explicit IdleSparkle(engine::gfx::Particles& particles) : particles_(particles) {}

  protected:
    // Adds up frame time until 0.45 seconds have passed, then emits two sparks; at 30 frames a
    // second that is the 14th frame (0.467). Resetting to 0 drops the surplus, so one long frame
    // gives a single emission and no burst to catch up.
    void Update() override {
        elapsed_ += time().deltaTime;
        if (elapsed_ < 0.45) return;
        elapsed_ = 0;
        engine::gfx::EmitSettings drift;
        drift.minSpeed = 30;
        drift.maxSpeed = 70;
        drift.minAngle = 60;
        drift.maxAngle = 120;
        drift.gravity = -20;
        drift.lifetime = 1.4f;
        drift.size = 10;
        particles_.Emit(2, drift);
    }

  private:
    engine::gfx::Particles& particles_;
    double elapsed_ = 0;
};

// Builds the strip along the top, 100 high around y 310 and so reaching from 260 to 360, with the
// portrait at the left, the chips near the middle and the corner buttons at the right.
void BuildPlayerBar(DashboardUI& dashboard, DashboardView& view) {
    const engine::gfx::Pictures& pictures = dashboard.host().pictures();
    engine::Node& root = dashboard.node();
    Image& bar = lobby_look::Fill(root, "PlayerBar", Color::Rgb(0x06122b, 170), {1280, 100});
    Place(bar.node(), 0, 310);
    engine::Node& top = bar.node();

    engine::Node& picture = top.AddChild("profile");
    picture.SetSize({88, 88});
    Place(picture, -582, 0);
    Image& ring = ui::Picture(picture, pictures, "Ui/circle", {88, 88});
    ring.SetColor(ui::kGold);
    view.profileImg = &ui::Picture(picture, pictures, "Profile/default", {78, 78});
    view.profileImg->SetPreserveAspect(true);
    view.profileImg->node().SetName("picture");
    // Fully transparent; it gives the button a graphic of its own over the whole 88 by 88 square.
    picture.AddComponent<Image>().SetColor(Color::Rgb(0, 0));
    picture.AddComponent<engine::gfx::Button>().onClick().AddListener(
        [&dashboard] { dashboard.OnDashboardBtnClick("profile"); });

    view.userName = &ui::Label(top, "", {330, 40}, 26, ui::kLightText, engine::gfx::HAlign::Left);
    engine::gfx::TextStyle nameStyle = view.userName->style();
    nameStyle.bold = true;
    nameStyle.wrap = false;
    view.userName->SetStyle(nameStyle);
    view.userName->node().SetName("userName");
    Place(view.userName->node(), -357, 20);

    Image& star = ui::Picture(top, pictures, "Icon/level", {46, 46});
    star.SetPreserveAspect(true);
    Place(star.node(), -498, -22);
    view.lvlTxt = &lobby_look::Heading(star.node(), "", {46, 30}, ui::kMinTextSize, ui::kPanelText);
    view.lvlTxt->node().SetName("lvlTxt");
    engine::Node& track = top.AddChild("levelBar");
    track.SetSize({250, 22});
    Place(track, -340, -22);
    lobby_look::Box(track, pictures, "back", lobby_look::kBarBack, {250, 22});
    engine::Node& fill = track.AddChild("fill");
    fill.SetSize({250, 22});
    view.lvlProgressBar = &fill.AddComponent<Image>(pictures.Find("Ui/bar-fill"));
    view.lvlProgressBar->SetType(engine::gfx::ImageType::Filled);
    view.lvlProgressBar->SetFillAmount(0);
    // When the bar picture is not found there is no sprite to draw, and plain gold keeps the level
    // visible.
    if (!view.lvlProgressBar->sprite()) view.lvlProgressBar->SetColor(ui::kGold);

    Image& pill = lobby_look::Box(top, pictures, "chipsPill", Color::Rgb(0x0a1a3a), {300, 60});
    Place(pill.node(), -10, 0);
    view.userChip = &lobby_look::ChipAmount(pill.node(), pictures, {230, 48}, 30);
    view.userChip->node().SetName("userChip");
    // Moves the text's parent and not the text alone, so whatever ChipAmount groups with the
    // number keeps its place beside it.
    Place(*view.userChip->node().parent(), -22, 0);
    engine::gfx::Button& add =
        ui::TextButton(pill.node(), pictures, "+", {48, 48}, ui::ButtonStyle::Green);
    add.node().SetName("freechips");
    Place(add.node(), 120, 0);
    // The same key as the Free Chips tile in the button row, so both lead to the same screen.
    add.onClick().AddListener([&dashboard] { dashboard.OnDashboardBtnClick("freechips"); });

    engine::Node& blast = pill.node().AddChild("chipsBlast");
    blast.SetSize({10, 10});
    Place(blast, -100, 0);
    view.chipsBlast = &blast.AddComponent<engine::gfx::Particles>(pictures.Find("Icon/chips"), 11);
    // A node apart from chipsBlast, so LateUpdate can switch the idle sparks off without affecting
    // a burst started by ChipBurst.
    engine::Node& idle = pill.node().AddChild("getChipParticles");
    idle.SetSize({10, 10});
    Place(idle, -100, 10);
    auto& sparks = idle.AddComponent<engine::gfx::Particles>(pictures.Find("Ui/spark"), 5);
    sparks.SetColor(ui::kGold);
    sparks.SetStepRate(30);
    idle.AddComponent<IdleSparkle>(sparks);
    view.getChipParticles = &idle;

    // The key serves both as the node's name and as the string OnDashboardBtnClick tests, so a new
    // corner needs a matching branch there.
    struct Corner {
        const char* key;
        const char* icon;
        float x;
    };
    for (const Corner& corner :
         {Corner{"setting", "Icon/settings", 590}, Corner{"share", "Icon/share", 510},
          Corner{"rate", "Icon/star", 430}}) {
        engine::Node& node = top.AddChild(corner.key);
        node.SetSize({64, 64});
        Place(node, corner.x, 0);
        Image& face = lobby_look::Box(node, pictures, "face", Color::Rgb(0x1d4f86), {64, 64});
        Image& icon = ui::Picture(face.node(), pictures, corner.icon, {38, 38});
        icon.SetPreserveAspect(true);
        // The icon lies over the face, so it gives up hit testing and clicks land on the button's
        // own graphic.
        icon.SetRaycastTarget(false);
        auto& button = node.AddComponent<engine::gfx::Button>();
        button.SetTargetGraphic(&face);
        const std::string key = corner.key;
        // The key is captured by value because the Corner it came from is gone once the loop ends.
        button.onClick().AddListener([&dashboard, key] { dashboard.OnDashboardBtnClick(key); });
    }

    view.maintanaceTxt = &lobby_look::Heading(root, "", {900, 30}, 20, Color::Rgb(0xff8a65));
    view.maintanaceTxt->node().SetName("maintanaceTxt");
    Place(view.maintanaceTxt->node(), 0, 244);
}

// Makes a slot with its changing texts empty and returns pointers to the parts
// setClassicTableLists fills in. The pointers are good only while root exists, so whoever destroys
// root must drop the TableSlot with it, as that method does when the list shrinks.
TableSlot MakeTableSlot(DashboardUI& dashboard, engine::Node& content, std::size_t index) {
    const engine::gfx::Pictures& pictures = dashboard.host().pictures();
    TableSlot slot;
    engine::Node& root = content.AddChild("table-" + std::to_string(index));
    root.SetSize({DashboardUI::kSlotWidth, kSlotHeight});
    // With the pivot on the left edge, a slot's position is its index times 204: 0, 204, 408. No
    // gap follows the last slot, which is why setClassicTableLists takes one gap off the total
    // width.
    root.SetPivot({0, 0.5f});
    Place(root, static_cast<float>(index) * (DashboardUI::kSlotWidth + DashboardUI::kSlotGap), 0);
    slot.root = &root;
    engine::Node& body = root.AddChild("body");
    body.SetSize({DashboardUI::kSlotWidth, kSlotHeight});
    // The body is laid out around its centre, so half the slot width, 92, brings it exactly over
    // the root.
    Place(body, DashboardUI::kSlotWidth / 2, 0);
    Image& edge = lobby_look::Box(body, pictures, "edge", lobby_look::kSlotEdge,
                                  {DashboardUI::kSlotWidth, kSlotHeight});
    Image& face = lobby_look::Box(edge.node(), pictures, "face", lobby_look::kSlotFace,
                                  {DashboardUI::kSlotWidth - 8, kSlotHeight - 8});
    face.SetRaycastTarget(false);
    slot.points = &lobby_look::Heading(body, "", {170, 36}, 24, ui::kLightText);
    slot.points->node().SetName("points");
    Place(slot.points->node(), 0, 112);
    Image& chip = ui::Picture(body, pictures, "Icon/chips", {76, 76});
    chip.SetPreserveAspect(true);
    chip.SetRaycastTarget(false);
    Place(chip.node(), 0, 38);
    Text& entry = ui::Label(body, "ENTRY", {170, 26}, ui::kMinTextSize, lobby_look::kDimText);
    Place(entry.node(), 0, -22);
    slot.bv = &lobby_look::Heading(body, "", {170, 44}, 34, ui::kGold);
    slot.bv->node().SetName("bv");
    Place(slot.bv->node(), 0, -56);
    engine::gfx::Button& play = ui::TextButton(body, pictures, "PLAY", {150, 54});
    play.node().SetName("play");
    Place(play.node(), 0, -106);

    // The cover leaves the table's label readable above it.
    const float coverHeight = kSlotHeight - 62;
    engine::Node& lock = body.AddChild("lockMode");
    lock.SetSize({DashboardUI::kSlotWidth - 8, coverHeight});
    // The cover is 290 - 62 = 228 high and centred at -145 + 4 + 114 = -27, so it runs from -141,
    // the bottom of the face, up to 87. The points label starts at 112 - 18 = 94 and stays clear
    // of it.
    Place(lock, 0, -kSlotHeight / 2 + 4 + coverHeight / 2);
    // The veil and the padlock ignore clicks, so a locked slot can still reach OnPlayOptionClick,
    // which answers with the unlock notice.
    lobby_look::Box(lock, pictures, "veil", lobby_look::kLockVeil,
                    {DashboardUI::kSlotWidth - 8, coverHeight})
        .SetRaycastTarget(false);
    Image& padlock = ui::Picture(lock, pictures, "Icon/lock", {76, 76});
    padlock.SetPreserveAspect(true);
    padlock.SetRaycastTarget(false);
    Place(padlock.node(), 0, 30);
    slot.unlockLvlModeTxt = &lobby_look::Heading(lock, "", {170, 40}, 26, ui::kGold);
    slot.unlockLvlModeTxt->node().SetName("unlockLvlModeTxt");
    Place(slot.unlockLvlModeTxt->node(), 0, -36);
    Text& needed = ui::Label(lock, "to unlock", {170, 28}, ui::kMinTextSize, lobby_look::kDimText);
    Place(needed.node(), 0, -66);
    slot.lockMode = &lock;

    // The PLAY button and the slot around it run the same handler, so a click on either chooses
    // the table. index is copied because this function has returned by then.
    const auto clicked = [&dashboard, index] {
        dashboard.OnPlayOptionClick(static_cast<std::int32_t>(index));
    };
    auto& button = root.AddComponent<engine::gfx::Button>();
    button.SetTargetGraphic(&edge);
    button.onClick().AddListener(clicked);
    play.onClick().AddListener(clicked);
    root.AddComponent<Image>().SetColor(Color::Rgb(0, 0));
    return slot;
}

// Builds the strip empty: the content has no width until setClassicTableLists adds slots and sizes
// it. The viewport clips the content and carries the ScrollRect, so slots past its edge are
// reached by dragging or with the arrows.
void BuildTableStrip(DashboardUI& dashboard, DashboardView& view) {
    engine::Node& root = dashboard.node();
    Text& heading =
        lobby_look::Heading(root, "CLASSIC TABLES", {400, 36}, 24, lobby_look::kDimText);
    Place(heading.node(), 0, 214);
    engine::Node& viewport = root.AddChild("tables");
    viewport.SetSize({DashboardUI::kSlotsMaxWidth, kSlotHeight});
    Place(viewport, 0, 40);
    viewport.AddComponent<engine::gfx::RectMask>();
    viewport.AddComponent<Image>().SetColor(Color::Rgb(0, 0));
    engine::Node& content = viewport.AddChild("content");
    content.SetSize({0, kSlotHeight});
    // setClassicTableLists places the content by its left edge and depends on this pivot; a
    // centred one would shift the strip by half its width.
    content.SetPivot({0, 0.5f});
    auto& scroll = viewport.AddComponent<engine::gfx::ScrollRect>();
    scroll.SetVertical(false);
    scroll.SetHorizontal(true);
    scroll.SetContent(&content);
    for (const int direction : {-1, 1}) {
        engine::gfx::Button& arrow =
            ui::TextButton(root, dashboard.host().pictures(), direction < 0 ? "<" : ">", {64, 48},
                           ui::ButtonStyle::Blue);
        arrow.node().SetName(direction < 0 ? "pageLeft" : "pageRight");
        // At y 214 and 48 high, the arrows run from 190 to 238, just above the viewport, whose top
        // is 40 + 145 = 185.
        Place(arrow.node(), static_cast<float>(direction) * 560, 214);
        arrow.onClick().AddListener([&dashboard, direction] { dashboard.PageTables(direction); });
        // Hidden until LateUpdate finds slots out of view on that side.
        arrow.node().SetActive(false);
        (direction < 0 ? view.pageLeft : view.pageRight) = &arrow.node();
    }
    view.tableScroll = &scroll;
    view.tableViewport = &viewport;
    view.tableContent = &content;
}

void BuildEntries(DashboardUI& dashboard, const std::function<void()>& openHelp) {
    const engine::gfx::Pictures& pictures = dashboard.host().pictures();
    engine::Node& root = dashboard.node();
    engine::gfx::Button& privateTable =
        ui::TextButton(root, pictures, "PRIVATE TABLE", {330, 72}, ui::ButtonStyle::Gold);
    // BuildAdPanel finds this node and the help button by name in order to move them aside for the
    // advert, so a rename has to be made there too.
    privateTable.node().SetName("privateTable");
    Place(privateTable.node(), -190, -165);
    privateTable.onClick().AddListener([&dashboard] { dashboard.OnPlayOptionClick(-1); });
    Image& key = ui::Picture(privateTable.node(), pictures, "Icon/key", {38, 38});
    key.SetPreserveAspect(true);
    key.SetRaycastTarget(false);
    Place(key.node(), -130, 3);
    // Shifts the caption right to make room for the key picture, which covers -149 to -111. This
    // depends on TextButton naming its text node caption.
    privateTable.node().Find("caption")->SetLocalPosition({18, 3, 0});

    engine::gfx::Button& help =
        ui::TextButton(root, pictures, "HOW TO PLAY", {330, 72}, ui::ButtonStyle::Blue);
    help.node().SetName("help");
    Place(help.node(), 190, -165);
    // openHelp is copied into the listener because the function object passed in may be gone by
    // the time of a click. The sound is played here since this button bypasses the dashboard's two
    // click handlers, which play it themselves.
    help.onClick().AddListener([&dashboard, openHelp] {
        dashboard.host().PlaySFX(0);
        openHelp();
    });
    Image& mark = ui::Picture(help.node(), pictures, "Icon/help", {38, 38});
    mark.SetPreserveAspect(true);
    mark.SetRaycastTarget(false);
    Place(mark.node(), -130, 3);
    help.node().Find("caption")->SetLocalPosition({18, 3, 0});
}

void BuildButtonRow(DashboardUI& dashboard, DashboardView& view) {
    const engine::gfx::Pictures& pictures = dashboard.host().pictures();
    engine::Node& root = dashboard.node();
    Image& bar = lobby_look::Fill(root, "ButtonBar", Color::Rgb(0x06122b, 170), {1280, 118});
    Place(bar.node(), 0, -301);
    struct Entry {
        const char* key;
        const char* icon;
        const char* caption;
    };
    // Keys are compared exactly in OnDashboardBtnClick: moregames and moreGame look alike but lead
    // to different actions.
    const Entry entries[] = {
        {"profile", "Icon/user", "Profile"},
        {"buddies", "Icon/friends", "Friends"},
        {"leaderboard", "Icon/leaderboard", "Leaders"},
        {"chat", "Icon/chat", "Chat"},
        {"freechips", "Icon/gift", "Free Chips"},
        {"rules", "Icon/info", "Rules"},
        {"moregames", "Icon/grid", "More Games"},
        {"moreGame", "Icon/home", "Our Games"},
    };
    const float step = 150;
    // Centres the row for whatever number of entries: eight tiles 150 apart start at -150 * 7 / 2
    // = -525 and end at 525.
    float x = -step * (static_cast<float>(std::size(entries)) - 1) / 2;
    for (const Entry& entry : entries) {
        engine::gfx::Button& tile =
            lobby_look::IconTile(bar.node(), pictures, entry.key, entry.icon, entry.caption);
        Place(tile.node(), x, 0);
        const std::string key = entry.key;
        tile.onClick().AddListener([&dashboard, key] { dashboard.OnDashboardBtnClick(key); });
        // Only the Friends tile carries a badge. It starts hidden, and DashboardDataUI shows it
        // once the request count is above 0.
        if (key == "buddies") {
            Image& badge = ui::Picture(tile.node(), pictures, "Ui/circle", {32, 32});
            badge.SetColor(Color::Rgb(0xd63c3c));
            badge.SetRaycastTarget(false);
            badge.node().SetName("friendRequestCountObj");
            Place(badge.node(), 30, 42);
            view.friendRequestCountObj = &badge.node();
            view.friendRequestCount =
                &lobby_look::Heading(badge.node(), "", {32, 32}, ui::kMinTextSize, ui::kLightText);
            badge.node().SetActive(false);
        }
        x += step;
    }
}

// Children must be added in the order FillNativeAdvert reads them: 0 icon, 1 logo, 2 advertiser, 3
// headline, 4 call to action. An extra child placed between them would send texts and pictures to
// the wrong nodes.
void BuildAdPanel(DashboardUI& dashboard, DashboardView& view) {
    engine::Node& root = dashboard.node();
    engine::Node& panel = root.AddChild("adPanel");
    panel.SetSize({460, 96});
    // The panel covers 170 to 630, while the help button reaches 190 + 165 = 355 and would lie
    // under it. Moved left by 230, that button ends at 125.
    Place(panel, 400, -165);
    panel.AddComponent<Image>().SetColor(Color::Rgb(0xf3efe7));
    engine::Node& icon = panel.AddChild("icon");
    icon.SetSize({72, 72});
    Place(icon, -180, 0);
    icon.AddComponent<Image>();
    engine::Node& choices = panel.AddChild("adChoices");
    choices.SetSize({20, 20});
    Place(choices, 216, 34);
    choices.AddComponent<Image>();
    ui::Label(panel, "", {200, 28}, ui::kMinTextSize, ui::kPanelText, engine::gfx::HAlign::Left)
        .node()
        .SetLocalPosition({-30, 22, 0});
    ui::Label(panel, "", {200, 28}, ui::kMinTextSize, ui::kPanelText, engine::gfx::HAlign::Left)
        .node()
        .SetLocalPosition({-30, -14, 0});
    engine::gfx::Button& cta = ui::TextButton(panel, dashboard.host().pictures(), "", {130, 48});
    Place(cta.node(), 150, -14);
    cta.node().Find("caption")->GetComponent<engine::gfx::Text>()->SetFontSize(ui::kMinTextSize);
    // The button's caption is its first child, where the call to action is written.
    view.adPanel = &panel;
    view.nativeBoxes = {&cta.node()};
    // These lookups work only after BuildEntries has run. FillNativeAdvert skips null entries, so
    // a missed lookup would leave that button where it is, with no error.
    view.besideAdPanel = {root.Find("privateTable"), root.Find("help")};
    // Stays hidden until FillNativeAdvert has an advert to put in it; LateUpdate leaves the button
    // alone while the panel is inactive.
    panel.SetActive(false);
}

}  // namespace

void BuildDashboardView(DashboardUI& dashboard, std::function<void()> openHelp) {
    engine::Node& root = dashboard.node();
    root.SetSize(engine::kCanvasSize);
    DashboardView view;
    ui::LobbyBackground(root, dashboard.host().pictures());
    engine::Node& background = root.AddChild("bgImg");
    background.SetSize(engine::kCanvasSize);
    // Until the configured background arrives it shows the lobby's own.
    view.bgImg = &background.AddComponent<Image>(
        dashboard.host().pictures().Find(art::kLobbyBackgroundPicture));
    view.bgImg->SetRaycastTarget(false);
    // preLoadBackgroud switches this image on; until then the background made by LobbyBackground
    // is what shows.
    background.SetActive(false);
    BuildPlayerBar(dashboard, view);
    BuildTableStrip(dashboard, view);
    BuildEntries(dashboard, openHelp);
    BuildButtonRow(dashboard, view);
    BuildAdPanel(dashboard, view);
    // Slots go under the strip's content and not directly under root, so adding them later does
    // not raise the child count that isPopupOpen compares.
    dashboard.makeSlot = [&dashboard](engine::Node& content, std::size_t index) {
        return MakeTableSlot(dashboard, content, index);
    };
    // Must stay last: SetView counts root's children, and a fixed widget added after it would read
    // as a pop-up that never closes, keeping the idle sparks and the advert's button off.
    dashboard.SetView(std::move(view));
}

}  // namespace corvanta
