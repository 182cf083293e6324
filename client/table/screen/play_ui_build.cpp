// The table screen's design: every node of the shell, made once when the screen is created.
#include "client/look/ui/blocks.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/play_ui_parts.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/widgets/horizontal_layout.hpp"

namespace corvanta {
namespace {

using engine::gfx::Button;
using engine::gfx::Color;
using engine::gfx::Image;
using engine::gfx::Text;

// Tint shared by the wait banner, the description plate and the private code plate; the default
// tint of `Plate` is a different one.
constexpr Color kStrip = Color::Rgb(0x061a10, 190);

// Adds a canvas-sized layer. With `at` left at zero its children use the same coordinates as the
// screen root, so nodes in different layers can be placed by one set of table marks; a non-zero
// `at` shifts everything later put into the layer.
engine::Node& Group(engine::Node& parent, const char* name, engine::Vec3 at = {}) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize(engine::kCanvasSize);
    node.SetLocalPosition(at);
    return node;
}

// A rounded dark plate, the back of every table control.
Image& Plate(engine::Node& parent, const engine::gfx::Pictures& pictures, const char* name,
             engine::Vec2 size, Color tint = Color::Rgb(0x0a2416, 215)) {
    // The plate is a child node of its own, so it has to be added before the icons and captions of
    // the same parent, which are then drawn over it. The sliced image type lets one picture serve
    // every size without stretching its corners.
    engine::Node& node = parent.AddChild(name);
    node.SetSize(size);
    Image& image =
        node.AddComponent<Image>(pictures.Find("Ui/panel"), engine::gfx::ImageType::Sliced);
    image.SetColor(tint);
    return image;
}

// A round dark button with an icon on it.
Button& IconButton(engine::Node& parent, const engine::gfx::Pictures& pictures, const char* name,
                   const char* icon, engine::Vec3 at, float size = 64) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize({size, size});
    node.SetLocalPosition(at);
    Image& disc = node.AddComponent<Image>(pictures.Find("Ui/circle"));
    disc.SetColor(Color::Rgb(0x0a2416, 220));
    // The icon takes 58% of the disc, so the default 64 gives about 37 units. It is no raycast
    // target, which leaves the disc below it to receive the press for the whole button.
    Image& picture = ui::Picture(node, pictures, icon, {size * 0.58f, size * 0.58f});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    return node.AddComponent<Button>();
}

Text& Caption(engine::Node& parent, std::string text, engine::Vec2 size, int fontSize, Color color,
              engine::Vec3 at = {}) {
    Text& label = ui::Label(parent, std::move(text), size, fontSize, color);
    // The label's style is copied, changed and set back, so only wrapping differs from what
    // `ui::Label` chose. With wrapping off, a caption stays on one line even when its text is
    // wider than `size`.
    engine::gfx::TextStyle style = label.style();
    style.wrap = false;
    label.SetStyle(style);
    label.node().SetLocalPosition(at);
    return label;
}

}  // namespace

// Builds the layers from back to front: a node added later to the root is drawn over the earlier
// ones, so moving a call here changes what covers what. Each step stores the nodes needed later in
// `parts_`, which must exist before this runs.
void PlayUI::BuildScreen() {
    engine::Node& root = node();
    const auto& pictures = context_.pictures;
    ui::TableBackground(root, pictures);
    engine::Node& bg = root.AddChild("Background");
    bg.SetSize(engine::kCanvasSize);
    parts_->background = &bg.AddComponent<Image>();
    // Starts fully transparent, so the table background added just before it stays visible. It is
    // no raycast target either, as it spans the whole canvas.
    parts_->background->SetColor(Color::Rgb(0xffffff, 0));
    parts_->background->SetRaycastTarget(false);
    parts_->bgImg =
        &bg.AddComponent<IMGLoader>(*parts_->background, nullptr, context_.pictureServices);

    // The meld rows come before seats, piles and hand, so all of those are drawn over the melds.
    BuildTableRows(Group(root, "TableMelds"));

    BuildSeatLayouts();
    BuildPiles();
    // Cards parented here are drawn over the seats and piles but under the hand, whose layer is
    // added further down.
    tempCardParent_ = &Group(root, "TempCardParent");
    parts_->playerParent = &Group(root, "Players");

    engine::Node& wait = root.AddChild("WaitLabel");
    wait.SetSize({760, 50});
    wait.SetLocalPosition({0, 142, 0});
    Plate(wait, pictures, "Frame", {760, 50}, kStrip);
    parts_->waitFrame = &wait;
    parts_->smallWaitLbl = &Caption(wait, "", {740, 46}, ui::kBodyTextSize, ui::kLightText);
    // The banner is built with an empty text and stays hidden until it is switched on; hiding
    // `wait` hides its frame and label together.
    wait.SetActive(false);
    parts_->searchingParent = &Group(root, "SearchingParent", table::kSearchingMark);

    // Added before the hand's layer so that the frames lie behind the cards they surround. The
    // layer carries the height `kFrameY`, so a frame inside it is placed relative to that line and
    // not to the canvas centre.
    parts_->grpFrameParent = &Group(root, "GroupFrames", {0, table::kFrameY, 0});
    userCardParent_ = &Group(root, "UserCardParent");
    BuildTurnButtons();
    // Entry fees fly above the seats and the hand but slip under the pot, whose number they
    // would otherwise cover while they settle on it.
    parts_->coinFlights = &Group(root, "CoinFlights");
    BuildTopBar();
    // Unlike `CoinFlights`, this layer follows the top bar, so what is put in it passes over the
    // pot.
    parts_->TempCoinParent = &Group(root, "TempCoinParent");

    engine::Node& block = root.AddChild("GameBlockPanel");
    block.SetSize(engine::kCanvasSize);
    // The black is almost invisible, yet the image stays a raycast target over the full canvas.
    // While the panel is active it therefore takes the presses meant for everything built before
    // it.
    block.AddComponent<Image>().SetColor(Color::Rgb(0x000000, 1));
    block.SetActive(false);
    parts_->gameBlockPanel = &block;
    // Built last so that the menu lies over the whole table, the block panel included.
    BuildMenu();
}

void PlayUI::BuildSeatLayouts() {
    engine::Node& seats = Group(node(), "Seats");
    const auto& pictures = context_.pictures;
    // There is one container per table size, and index 0 is named "Layout2". `SeatAnchors()` is
    // indexed with the same `layout`, so it needs at least as many entries as `playerSeats`. All
    // containers are left active here, one on top of the other.
    for (std::size_t layout = 0; layout < parts_->playerSeats.size(); ++layout) {
        engine::Node& container = Group(seats, ("Layout" + std::to_string(layout + 2)).c_str());
        parts_->playerSeats[layout] = &container;
        const auto& anchors = table::SeatAnchors()[layout];
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            engine::Node& anchor = container.AddChild("Seat" + std::to_string(i));
            anchor.SetSize(table::kSeatSize);
            anchor.SetLocalPosition(anchors[i]);
            // Child 0: a public table looking for players; child 1: a seat free to invite into.
            engine::Node& searching = anchor.AddChild("Searching");
            searching.SetSize(table::kSeatSize);
            Plate(searching, pictures, "Plate", table::kSeatSize, Color::Rgb(0x0a2416, 130));
            Caption(searching, "Searching...", {210, 40}, ui::kMinTextSize, Color::Rgb(0xb9d8c2));
            engine::Node& empty = anchor.AddChild("Empty");
            empty.SetSize(table::kSeatSize);
            Plate(empty, pictures, "Plate", table::kSeatSize, Color::Rgb(0x0a2416, 130));
            Image& plus = ui::Picture(empty, pictures, "Icon/invite", {40, 40});
            plus.node().SetLocalPosition({-70, 0, 0});
            plus.SetColor(Color::Rgb(0xb9d8c2));
            // The caption is moved right to make room for the icon: the icon covers x from -90 to
            // -50, and the 150 wide caption centred at 25 begins at -50.
            Caption(empty, "Empty seat", {150, 40}, ui::kMinTextSize, Color::Rgb(0xb9d8c2),
                    {25, 0, 0});
        }
    }
}

// Builds the open pile's mark, the deck with its counter, and one glowing pointer for each of the
// two piles.
void PlayUI::BuildPiles() {
    const auto& pictures = context_.pictures;
    engine::Node& piles = Group(node(), "Piles");
    engine::Node& openMark = piles.AddChild("OpenPileMark");
    openMark.SetSize(table::kPileCardSize);
    openMark.SetLocalPosition(table::kOpenPileMark);
    parts_->openPileMark = &openMark;
    // Eight units larger than a card, so a rim of four shows on each side when a card lies on the
    // mark.
    Plate(openMark, pictures, "Outline", table::kPileCardSize + engine::Vec2{8, 8},
          Color::Rgb(0x000000, 70));

    engine::Node& deck = piles.AddChild("Deck");
    deck.SetSize(table::kPileCardSize + engine::Vec2{6, 6});
    deck.SetLocalPosition(table::kDeckMark);
    deck.AddComponent<Image>(pictures.Find("Table/deck"));
    parts_->deckObj = &deck;
    parts_->deckInitCard = &deck.AddComponent<Button>();
    // A tap on the deck goes through the same word handler as the turn buttons, with the word
    // "deck".
    parts_->deckInitCard->onClick().AddListener([this] { OnGamesOptions("deck"); });
    engine::Node& counter = deck.AddChild("Counter");
    counter.SetSize({54, 34});
    // On the deck's foot: below it the wait banner and the top row's hit markers reach.
    counter.SetLocalPosition({0, -44, 0});
    Plate(counter, pictures, "Plate", {54, 34});
    // The starting text matches the initial value of `DECK_CARDS`; change the two together.
    parts_->deckCardsTxt = &Caption(counter, "106", {54, 32}, ui::kMinTextSize, ui::kGold);
    parts_->deckCardsTxt->node().SetName("DeckCount");

    // The order of this list fixes the indices in `handIndicator`: 0 is the deck's pointer, 1 the
    // open pile's.
    for (engine::Vec3 at : {table::kDeckMark, table::kOpenPileMark}) {
        engine::Node& pointer = piles.AddChild("HandIndicator");
        pointer.SetSize(table::kPileCardSize + engine::Vec2{22, 22});
        pointer.SetLocalPosition(at);
        Image& glow =
            pointer.AddComponent<Image>(pictures.Find("Ui/panel"), engine::gfx::ImageType::Sliced);
        glow.SetColor(ui::kGold.WithAlpha(0.85f));
        glow.SetRaycastTarget(false);
        // Moves the glow behind the deck and the open pile's mark, so only the 11 units by which
        // it exceeds a card on each side stand out. This also reverses the two pointers among the
        // children, so find them through `handIndicator` and not by child index.
        pointer.SetAsFirstSibling();
        pointer.SetActive(false);
        parts_->handIndicator.push_back(&pointer);
    }
}

void PlayUI::BuildTurnButtons() {
    engine::Node& row = node().AddChild("TurnButtons");
    // Wide enough for all five buttons at once: 5 x 140 plus 4 gaps of 14 makes 756 of the 800
    // units.
    row.SetSize({800, 56});
    row.SetLocalPosition({0, -93, 0});
    auto& layout = row.AddComponent<engine::gfx::HorizontalLayout>();
    layout.SetSpacing(14);
    layout.SetAlign(engine::gfx::RowAlign::Center);
    parts_->turnButtonRow = &row;
    struct Choice {
        const char* word;
        const char* caption;
        ui::ButtonStyle style;
    };
    // The position in this table is the button's index in `tableBtns`, in the order noted at
    // `kTurnButtons`. The word doubles as the node's name and as the argument to `OnGamesOptions`,
    // so renaming one breaks the handler's match.
    const Choice choices[kTurnButtons] = {{"sort", "SORT", ui::ButtonStyle::Blue},
                                          {"group", "GROUP", ui::ButtonStyle::Blue},
                                          {"discard", "DISCARD", ui::ButtonStyle::Red},
                                          {"finish", "FINISH", ui::ButtonStyle::Gold},
                                          {"meld", "MELD", ui::ButtonStyle::Green}};
    for (int i = 0; i < kTurnButtons; ++i) {
        Button& button =
            ui::TextButton(row, context_.pictures, choices[i].caption, {140, 54}, choices[i].style);
        button.node().SetName(choices[i].word);
        // The listener runs long after this function has returned, so it captures its own copy of
        // the word and not a reference to the local table.
        const std::string word = choices[i].word;
        button.onClick().AddListener([this, word] { OnGamesOptions(word); });
        // Every turn button starts hidden.
        button.node().SetActive(false);
        parts_->tableBtns[static_cast<std::size_t>(i)] = &button;
    }
}

void PlayUI::BuildTopBar() {
    const auto& pictures = context_.pictures;
    engine::Node& bar = Group(node(), "TopBar");
    // The back button is kept in `parts_` because it can be disabled later; the menu, chat and
    // emoji buttons need no pointer, as only their listeners matter.
    parts_->playBackBtn = &IconButton(bar, pictures, "Back", "Icon/back", {-596, 318, 0});
    parts_->playBackBtn->onClick().AddListener([this] { OnPlayingOptionClick("back"); });
    IconButton(bar, pictures, "Menu", "Icon/menu", {596, 318, 0}).onClick().AddListener([this] {
        OnPlayingOptionClick("menu");
    });
    IconButton(bar, pictures, "Chat", "Icon/chat", {596, 40, 0}, 58).onClick().AddListener([this] {
        OnPlayingOptionClick("chat");
    });
    IconButton(bar, pictures, "Emoji", "Icon/emoji", {596, -28, 0}, 58)
        .onClick()
        .AddListener([this] { OnPlayingOptionClick("emoji"); });

    engine::Node& pot = bar.AddChild("Pot");
    pot.SetSize({210, 52});
    pot.SetLocalPosition(table::kPotMark);
    Plate(pot, pictures, "Plate", {210, 52});
    ui::Picture(pot, pictures, "Icon/chips", {36, 36}).node().SetLocalPosition({-78, 0, 0});
    parts_->bootValueOBJ = &pot;
    // Shifted right of the chips icon: the icon ends at x -60 and this text box begins at -57.
    parts_->bootValueTxt = &Caption(pot, "0", {150, 46}, ui::kBodyTextSize, ui::kGold, {18, 0, 0});
    parts_->bootValueTxt->node().SetName("PotText");

    engine::Node& description = bar.AddChild("Description");
    description.SetSize({200, 44});
    description.SetLocalPosition({235, 318, 0});
    Plate(description, pictures, "Plate", {200, 44}, kStrip);
    parts_->pointValueOBJ = &description;
    parts_->pointValueTxt = &Caption(description, "", {190, 40}, ui::kMinTextSize, ui::kLightText);

    engine::Node& code = bar.AddChild("PrivateCode");
    code.SetSize({250, 52});
    // Under the back button: beside it the piles' tops would run under the plate.
    code.SetLocalPosition({-510, 256, 0});
    Plate(code, pictures, "Plate", {250, 52}, kStrip);
    parts_->privateCodeOBJ = &code;
    Caption(code, "CODE", {70, 40}, ui::kMinTextSize, Color::Rgb(0xb9d8c2), {-80, 0, 0});
    // The three pieces share the 250 wide plate without overlap: "CODE" covers x -115 to -45, the
    // code itself -45 to 65, and the share button 75 to 121.
    parts_->privateCodeTxt =
        &Caption(code, "", {110, 44}, ui::kBodyTextSize, ui::kGold, {10, 0, 0});
    IconButton(code, pictures, "Share", "Icon/share", {98, 0, 0}, 46).onClick().AddListener([this] {
        OnPlayingOptionClick("privatecode");
    });
    code.SetActive(false);

    // The card-style button shows which of the two styles is in use through a window on two marks.
    engine::Node& style = bar.AddChild("CardStyle");
    style.SetSize({66, 92});
    style.SetLocalPosition(table::kCardStyleMark);
    Plate(style, pictures, "Plate", {66, 92});
    engine::Node& window = style.AddChild("Window");
    window.SetSize({52, 76});
    // Clips the two marks to the window, so the one moved away disappears without being
    // deactivated.
    window.AddComponent<engine::gfx::RectMask>();
    // `gs()` is reached only when an instance exists; without one the first style is assumed.
    const std::int32_t current = GS::Inst() ? gs().state().card_selection_index : 0;
    // Mark 0 shows the second style's face and rests in the window while that style is in use;
    // mark 1 shows the first style's.
    for (int mark = 0; mark < 2; ++mark) {
        Image& face =
            ui::Picture(window, pictures, mark == 0 ? "Cards1/k-1" : "Cards/k-1", {50, 74});
        // With index 1, mark 0 gives true == true and is in use, while mark 1 gives false == true
        // and is not. With index 0, or any value other than 1, the result is the other way round,
        // so exactly one mark is in use.
        const bool inUse = (mark == 0) == (current == 1);
        // The idle mark is 74 high and centred at -150, so its top edge is at -113, well below the
        // window's lower edge at -38.
        face.node().SetLocalPosition({0, inUse ? 0.f : -150.f, 0});
        face.SetRaycastTarget(false);
        parts_->cardsTypeRects[static_cast<std::size_t>(mark)] = &face.node();
    }
    style.AddComponent<Button>().onClick().AddListener(
        [this] { OnPlayingOptionClick("changecard"); });
    parts_->cardChangeBtn = &style;
    style.SetActive(false);
}

// Builds the side menu in its closed state, transparent and at `kHidden`, which is also where the
// "close" clip ends. The node itself stays active, so open or closed is a matter of position and
// alpha.
void PlayUI::BuildMenu() {
    const auto& pictures = context_.pictures;
    constexpr engine::Vec2 kSize{340, 560};
    constexpr engine::Vec3 kShown{460, -10, 0};
    constexpr engine::Vec3 kHidden{840, -10, 0};
    engine::Node& menu = node().AddChild("Menu");
    menu.SetSize(kSize);
    menu.SetLocalPosition(kHidden);
    parts_->menuFade = &menu.AddComponent<engine::gfx::CanvasGroup>();
    parts_->menuFade->SetAlpha(0);
    Plate(menu, pictures, "Plate", kSize, Color::Rgb(0x0b2a1a));
    Plate(menu, pictures, "Face", kSize - engine::Vec2{12, 12}, Color::Rgb(0x0b2a1a));
    Caption(menu, "<b>MENU</b>", {200, 50}, ui::kTitleTextSize, ui::kGold,
            {-40, kSize.y / 2 - 42, 0});
    IconButton(menu, pictures, "Close", "Icon/close", {kSize.x / 2 - 40, kSize.y / 2 - 40, 0}, 52)
        .onClick()
        .AddListener([this] { OnPlayingOptionClick("menuclose"); });
    struct Entry {
        const char* word;
        const char* caption;
        ui::ButtonStyle style;
    };
    // Listed from top to bottom. "back" is the same word the top bar's back button sends, so both
    // ways of leaving take one path through `OnPlayingOptionClick`.
    const Entry entries[] = {{"setting", "SETTINGS", ui::ButtonStyle::Blue},
                             {"rules", "RULES", ui::ButtonStyle::Blue},
                             {"invite", "INVITE", ui::ButtonStyle::Green},
                             {"getcoins", "FREE CHIPS", ui::ButtonStyle::Gold},
                             {"back", "LEAVE TABLE", ui::ButtonStyle::Red}};
    // The first button sits at 560 / 2 - 120 = 160, and the others follow at 72, -16, -104 and
    // -192. With a height of 64 and a step of 88, 24 units stay free between them. The last one
    // ends at -224, above the menu's lower edge at -280, so a sixth entry would not fit without a
    // smaller step.
    float y = kSize.y / 2 - 120;
    for (const Entry& entry : entries) {
        Button& button = ui::TextButton(menu, pictures, entry.caption, {270, 64}, entry.style);
        button.node().SetName(entry.word);
        button.node().SetLocalPosition({0, y, 0});
        const std::string word = entry.word;
        button.onClick().AddListener([this, word] { OnPlayingOptionClick(word); });
        y -= 88;
    }
    auto& animator = menu.AddComponent<engine::gfx::Animator>();
    using Step = engine::gfx::AnimStep;
    // The two clips mirror each other: "open" turns the menu opaque before it slides in, and
    // "close" slides it out before it turns transparent. Swapping the steps of either would hide
    // the slide. The near-zero fade time makes the alpha change look instant.
    animator.AddClip("open", {Step{Step::Kind::Fade, {}, 1, 0.01, engine::Ease::Linear},
                              Step{Step::Kind::MoveLocal, kShown, 1, 0.3, engine::Ease::OutExpo}});
    animator.AddClip("close", {Step{Step::Kind::MoveLocal, kHidden, 1, 0.25, engine::Ease::InExpo},
                               Step{Step::Kind::Fade, {}, 0, 0.01, engine::Ease::Linear}});
    parts_->menuAnimator = &animator;
    parts_->menu = &menu;
}

}  // namespace corvanta
