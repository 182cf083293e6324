/*
 * Plays a scripted practice hand on a dummy table. Once the nodes are built, GameTimerStart runs a
 * chain of routines from the waiting message through the deal to the opening of the cards, which
 * ends in onCardsOpened. After that ReAssignGroups sorts and frames the hand, and
 * StartMeldPlayerCards lays both melds in turn. sprd_i says which meld is due, hand_ keeps the
 * player's cards in their current order, and a card's parent node decides whether it belongs to
 * the hand or the table.
 */
#include "client/tutorial/tutorial_ui.hpp"

#include <algorithm>
#include <map>

#include "cards/card_code.hpp"
#include "client/look/art/names.hpp"
#include "client/look/ui/blocks.hpp"
#include "client/tutorial/tutorial_geometry.hpp"
#include "client/tutorial/tutorial_script.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/core/when.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {
namespace {

using namespace tutorial;

}  // namespace

// The context is held by reference and must outlive this component. Its seed fixes the guests'
// names and avatars, the only things drawn from random_.
TutorialUI::TutorialUI(TutorialContext& context) : context_(context), random_(context.seed) {}

void TutorialUI::Awake() {
    node().AddComponent<engine::gfx::CanvasGroup>().SetAlpha(0);
    Build();
    engine::Tween::Fade(node(), 1, 0.2).BindTo(*this);
}

void TutorialUI::OnEnable() {
    // Each enabling starts the melds over at the pure sequence.
    sprd_i = 0;
}

void TutorialUI::Build() {
    engine::Node& root = node();
    ui::TableBackground(root, context_.pictures);
    ui::Picture(root, context_.pictures, art::kDeckPicture, kPileCardSize)
        .node()
        .SetLocalPosition(kDeckMark);
    for (int seat = 0; seat < 3; ++seat) {
        engine::Node& place = root.AddChild("Seat" + std::to_string(seat));
        place.SetLocalPosition(kSeatMarks[seat]);
        auto& picture =
            ui::Picture(place, context_.pictures, art::kDefaultProfilePicture, {84, 84});
        picture.node().SetLocalPosition({-60, 0, 0});
        playerImgs_.emplace_back(picture);
        auto& name = ui::Label(place, "", {150, 40}, ui::kBodyTextSize, ui::kLightText,
                               engine::gfx::HAlign::Left);
        name.node().SetLocalPosition({62, 0, 0});
        nameTexts_.emplace_back(name);
    }
    meldParent_ = &root.AddChild("TableMelds");
    grpFrameParent_ = &root.AddChild("GroupFrames");
    userCardParent_ = &root.AddChild("UserCardParent");
    tempCardParent_ = &root.AddChild("TempCardParent");
    panels_ = {&Panel("View", "Practice game: nothing here costs chips", {}),
               &Panel("Pure", "Pure sequence", {"1-l-5", "1-l-6", "1-l-7", "1-l-8"}),
               &Panel("Set", "Set", {"1-k-9", "1-l-9", "1-f-9"}),
               &Panel("Joker", "Sequence with a joker", {"1-c-3", "1-c-4", "1-j-0", "1-c-6"})};
    // All six buttons share one place, so ShowTurnButton has to keep at most one of them active.
    for (std::size_t i = 0; i < kTurnButtons.size(); ++i) {
        auto& button = ui::TextButton(root, context_.pictures, std::string(kTurnCaptions[i]),
                                      {180, 54}, ui::ButtonStyle::Gold);
        button.node().SetName(std::string(kTurnButtons[i]));
        button.node().SetLocalPosition(kTurnButtonMark);
        const std::string key(kTurnButtons[i]);
        button.onClick().AddListener([this, key] { onPlayOptionsClick(key); });
        gameBtns_.push_back(&button.node());
    }
    ShowTurnButton(-1);
    messageBox_ = &ui::Panel(root, context_.pictures, {640, 70});
    messageBox_->SetName("MessageBox");
    messageBox_->SetLocalPosition({0, 150, 0});
    gameMessageTxt_ = ui::Label(*messageBox_, "", {620, 60});
    messageBox_->SetActive(false);
}

// An empty card list makes a thin strip with just the title, any other a tall panel with a row of
// cards. It starts hidden, and ShowPanel picks it by its name.
engine::Node& TutorialUI::Panel(const std::string& name, const std::string& title,
                                const std::vector<std::string>& cards) {
    const bool strip = cards.empty();
    engine::Node& panel = ui::Panel(node(), context_.pictures,
                                    strip ? engine::Vec2{600, 56} : engine::Vec2{600, 200});
    panel.SetName(name);
    panel.SetLocalPosition(strip ? kViewStripMark : kPanelMark);
    ui::Label(panel, title, {560, 40}, strip ? ui::kBodyTextSize : ui::kTitleTextSize)
        .node()
        .SetLocalPosition({0, strip ? 0.f : 72.f, 0});
    const float step = kPileCardSize.x + 10;
    // Centres the row: four cards stand at -1.5, -0.5, 0.5 and 1.5 steps. The count becomes a
    // float before 1 is taken off, because an unsigned 0 would wrap round.
    float x = -step * (static_cast<float>(cards.size()) - 1) / 2;
    for (const std::string& code : cards) {
        auto& card = ui::Picture(panel, context_.pictures, CardFacePicture(code), kPileCardSize);
        card.node().SetLocalPosition({x, -22, 0});
        x += step;
    }
    panel.SetActive(false);
    return panel;
}

void TutorialUI::ShowPanel(const std::string& name) {
    for (engine::Node* panel : panels_) panel->SetActive(panel->name() == name);
}

std::string TutorialUI::shownPanel() const {
    for (engine::Node* panel : panels_)
        if (panel->activeSelf()) return panel->name();
    return "";
}

// An index outside the list, such as -1, matches no button and so hides them all.
void TutorialUI::ShowTurnButton(int index) {
    for (std::size_t i = 0; i < gameBtns_.size(); ++i)
        gameBtns_[i]->SetActive(static_cast<int>(i) == index);
}

int TutorialUI::shownTurnButton() const {
    for (std::size_t i = 0; i < gameBtns_.size(); ++i)
        if (gameBtns_[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

void TutorialUI::onPlayOptionsClick(const std::string&) {
    // The dummy table's buttons only click; the steps drive the script.
}

std::string TutorialUI::gameMessage() const {
    const auto* text = gameMessageTxt_.get();
    return text ? text->text() : std::string();
}

bool TutorialUI::messageBoxShown() const {
    return messageBox_->activeSelf();
}

void TutorialUI::GameTimerStart() {
    StartRoutine(TypeTimer());
}

engine::Routine TutorialUI::TypeTimer() {
    messageBox_->SetActive(true);
    gameMessageTxt_->SetText("");
    const std::string message(kTimerMessage);
    for (std::size_t shown = 1; shown <= message.size(); ++shown) {
        co_await engine::WaitRealtime(0.1);
        gameMessageTxt_->SetText(message.substr(0, shown));
    }
    co_await engine::Wait(2);
    messageBox_->SetActive(false);
    gameMessageTxt_->SetText("");
    startGame();
}

void TutorialUI::startGame() {
    // Both bounds are included, and the two guests may draw the same number. Names are drawn
    // before avatars; another order would give other guests for the same seed.
    std::uniform_int_distribution<int> guestNumber(0, 998);
    std::uniform_int_distribution<int> avatar(0, art::kAvatarCount - 2);
    playerNames_[0] = "You";
    for (int seat = 1; seat < 3; ++seat)
        playerNames_[seat] = "Guest-" + std::to_string(guestNumber(random_));
    for (int seat = 0; seat < 3; ++seat) nameTexts_[seat]->SetText(playerNames_[seat]);
    // The callback may be unset; that and an empty answer both lead to the default picture.
    const std::string own = context_.profilePicture ? context_.profilePicture() : "";
    playerImgs_[0]->SetSprite(
        context_.pictures.Find(own.empty() ? std::string(art::kDefaultProfilePicture) : own));
    for (int seat = 1; seat < 3; ++seat)
        playerImgs_[seat]->SetSprite(
            context_.pictures.Find("Avatar/" + std::to_string(avatar(random_))));
    hand_.clear();
    StartRoutine(DistributeCards());
}

// The new card shows its back and lies on the deck at its starting size. The caller moves it to
// its place, and OpenCards turns over those that are to be seen.
TCardCell& TutorialUI::MakeCard(const std::string& code, engine::Node& parent) {
    engine::Node& node = parent.AddChild(code);
    node.SetTag(TCardCell::kTag);
    node.SetSize(kHandCardSize);
    auto& image =
        node.AddComponent<engine::gfx::Image>(context_.pictures.Find(art::kCardBackPicture));
    auto& card = node.AddComponent<TCardCell>(context_.pictures, image, code);
    card.upFactor = kUpFactor;
    node.SetLocalPosition(kDeckMark);
    node.SetSize(kDealStartSize);
    return card;
}

engine::Routine TutorialUI::DistributeCards() {
    const float gap = (kHandRightX - kHandLeftX) / 13;
    cardGapVal = gap;
    for (std::size_t j = 0; j < kPlayerCards.size(); ++j) {
        TCardCell& mine = MakeCard(std::string(kPlayerCards[j]), *userCardParent_);
        ++dealtCards_;
        hand_.emplace_back(mine);
        // Centre of slot j: card 0 stands half a gap in from the left end, card 12 half a gap in
        // from the right.
        const float x = kHandLeftX + gap * 0.5f + gap * static_cast<float>(j);
        engine::Tween::MoveLocal(mine.node(), {x, kHandBaseY, 0}, 0.5)
            .SetEase(engine::Ease::OutExpo);
        engine::Tween::Size(mine.node(), kHandCardSize, 0.5).SetEase(engine::Ease::OutExpo);
        co_await engine::WaitRealtime(0.02);
        for (int seat = 1; seat < 3; ++seat) {
            TCardCell& dummy = MakeCard(std::string(kGuestCard), *tempCardParent_);
            ++dealtCards_;
            engine::Tween::MoveLocal(dummy.node(), kSeatMarks[seat], 0.4);
            node().engine().Destroy(dummy.node(), 0.4);
            co_await engine::WaitRealtime(0.02);
        }
    }
    co_await OpenCards();
}

engine::Routine TutorialUI::OpenCards() {
    openCards_.emplace_back(kOpenCard);
    TCardCell& open = MakeCard(std::string(kOpenCard), *tempCardParent_);
    engine::Tween::MoveLocal(open.node(), kOpenPileMark, 0.6).SetEase(engine::Ease::OutExpo);
    co_await engine::Tween::RotateLocal(open.node(), {0, 90, 0}, 0.2);
    open.ShowFace();
    open.node().SetSize(kPileCardSize);
    co_await engine::Tween::RotateLocal(open.node(), {0, 0, 0}, 0.3);
    co_await engine::Wait(0.3);
    for (TCardCell* card : UserCards()) {
        co_await engine::NextFixedStep();
        engine::Handle<TCardCell> live(*card);
        co_await engine::Tween::RotateLocal(card->node(), {0, 90, 0}, 0.15);
        // The card may go during the awaited turn, hence the handle. The turn back is not awaited,
        // so the next card can start meanwhile.
        if (TCardCell* still = live.get()) {
            still->ShowFace();
            still->node().SetSize(kHandCardSize);
            engine::Tween::RotateLocal(still->node(), {0, 0, 0}, 0.1);
        }
    }
    if (onCardsOpened) onCardsOpened();
    ShowTurnButton(0);
}

// Leaves out cards that are gone or about to go, so an index in this list can differ from the one
// in hand_.
std::vector<TCardCell*> TutorialUI::UserCards() const {
    std::vector<TCardCell*> out;
    for (const auto& handle : hand_)
        if (TCardCell* card = handle.get(); card && !card->node().destroyRequested())
            out.push_back(card);
    return out;
}

// Counts on the dealt order, where indexes 3 to 6 are the hearts 8, 9, 10 and Jack, so it has to
// run before AssignGroups reorders hand_ by suit.
void TutorialUI::LiftCards3To6() {
    std::vector<TCardCell*> hand = UserCards();
    for (std::size_t i = 3; i <= 6 && i < hand.size(); ++i) {
        const engine::Vec3 at = hand[i]->node().localPosition();
        engine::Tween::MoveLocal(
            hand[i]->node(), {at.x, at.y + kLiftUnits * engine::kCanvasUnitsPerWorldUnit, 0}, 0.5)
            .BindTo(*hand[i]);
    }
}

engine::RoutineHandle TutorialUI::ReAssignGroups(double delay) {
    return StartRoutine(Regroup(delay));
}

// The order matters. The 0.3 second wait outlasts the 0.25 second slide of ArrangeHand, so the
// frames are measured on cards at rest, and raising follows because ArrangeHand puts the whole
// hand down.
engine::Routine TutorialUI::Regroup(double delay) {
    if (delay > 0) co_await engine::Wait(delay);
    AssignGroups();
    co_await engine::EndOfFrame();
    ArrangeHand();
    co_await engine::Wait(0.3);
    BuildGroupFrames();
    RaiseNextMeld();
    ShowTurnButton(4);
}

// Groups by suit in suit order, each group by rank: what the Sort button does at the table.
void TutorialUI::AssignGroups() {
    // Read from the parent node and not from hand_, so a card moved to the table has already
    // dropped out.
    std::vector<TCardCell*> hand;
    for (std::size_t i = 0; i < userCardParent_->childCount(); ++i) {
        engine::Node& child = userCardParent_->child(i);
        if (child.destroyRequested()) continue;
        if (auto* card = child.GetComponent<TCardCell>()) hand.push_back(card);
    }
    auto suit = [](const TCardCell* card) {
        return cards::SuitOrder(cards::ReadSuitLetter(card->code())).value_or(4);
    };
    std::stable_sort(hand.begin(), hand.end(), [&](const TCardCell* a, const TCardCell* b) {
        if (suit(a) != suit(b)) return suit(a) < suit(b);
        return cards::ReadRank(a->code()) < cards::ReadRank(b->code());
    });
    std::map<int, int> groupOfSuit;
    for (TCardCell* card : hand) {
        const int s = suit(card);
        // The right side is evaluated before the new key goes in, so the first suit gets group 0,
        // the next 1, and the numbers have no holes even after a suit has left the hand.
        if (!groupOfSuit.contains(s)) groupOfSuit[s] = static_cast<int>(groupOfSuit.size());
        card->group = groupOfSuit[s];
    }
    group_Number = static_cast<int>(groupOfSuit.size());
    hand_.clear();
    for (std::size_t i = 0; i < hand.size(); ++i) {
        hand[i]->node().SetSiblingIndex(i);
        hand_.emplace_back(*hand[i]);
    }
}

void TutorialUI::ArrangeHand() {
    std::vector<TCardCell*> hand = UserCards();
    if (hand.empty()) return;
    const float width = kHandRightX - kHandLeftX;
    // Each change of group takes half a slot more. The full hand of 13 in four suits makes 14.5
    // slots, so the gap is width / 14.5 and the row runs from -6.75 to 6.75 gaps. With 9 cards
    // left in four groups there are 10.5 slots, and the cap of width / 14 keeps the cards from
    // spreading out.
    const float slots =
        static_cast<float>(hand.size()) + 0.5f * static_cast<float>(group_Number - 1);
    const float gap = std::min(width / 14, width / slots);
    cardGapVal = gap;
    float x = -gap * (slots - 1) / 2;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (i > 0 && hand[i]->group != hand[i - 1]->group) x += gap * 0.5f;
        engine::Tween::CancelAll(hand[i]->node());
        hand[i]->isCardUp = false;
        hand[i]->CardDOWN(kHandBaseY);
        engine::Tween::MoveLocal(hand[i]->node(), {x, kHandBaseY, 0}, 0.25).BindTo(*hand[i]);
        x += gap;
    }
}

void TutorialUI::BuildGroupFrames() {
    // Counts on Destroy leaving the frame in the child list for the moment, as removal on the spot
    // would shift the indexes.
    for (std::size_t i = 0; i < grpFrameParent_->childCount(); ++i)
        node().engine().Destroy(grpFrameParent_->child(i));
    std::map<int, std::pair<float, float>> spans;
    for (TCardCell* card : UserCards()) {
        const float x = card->node().localPosition().x;
        // A new group starts with both ends at this card, so a lone card gets a frame one card
        // wide.
        auto [it, fresh] = spans.try_emplace(card->group, x, x);
        it->second.first = std::min(it->second.first, x);
        it->second.second = std::max(it->second.second, x);
    }
    for (const auto& [group, span] : spans) {
        // Three pictures serve all the groups: group 3 uses the first one again.
        auto& frame =
            ui::Picture(*grpFrameParent_, context_.pictures, art::kGroupFramePictures[group % 3],
                        {span.second - span.first + kHandCardSize.x, kFrameHeight});
        frame.node().SetName("GPF-" + std::to_string(group));
        frame.node().SetLocalPosition({(span.first + span.second) / 2, kFrameY, 0});
    }
}

void TutorialUI::RaiseNextMeld() {
    // Only the slice of kUpcards now due is raised. In the first pass the Queen of hearts stays
    // down, though it shares a group with the sequence.
    const std::size_t first = sprd_i == 0 ? 0 : 4;
    const std::size_t last = sprd_i == 0 ? 4 : 7;
    for (TCardCell* card : UserCards()) {
        const bool inMeld = std::find(kUpcards.begin() + first, kUpcards.begin() + last,
                                      card->code()) != kUpcards.begin() + last;
        if (inMeld) card->CardUP(kHandBaseY, upOrder_++);
    }
}

void TutorialUI::StartMeldPlayerCards() {
    StartRoutine(MeldPlayerCards());
}

// The first run lays the pure sequence, waits 2 seconds, reports it, waits 2 more and starts the
// second run, which lays the set and ends at the co_return.
engine::Routine TutorialUI::MeldPlayerCards() {
    tableMelds_.clear();
    const std::size_t first = sprd_i == 0 ? 0 : 4;
    const std::size_t last = sprd_i == 0 ? 4 : 7;
    std::vector<engine::Handle<TCardCell>> meld;
    int group = -1;
    for (std::size_t i = first; i < last; ++i) {
        // UserCards returns a list of its own, so cards can change parent inside the loop. The
        // break takes one card for each code.
        for (TCardCell* card : UserCards()) {
            if (card->code() != kUpcards[i]) continue;
            if (meld.empty()) group = card->group;
            card->node().SetParent(*meldParent_, true);
            card->cardAnimate = true;
            meld.emplace_back(*card);
            break;
        }
    }
    std::vector<std::string> codes;
    // The set starts four card steps and a gap further right, past the sequence already on the
    // table.
    float x = kMeldRowStart.x + (sprd_i == 0 ? 0 : 4 * kMeldCardStep + kMeldGap);
    for (const auto& handle : meld) {
        if (TCardCell* card = handle.get()) {
            codes.push_back(card->code());
            card->CardDOWN(card->node().localPosition().y);
            card->tableSpreadAnimation({x, kMeldRowStart.y, 0}, kMeldCardSize);
            x += kMeldCardStep;
        }
    }
    tableMelds_.push_back(codes);
    // Until here hand_ still lists the cards just laid; it is rebuilt from what remains under
    // userCardParent_.
    hand_.clear();
    for (std::size_t i = 0; i < userCardParent_->childCount(); ++i)
        if (auto* card = userCardParent_->child(i).GetComponent<TCardCell>())
            hand_.emplace_back(*card);
    // If no card was found, group is still -1 and no frame has that name, since groups count from
    // 0.
    if (engine::Node* frame = grpFrameParent_->FindChild("GPF-" + std::to_string(group)))
        node().engine().Destroy(*frame);
    ReAssignGroups(0);
    co_await engine::Wait(2);
    if (sprd_i != 0) co_return;
    if (onFirstMeldLaid) onFirstMeldLaid();
    sprd_i = 1;
    co_await engine::Wait(2);
    StartRoutine(MeldPlayerCards());
}

// Gives four codes after the first run and seven after the second, because both runs put their
// cards under the same parent.
std::vector<std::string> TutorialUI::cardsOnTable() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < meldParent_->childCount(); ++i)
        if (auto* card = meldParent_->child(i).GetComponent<TCardCell>())
            out.push_back(card->code());
    return out;
}

}  // namespace corvanta
