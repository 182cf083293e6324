/*
 * Builds three canvas-sized pages under one root and wires them together: a card table, a pop-up
 * of interactive widgets and a scrolling picture gallery. The table page has to be built first,
 * because the widgets page looks up its hand of cards to restyle them. Timed behaviour lives in
 * components attached to nodes, while most listeners reach their targets through handles that they
 * test before use. Once the pages exist, a switcher on the root keeps one of them active, and the
 * corner button, the back signal and two of the pop-up's buttons drive it.
 */
#include "client/look/demo/demo_scene.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "client/look/sound/effects.hpp"
#include "client/look/ui/blocks.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/audio/synth.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/audio_source.hpp"
#include "engine/gfx/widgets/horizontal_layout.hpp"
#include "engine/gfx/widgets/input_field.hpp"
#include "engine/gfx/widgets/particles.hpp"
#include "engine/gfx/widgets/recycled_list.hpp"
#include "engine/gfx/widgets/slider.hpp"
#include "engine/gfx/widgets/toggle.hpp"

namespace corvanta::demo {

// The engine's scene and widgets the demo shows off.
using namespace engine;
using namespace engine::gfx;

namespace {

constexpr Vec2 kCardSize{85, 125};
// Picture names without their folder, so the same entry can be joined with either card style. A
// name may occur twice, as c-2 does, so code that needs one particular card goes by its position.
constexpr std::array<const char*, 13> kHand = {"k-1", "k-5", "k-6",  "k-7", "l-9", "l-10", "l-11",
                                               "c-2", "c-2", "c-13", "f-3", "f-4", "j"};

// Empties a seat's timer ring over its turn, then hands the turn to the next seat.
class TurnClock : public Component {
  public:
    // Both the choice of seat and the fill of its ring come from this one length, so the ring runs
    // empty exactly when the turn passes on.
    static constexpr double kTurnSeconds = 8;
    void AddRing(Image& ring) { rings_.push_back(Handle<Image>(ring)); }

  protected:
    // Works everything out from the running time and keeps no turn state of its own. With four
    // rings at t = 19, 19 / 8 truncates to 2, so ring 2 is active; 3 of its 8 seconds are gone, so
    // it is filled to 1 - 3 / 8 = 0.625.
    void Update() override {
        const double t = time().time;
        // The lower bound of 1 keeps the remainder defined when no ring has been added yet.
        const auto active =
            static_cast<std::size_t>(t / kTurnSeconds) % std::max<std::size_t>(1, rings_.size());
        for (std::size_t i = 0; i < rings_.size(); ++i) {
            Image* ring = rings_[i].get();
            // A ring that is gone is skipped but keeps its slot, so the other seats keep their
            // place in the turn order.
            if (!ring) continue;
            const float left = 1.f - static_cast<float>(std::fmod(t, kTurnSeconds) / kTurnSeconds);
            ring->SetFillAmount(i == active ? left : 0.f);
            // Green while there is time, turning red as it runs out.
            ring->SetColor(Color::Lerp(Color::Rgb(0xe74c3c), Color::Rgb(0x2ecc71), left));
        }
    }

  private:
    // The order of the AddRing calls is the order of the turns.
    std::vector<Handle<Image>> rings_;
};

// Turns a card face down and up again every few seconds: a quarter turn about y, a picture
// swap while it is edge-on, and back.
class CardFlipper : public Component {
  public:
    // The node must also carry an Image that already shows the face, since the flipper starts out
    // assuming the face is up and sets no picture until its first swap.
    CardFlipper(SpriteRef face, SpriteRef back) : face_(std::move(face)), back_(std::move(back)) {}
    // While the back is up the new face is only stored. The running flip reads face_ at the moment
    // of its swap, so the card turns up in the new style without being shown early.
    void SetFace(SpriteRef face) {
        face_ = std::move(face);
        if (showingFace_) node().GetComponent<Image>()->SetSprite(face_);
    }

  protected:
    void Start() override { StartRoutine(Flip()); }

  private:
    // Each pass takes 2.5 + 0.18 = 2.68 seconds and changes the side once, so the face returns
    // every 5.36 seconds. The loop has no end of its own.
    Routine Flip() {
        for (;;) {
            co_await Wait(2.5);
            Tween::RotateLocal(node(), {0, 90, 0}, 0.18).SetEase(Ease::Linear);
            // The tween runs by itself, so the routine waits for the same 0.18 seconds. The two
            // numbers must stay equal, or the picture would change while the card is still visibly
            // turned towards the viewer.
            co_await Wait(0.18);
            showingFace_ = !showingFace_;
            node().GetComponent<Image>()->SetSprite(showingFace_ ? face_ : back_);
            // The turn back is not awaited. It finishes within the 2.5 second wait that opens the
            // next pass, well before another rotation starts.
            Tween::RotateLocal(node(), {0, 0, 0}, 0.18).SetEase(Ease::Linear);
        }
    }

    SpriteRef face_, back_;
    bool showingFace_ = true;
};

// Builds one seat from a timer ring, an avatar and a name plate. The index picks the avatar
// picture and names the node, while the turn order comes from the order in which seats register
// their rings with the clock.
Node& Seat(Node& parent, const Pictures& pictures, TurnClock& clock, int index, Vec3 at,
           const char* name, long long chips) {
    Node& seat = parent.AddChild("seat" + std::to_string(index));
    seat.SetLocalPosition(at);
    seat.SetSize({120, 120});
    Image& ring = ui::Picture(seat, pictures, "Ui/ring", {120, 120});
    // The clock animates the ring through its fill amount, so the image has to be of the filled
    // kind, with a radial method to make it empty around the circle.
    ring.SetType(ImageType::Filled);
    ring.SetFillMethod(FillMethod::Radial360);
    clock.AddRing(ring);
    // At 92 units inside a ring picture of 120, the avatar leaves a rim of 14 units on each side
    // where the timer shows.
    ui::Picture(seat, pictures, "Avatar/" + std::to_string(index), {92, 92});
    Node& plate = seat.AddChild("plate");
    plate.SetSize({170, 56});
    plate.SetLocalPosition({0, -88, 0});
    plate.AddComponent<Image>().SetColor(Color::Rgb(0x000000, 140));
    ui::Label(plate, name, {160, 28}, 20, ui::kLightText).node().SetLocalPosition({0, 12, 0});
    ui::Label(plate, "<color=#f2c14e>" + std::to_string(chips) + "</color> chips", {160, 28}, 18,
              ui::kLightText)
        .node()
        .SetLocalPosition({0, -13, 0});
    return seat;
}

// The node names "table" and "hand" are part of a contract: the widgets page finds the cards by
// the path "table/hand", and the switcher finds the start page by its node name.
Node& TablePage(Node& root, Graphics& graphics) {
    const Pictures& pictures = graphics.pictures();
    Node& page = root.AddChild("table");
    page.SetSize(kCanvasSize);
    ui::TableBackground(page, pictures);
    auto& clock = page.AddComponent<TurnClock>();
    Seat(page, pictures, clock, 0, {-520, 60, 0}, "Asha", 12500);
    Seat(page, pictures, clock, 1, {-220, 230, 0}, "Bilal", 8200);
    Seat(page, pictures, clock, 2, {220, 230, 0}, "Chen", 40100);
    Seat(page, pictures, clock, 3, {520, 60, 0}, "Dora", 990);

    ui::Picture(page, pictures, "Table/deck", {100, 140}).node().SetLocalPosition({-70, 40, 0});
    Image& open = ui::Picture(page, pictures, "Cards/l-12", kCardSize);
    open.node().SetLocalPosition({70, 40, 0});
    open.node().SetLocalEulerAngles({0, 0, -8});

    Node& hand = page.AddChild("hand");
    hand.SetSize({0, kCardSize.y});
    hand.SetLocalPosition({0, -270, 0});
    auto& layout = hand.AddComponent<HorizontalLayout>();
    // A card is 85 wide, so each one starts 85 - 22 = 63 units after the one before, and thirteen
    // cards span 85 + 12 * 63 = 841 units.
    layout.SetSpacing(-22);  // cards overlap like a hand held in a fan
    layout.SetAlign(RowAlign::Center);
    for (std::size_t i = 0; i < kHand.size(); ++i) {
        Image& card = ui::Picture(hand, pictures, std::string("Cards/") + kHand[i], kCardSize);
        // Position 4 is l-9. The flipper is given the sprite the image already shows, which
        // matches its starting state of face up.
        if (i == 4)
            card.node().AddComponent<CardFlipper>(card.sprite(), pictures.Find("Table/back"));
    }
    // A raised card sits on its own so the layout does not pull it back into line.
    Image& raised = ui::Picture(page, pictures, "Cards1/l-1", kCardSize);
    raised.node().SetLocalPosition({0, -150, 0});

    ui::Label(page, "<b>Corvanta</b> engine demo", {600, 40}, 26, ui::kGold)
        .node()
        .SetLocalPosition({0, 330, 0});
    return page;
}

// Makes one row with a box, a check mark and a caption, and returns the toggle so that the caller
// can set its state or listen to it. Rows given the same group form one choice.
Toggle& Choice(Node& parent, const Pictures& pictures, ToggleGroup& group,
               const std::string& caption, float x) {
    Node& n = parent.AddChild("choice");
    n.SetSize({200, 48});
    n.SetLocalPosition({x, 0, 0});
    n.AddComponent<Image>().SetColor(Color::Rgb(0xffffff, 1));  // takes presses across the row
    Node& box = n.AddChild("box");
    box.SetSize({44, 44});
    box.SetLocalPosition({-75, 0, 0});
    auto& frame = box.AddComponent<Image>(pictures.Find("Ui/input"), ImageType::Sliced);
    // Without a frame picture the box is drawn as a plain white square. The slider and the name
    // field below fall back to flat colours in the same way.
    if (!frame.sprite()) frame.SetColor(Color::Rgb(0xffffff));
    Image& check = ui::Picture(box, pictures, "Icon/check", {34, 34});
    check.SetColor(Color::Rgb(0x2e9e4f));
    ui::Label(n, caption, {140, 44}, 22, ui::kPanelText, HAlign::Left)
        .node()
        .SetLocalPosition({30, 0, 0});
    auto& toggle = n.AddComponent<Toggle>();
    toggle.SetCheckmark(&check.node());
    toggle.SetGroup(&group);
    return toggle;
}

// Needs the table page under the same root already, because the hand is looked up and dereferenced
// while this page is being built. The scene builder later finds the panel, the button row and its
// buttons by name and position, so those must stay in step with it.
Node& WidgetsPage(Node& root, Graphics& graphics) {
    const Pictures& pictures = graphics.pictures();
    Node& page = root.AddChild("widgets");
    page.SetSize(kCanvasSize);
    ui::LobbyBackground(page, pictures);
    const Vec2 size{1000, 600};
    ui::PopupParts popup = ui::Popup(page, pictures, "Widgets", size);
    Node& panel = popup.panel;

    auto& group = panel.AddComponent<ToggleGroup>();
    Node& choices = panel.AddChild("choices");
    choices.SetLocalPosition({-230, 190, 0});
    Toggle& classic = Choice(choices, pictures, group, "Classic", -150);
    // Matches the hand as the table page built it, from the "Cards" folder, so no restyling is
    // needed at the start.
    classic.SetIsOn(true);
    Toggle& colours = Choice(choices, pictures, group, "4 colours", 70);
    // The two card styles: the hand on the table page follows the choice.
    Handle<Node> handHandle(*root.Find("table/hand"));
    // The listener keeps this pointer after the function returns, so the picture set has to live
    // as long as the toggle can fire.
    const Pictures* source = &pictures;
    // Only this toggle is listened to: on selects the second style and off the first. Choosing
    // "Classic" therefore restyles the hand through the group switching this one off.
    colours.onValueChanged().AddListener([handHandle, source](bool on) {
        Node* hand = handHandle.get();
        if (!hand) return;
        const std::string style = on ? "Cards1/" : "Cards/";
        for (std::size_t i = 0; i < hand->childCount(); ++i) {
            Node& card = hand->child(i);
            // The card nodes must be named by the part after the folder: "Cards1/" and a node
            // named k-5 give "Cards1/k-5".
            SpriteRef face = source->Find(style + card.name());
            // The flipping card has to be changed through its flipper. Setting the image directly
            // would show a face on a card that lies face down, and a later flip would bring back
            // the old style.
            if (auto* flipper = card.GetComponent<CardFlipper>()) {
                flipper->SetFace(face);
            } else {
                card.GetComponent<Image>()->SetSprite(face);
            }
        }
    });

    Node& sliderRow = panel.AddChild("slider");
    sliderRow.SetSize({360, 44});
    sliderRow.SetLocalPosition({-250, 110, 0});
    auto& track = sliderRow.AddComponent<Image>(pictures.Find("Ui/bar"), ImageType::Sliced);
    if (!track.sprite()) track.SetColor(Color::Rgb(0x8a8f98));
    Image& fill = ui::Picture(sliderRow, pictures, "Ui/bar-fill", {360, 44});
    fill.SetType(ImageType::Filled);
    if (!fill.sprite()) fill.SetColor(ui::kGold);
    // The fill covers the row that carries the slider, so it must not take presses itself.
    fill.SetRaycastTarget(false);
    Text& value = ui::Label(panel, "Volume 7", {200, 40}, 22);
    value.node().SetLocalPosition({-250, 70, 0});
    auto& slider = sliderRow.AddComponent<Slider>();
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    slider.SetFill(&fill.node());
    // Set before the listener is attached, so the label does not follow this call; its starting
    // text has to name the same value.
    slider.SetValue(7);
    Handle<Text> valueHandle(value);
    slider.onValueChanged().AddListener([valueHandle](float v) {
        // The slider gives whole numbers only, so the cast to int drops no fraction.
        if (Text* t = valueHandle.get())
            t->SetText("Volume " + std::to_string(static_cast<int>(v)));
    });

    Node& field = panel.AddChild("name");
    field.SetSize({360, 56});
    field.SetLocalPosition({-250, 0, 0});
    auto& fieldBack = field.AddComponent<Image>(pictures.Find("Ui/input"), ImageType::Sliced);
    if (!fieldBack.sprite()) fieldBack.SetColor(Color::Rgb(0xffffff));
    Text& typed = ui::Label(field, "", {330, 50}, 24, ui::kPanelText, HAlign::Left);
    // Has the same size and place as the typed text, so the hint stands where the input will
    // appear.
    Text& hint =
        ui::Label(field, "Type your name", {330, 50}, 24, Color::Rgb(0x8a8f98), HAlign::Left);
    auto& input = field.AddComponent<InputField>(&typed, &hint);
    input.SetCharacterLimit(16);

    // Emoji strip: a horizontal scroll view.
    Node& strip = panel.AddChild("emoji");
    strip.SetSize({400, 76});
    strip.SetLocalPosition({-250, -90, 0});
    strip.AddComponent<Image>().SetColor(Color::Rgb(0x000000, 25));
    strip.AddComponent<RectMask>();
    auto& stripScroll = strip.AddComponent<ScrollRect>();
    stripScroll.SetVertical(false);
    stripScroll.SetHorizontal(true);
    Node& row = strip.AddChild("row");
    // With the pivot on its left edge and x at -200, half the strip's width of 400, the row begins
    // at the strip's left edge and grows to the right as emoji are added.
    row.SetPivot({0, 0.5f});
    row.SetSize({0, 76});
    row.SetLocalPosition({-200, 0, 0});
    auto& rowLayout = row.AddComponent<HorizontalLayout>();
    rowLayout.SetSpacing(8);
    rowLayout.SetPadding(8, 8);
    rowLayout.SetFitWidth(true);
    for (const SpriteRef& emoji : pictures.Folder("Emoji")) {
        Node& cell = row.AddChild(emoji->Name());
        cell.SetSize({60, 60});
        cell.AddComponent<Image>(emoji).SetPreserveAspect(true);
    }
    // Arranged at once, so the row already has its fitted width in place of the initial 0 when the
    // scroll view receives it as content.
    rowLayout.Arrange();
    stripScroll.SetContent(&row);

    // Buttons, and chips that fly when one is pressed.
    Node& buttons = panel.AddChild("buttons");
    buttons.SetSize({420, 64});
    buttons.SetLocalPosition({-250, -200, 0});
    auto& buttonLayout = buttons.AddComponent<HorizontalLayout>();
    buttonLayout.SetSpacing(16);
    buttonLayout.SetAlign(RowAlign::Center);
    ui::TextButton(buttons, pictures, "Play", {130, 64}, ui::ButtonStyle::Green);
    Button& collect =
        ui::TextButton(buttons, pictures, "Collect", {150, 64}, ui::ButtonStyle::Gold);
    ui::TextButton(buttons, pictures, "Quit", {110, 64}, ui::ButtonStyle::Red);
    Node& burst = panel.AddChild("burst");
    burst.SetLocalPosition({-250, -180, 0});
    auto& particles = burst.AddComponent<Particles>(pictures.Find("Icon/chips"));
    Handle<Particles> particlesHandle(particles);
    collect.onClick().AddListener([particlesHandle] {
        // The angles reach 50 to either side of 90, and each press sends out 24 chips.
        EmitSettings settings;
        settings.minAngle = 40, settings.maxAngle = 140;
        settings.minSpeed = 300, settings.maxSpeed = 650;
        settings.size = 36;
        if (Particles* p = particlesHandle.get()) p->Emit(24, settings);
    });

    // A long list where only the visible rows exist.
    Node& listView = panel.AddChild("list");
    listView.SetSize({420, 440});
    listView.SetLocalPosition({240, -20, 0});
    listView.AddComponent<Image>().SetColor(Color::Rgb(0x000000, 20));
    listView.AddComponent<RectMask>();
    auto& listScroll = listView.AddComponent<ScrollRect>();
    Node& content = listView.AddChild("content");
    // The pivot is on the top edge and y is 220, half the view's height of 440, so the content
    // starts at the top of the view and extends downwards.
    content.SetPivot({0.5f, 1});
    content.SetSize({420, 0});
    content.SetLocalPosition({0, 220, 0});
    listScroll.SetContent(&content);
    auto& list = listView.AddComponent<RecycledList>();
    // The first callback builds a bare row and the second fills it for an index. Rows are reused
    // while scrolling, so the filler must overwrite everything that depends on the index, and it
    // relies on the avatar being child 0 and the label child 1. Both callbacks hold the picture
    // set by reference, so it must outlive the list.
    list.Setup(
        listScroll, 64,
        [&pictures](Node& parent) -> Node& {
            Node& r = parent.AddChild("row");
            r.AddComponent<Image>().SetColor(Color::Rgb(0xffffff, 120));
            Image& avatar = ui::Picture(r, pictures, "Avatar/0", {48, 48});
            avatar.node().SetLocalPosition({-170, 0, 0});
            ui::Label(r, "", {320, 50}, 22, ui::kPanelText, HAlign::Left)
                .node()
                .SetLocalPosition({40, 0, 0});
            return r;
        },
        [&pictures](Node& r, int index) {
            // Index 13 is odd and gets the white shade, then picture 13 % 12 = 1, the name "Player
            // 14" and 14 * 250 = 3500 chips.
            r.GetComponent<Image>()->SetColor(Color::Rgb(index % 2 ? 0xffffff : 0xe9e4da, 200));
            r.child(0).GetComponent<Image>()->SetSprite(
                pictures.Find("Avatar/" + std::to_string(index % 12)));
            r.child(1).GetComponent<Text>()->SetText(
                "Player " + std::to_string(index + 1) + "  <color=#b07d10>" +
                std::to_string((index + 1) * 250) + "</color> chips");
        });
    list.SetCount(1000);

    return page;
}

// Every generated picture, folder by folder, in a long list where only visible rows exist.
Node& PicturesPage(Node& root, Graphics& graphics) {
    const Pictures& pictures = graphics.pictures();
    Node& page = root.AddChild("pictures");
    page.SetSize(kCanvasSize);
    ui::LobbyBackground(page, pictures);
    ui::Label(page, "<b>Pictures</b>", {600, 50}, 30, ui::kLightText)
        .node()
        .SetLocalPosition({0, 325, 0});

    constexpr int kPerRow = 11;
    constexpr float kCell = 92;
    // The folder name is filled in only for the first row of a folder, which makes it a heading
    // that appears once.
    struct Row {
        std::string folder;
        std::vector<SpriteRef> sprites;
    };
    // The row filler still runs after this function has returned, so it shares ownership of the
    // rows instead of referring to a local.
    auto rows = std::make_shared<std::vector<Row>>();
    for (const char* folder : {"Cards", "Cards1", "Table", "Avatar", "Profile", "Robot", "Emoji",
                               "Gift", "Icon", "Ui"}) {
        const std::vector<SpriteRef> all = pictures.Folder(folder);
        // Cuts the folder into slices of eleven; the min stops the last one at the end. With 24
        // pictures the slices start at 0, 11 and 22 and hold 11, 11 and 2. An empty folder adds no
        // row, and so no heading either.
        for (std::size_t at = 0; at < all.size(); at += kPerRow) {
            rows->push_back(
                {at == 0 ? folder : "",
                 {all.begin() + static_cast<std::ptrdiff_t>(at),
                  all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), at + kPerRow))}});
        }
    }

    Node& view = page.AddChild("list");
    view.SetSize({1240, 600});
    view.SetLocalPosition({0, -5, 0});
    view.AddComponent<Image>().SetColor(Color::Rgb(0x000000, 60));
    view.AddComponent<RectMask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = view.AddChild("content");
    content.SetPivot({0.5f, 1});
    content.SetSize({1240, 0});
    content.SetLocalPosition({0, 300, 0});
    scroll.SetContent(&content);
    auto& list = view.AddComponent<RecycledList>();
    list.Setup(
        scroll, 150,
        [](Node& parent) -> Node& {
            Node& r = parent.AddChild("row");
            ui::Label(r, "", {100, 40}, 20, ui::kGold, HAlign::Left)
                .node()
                .SetLocalPosition({-560, 0, 0});
            // Every row gets the full number of cells, because the same row may later be reused
            // for a slice of another length.
            for (int c = 0; c < kPerRow; ++c) {
                Node& cell = r.AddChild("cell");
                cell.SetSize({kCell, 136});
                // Cells are 92 + 6 = 98 units apart, so their centres run from -460 to 520. The
                // last one ends at 566, inside the view's right edge at 620.
                cell.SetLocalPosition({-460.f + (kCell + 6) * static_cast<float>(c), 0, 0});
                cell.AddComponent<Image>().SetPreserveAspect(true);
            }
            return r;
        },
        [rows](Node& r, int index) {
            const Row& row = (*rows)[static_cast<std::size_t>(index)];
            // Set even when the name is empty, or a reused row would keep the heading of another
            // folder.
            r.child(0).GetComponent<Text>()->SetText(row.folder);
            for (int c = 0; c < kPerRow; ++c) {
                // Child 0 is the heading, so cell c is child c + 1.
                Node& cell = r.child(static_cast<std::size_t>(c) + 1);
                const bool used = static_cast<std::size_t>(c) < row.sprites.size();
                // Written both ways on each fill: cells beyond the slice are hidden, and cells
                // hidden by an earlier use come back.
                cell.SetActive(used);
                if (used)
                    cell.GetComponent<Image>()->SetSprite(row.sprites[static_cast<std::size_t>(c)]);
            }
        });
    list.SetCount(static_cast<int>(rows->size()));
    return page;
}

// Shows one page at a time; the corner button moves to the next, Escape goes back to the first.
class PageSwitcher : public Component {
  public:
    // The order of the calls is the order in which the button steps through the pages. Adding a
    // page does not hide it; that waits for Show.
    void AddPage(Node& page, std::string title) {
        pages_.push_back({Handle<Node>(page), std::move(title)});
    }
    void SetCaption(Text& caption) { caption_ = Handle<Text>(caption); }
    // Takes any index and wraps it: with three pages, Next on the last one asks for 3 and gets 0.
    // The caption then names the page after the shown one, which is where the button leads. With
    // no pages it returns before the remainder would divide by zero.
    void Show(std::size_t index) {
        if (pages_.empty()) return;
        shown_ = index % pages_.size();
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (Node* p = pages_[i].node.get()) p->SetActive(i == shown_);
        }
        if (Text* caption = caption_.get())
            caption->SetText(pages_[(shown_ + 1) % pages_.size()].title);
    }
    void Next() { Show(shown_ + 1); }
    // Compares node names, such as "widgets", and not the titles used for the caption. An unknown
    // name gives 0, so the first page opens.
    std::size_t Find(std::string_view name) const {
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i].node && pages_[i].node->name() == name) return i;
        }
        return 0;
    }

  private:
    struct Page {
        Handle<Node> node;
        std::string title;
    };
    std::vector<Page> pages_;
    Handle<Text> caption_;
    std::size_t shown_ = 0;
};

}  // namespace

void BuildDemoScene(Node& root, Graphics& graphics, std::string_view page) {
    Node& table = TablePage(root, graphics);
    Node& widgets = WidgetsPage(root, graphics);
    Node& gallery = PicturesPage(root, graphics);

    // A child of the root and not of a page, so the button stays while the pages are switched off
    // and on.
    Node& corner = root.AddChild("switch");
    corner.SetLocalPosition({540, -320, 0});
    Button& next =
        ui::TextButton(corner, graphics.pictures(), "", {180, 56}, ui::ButtonStyle::Blue);
    auto& switcher = root.AddComponent<PageSwitcher>();
    switcher.AddPage(table, "Table");
    switcher.AddPage(widgets, "Widgets");
    switcher.AddPage(gallery, "Pictures");
    switcher.SetCaption(*next.node().Find("caption")->GetComponent<Text>());
    // Comes after the pages and the caption are registered, because this call is what hides the
    // other pages and gives the button its first text.
    switcher.Show(switcher.Find(page));

    // Sound: a click on every page change, coins when chips fly (silent without a device).
    auto& sound = root.AddComponent<AudioSource>(graphics.audioRef());
    Handle<AudioSource> soundHandle(sound);
    // Synthesized once here and kept as clips. The rate passed along must be the one the samples
    // were made for, or pitch and length would change.
    const AudioClip click =
        graphics.audio().FromSamples(sound::Synthesize(sound::Effect::Click), kSynthRate);
    const AudioClip coins =
        graphics.audio().FromSamples(sound::Synthesize(sound::Effect::Coins), kSynthRate);
    // Makes listeners: given a clip, it returns a callback that holds its own clip value and a
    // handle to the source, so it does not depend on this function's locals.
    auto play = [soundHandle](const AudioClip& clip) {
        return [soundHandle, clip] {
            if (AudioSource* s = soundHandle.get()) s->PlayOneShot(clip);
        };
    };
    next.onClick().AddListener(play(click));

    Handle<PageSwitcher> pages(switcher);
    // Index 0 is the table because that page was added first. The back signal, the close button
    // and "Play" share this callback.
    auto toTable = [pages] {
        if (PageSwitcher* p = pages.get()) p->Show(0);
    };
    next.onClick().AddListener([pages] {
        if (PageSwitcher* p = pages.get()) p->Next();
    });
    graphics.input().backPressed.Subscribe(toTable);

    // The pop-up's close button and "Play" go back to the table; "Quit" ends the run.
    Node& panel = *widgets.Find("popup/panel");
    // The buttons are addressed by the order in which the widgets page added them: 0 is "Play", 1
    // is "Collect" and 2 is "Quit". Reordering them there would move these actions to other
    // buttons.
    Node& buttons = *panel.Find("buttons");
    buttons.child(1).GetComponent<Button>()->onClick().AddListener(play(coins));
    panel.Find("close")->GetComponent<Button>()->onClick().AddListener(toTable);
    buttons.child(0).GetComponent<Button>()->onClick().AddListener(toTable);
    // The listener stores this pointer, so the graphics object must outlive the button.
    Graphics* running = &graphics;
    buttons.child(2).GetComponent<Button>()->onClick().AddListener(
        [running] { running->RequestQuit(); });
}

}  // namespace corvanta::demo
