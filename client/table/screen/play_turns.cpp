// Turns: the turn start, the turn buttons and their checks, draws, discards, time-outs and the
// reshuffle, and the open pile from a snapshot.
#include <algorithm>

#include "client/look/ui/blocks.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/result/turn_label.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/play_ui_parts.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {
namespace {

void Notice(const std::string& text, double seconds) {
    if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, seconds);
}

void TableLoading() {
    if (auto indicator = PlayPreloader::Inst()) indicator->Play(10);
}

// The values are indexes into tableBtns, so they must keep the order in which the buttons are
// stored there.
enum Btn { kSort = 0, kGroup = 1, kDiscard = 2, kFinish = 3, kMeld = 4 };

}  // namespace

// Ends the previous turn in full before looking up the new seat, so a seat number with no player
// leaves nobody marked as on turn and userTurn false.
void PlayUI::TurnStarted(const msg::TurnStart& turn, std::int32_t turnSeconds) {
    SetBackInteractable(true);
    DisableAllUserTurn();
    DisableMarkers();
    ResetData();
    resultDeclared = false;
    HUDPlayer* player = FindSeat(turn.nt);
    if (!player) return;
    player->isTurn = true;
    player->TurnTimer(static_cast<float>(turnSeconds));
    // Also called for an opponent's turn, with false, which switches off the deck and the open
    // pile for the local player.
    EnableUserTurn(player->isLocalUser());
    // When the message carries a count it replaces the running one, which draws and discards
    // otherwise step up and down by one.
    if (turn.cc) player->totalCards = *turn.cc;
}

void PlayUI::EnableUserTurn(bool isMyTurn) {
    userTurn = isMyTurn;
    DeckHandIndicator(isMyTurn);
    if (isMyTurn && gs().state().isVibrate && context_.vibrate) context_.vibrate();
}

// Keeps the two places to draw from, the deck and the open card, in step with the hand pointers.
// There may be no open card, in which case only the deck and the pointers change.
void PlayUI::DeckHandIndicator(bool on) {
    parts_->deckInitCard->SetInteractable(on);
    HandIndicator(on);
    if (CardCell* open = OpenCard()) open->SetButton(on);
}

void PlayUI::HandIndicator(bool on) {
    for (engine::Node* pointer : parts_->handIndicator) pointer->SetActive(on);
}

// Reading the first pointer is enough, since HandIndicator switches them together.
bool PlayUI::handIndicatorShown() const {
    return parts_->handIndicator.front()->activeSelf();
}

bool PlayUI::deckTapOn() const {
    return parts_->deckInitCard->interactable();
}

// Stops further draws by tap but leaves userTurn set. Discards are held back separately, through
// isValidTimer.
void PlayUI::TurnTimerExpired() {
    DeckHandIndicator(false);
}

bool PlayUI::turnButtonShown(int index) const {
    return parts_->tableBtns.at(static_cast<std::size_t>(index))->node().activeSelf();
}

// Decides which turn buttons to show from the raised cards, the turn flags and the timer. It has
// to run again whenever one of these changes, as nothing here watches them.
void PlayUI::showPlayOption(bool allHide) {
    auto show = [this](int index, bool shown) {
        parts_->tableBtns[static_cast<std::size_t>(index)]->node().SetActive(shown);
    };
    if (allHide) {
        for (int i = 0; i < kTurnButtons; ++i) show(i, false);
        DisableMarkers();
        return;
    }
    const std::vector<CardCell*> hand = UserCards();
    // Raised cards are listed in the order they were raised, not as they lie in the hand, so
    // back() is the latest one.
    auto raised = [&hand] {
        std::vector<CardCell*> up;
        for (CardCell* card : hand) {
            if (card->isCardUp) up.push_back(card);
        }
        std::sort(up.begin(), up.end(),
                  [](CardCell* a, CardCell* b) { return a->card()->upOrder < b->card()->upOrder; });
        return up;
    };
    std::vector<CardCell*> up = raised();
    show(kSort, hand.size() > 2);
    auto selection = [this](const std::vector<CardCell*>& cells) {
        return validator_.GetSequenceType(GetCARD_List(cells, false), false).groupType;
    };
    GroupType kind = selection(up);
    if (up.size() > 1 && kind == GroupType::None) {
        // A selection only grows while it stays a valid group in the order of raising.
        const std::string last = up.back()->code();
        gs().CardUpDownAction(last, "down");
        gs().CardUpDownAction(last, "up");
        // The list and its group type are read again after the two actions, so the buttons below
        // follow the cards' flags as they now stand.
        up = raised();
        kind = selection(up);
    }
    show(kGroup, up.size() > 1 && kind != GroupType::None);
    const std::size_t down = hand.size() - up.size();
    // A discard needs exactly one raised card, a card already drawn this turn and time left on the
    // clock.
    const bool discard = userTurn && cardTaken && up.size() == 1 && isValidTimer;
    show(kDiscard, discard);
    // Finish appears when the raised card is the last one in the hand: one card held and that one
    // raised.
    show(kFinish, discard && hand.size() < 2);
    // A meld needs at least three raised cards forming a group and one card left over to discard.
    // With five cards in hand, four raised pass because one stays down; raising all five hides the
    // button.
    show(kMeld, userTurn && cardTaken && up.size() > 2 && down >= 1 && kind != GroupType::None);
    RefreshMarkers();
}

// Handles the turn buttons by word. The checks are repeated here with a notice for each, so a tap
// that arrives when the button no longer applies tells the player why nothing happens.
void PlayUI::OnGamesOptions(const std::string& word) {
    gs().PlaySFX(0);
    if (word == "deck") {
        if (userTurn) TakeCardFromDeck(0);
    } else if (word == "group") {
        std::vector<CardCell*> up;
        for (CardCell* card : UserCards()) {
            if (card->isCardUp) up.push_back(card);
        }
        std::sort(up.begin(), up.end(),
                  [](CardCell* a, CardCell* b) { return a->card()->upOrder < b->card()->upOrder; });
        // The cards are passed in raising order, the same order showPlayOption used to judge the
        // group.
        GroupCard(GetCARD_List(up, false));
    } else if (word == "discard" || word == "finish") {
        if (!cardTaken) {
            Notice("Please first take deck or face card.", 2);
            return;
        }
        // Takes the first raised card in hand order, whatever order the cards were raised in.
        CardCell* first = nullptr;
        for (CardCell* card : UserCards()) {
            if (card->isCardUp) {
                first = card;
                break;
            }
        }
        if (!first) {
            Notice("Please select a card to discard and then tap here.", 2.5);
        } else if (!isValidTimer) {
            Notice("Time-out", 2);
        } else {
            // "discard" and "finish" share this path and send the same request.
            THROWCard(*first);
        }
    } else if (word == "meld") {
        SendMeld();
    } else if (word == "sort") {
        if (!resultDeclared) SortCard();
    }
}

// Only sends the request; 0 means the deck and any other index the open pile. No card moves until
// CardTaken handles the resulting message.
void PlayUI::TakeCardFromDeck(int index) {
    TableLoading();
    gs().Send(index == 0 ? request::PickFromDeck() : request::PickFromOpenPile());
}

// Runs for draws from either place, despite the name. It clears pickedOpenCard, so UserTakeCard
// must set that after this call and not before.
void PlayUI::CardTakenFromDeck() {
    cardTaken = true;
    pickedOpenCard.clear();
    parts_->deckInitCard->SetInteractable(false);
}

void PlayUI::CardTaken(const msg::CardTaken& taken) {
    // The deck shrinks whether or not the seat is found, so the counter stays right for a player
    // not shown here.
    if (taken.fromDeck) --DECK_CARDS;
    HUDPlayer* player = FindSeat(taken.si);
    if (player) {
        if (player->isLocalUser()) {
            UserTakeCard(taken.fromDeck, taken.card);
        } else {
            OpponentTakeCard(taken.fromDeck, taken.card, *player);
        }
        ++player->totalCards;
    }
    HandIndicator(false);
}

// The card now on top of the open pile once the top one has been taken away.
CardCell* PlayUI::TopOfOpenPile(const CardCell* leaving) const {
    engine::Node& pile = tempCardParent();
    // Walks from the last child, which lies on top, down to the first. The test comes before the
    // decrement, so an unsigned index ends cleanly: three children are visited as 2, 1, 0.
    for (std::size_t i = pile.childCount(); i-- > 0;) {
        engine::Node& child = pile.child(i);
        CardCell* card = child.GetComponent<CardCell>();
        // Passes over the card being taken, cards already on their way out and cards whose face is
        // not showing.
        if (card && card != leaving && !child.destroyRequested() && card->faceShown()) return card;
    }
    return nullptr;
}

// Moves the drawn card into the hand. The card belongs to the hand's parent from the start and
// flies there from the deck or pile, with its input switched off until it arrives.
void PlayUI::UserTakeCard(bool isDeck, const std::string& code) {
    gs().PlaySFX(3);
    CardTakenFromDeck();
    StartRoutine(showGameBlockPanel(1));
    const std::vector<CardCell*> hand = UserCards();
    // The hand is read before the new card joins it, so back() is the old last card. If that lies
    // at x 120 and the gap is 40, the new card heads for 160; an empty hand starts at 0.
    const float x = hand.empty() ? 0 : hand.back()->node().localPosition().x + cardGapVal;
    const engine::Vec3 target{x, table::kHandBaseY, 0};
    // The random part counts in thousandths of a second: a draw of 150 gives 0.35 seconds.
    const float t = 0.2f + static_cast<float>(gs().Draw(201)) / 1000.f;
    CardCell* drawn = nullptr;
    if (isDeck) {
        CardCell& card = GetCardCell(code);
        card.SetHandler(false);
        card.SetButton(false);
        ShowCardWithImageTEST(card);
        card.node().SetParent(userCardParent(), false);
        card.node().SetLocalPosition(table::kDeckMark);
        drawn = &card;
    } else if (CardCell* open = OpenCard()) {
        pickedOpenCard = code;
        // The pile's next card becomes the open card before this one leaves. The leaving card is
        // still a child of the pile at this point, which is why it is passed in to be skipped.
        SetOpenCard(TopOfOpenPile(open));
        open->node().SetParent(userCardParent(), false);
        open->node().SetLocalPosition(table::kOpenPileMark);
        engine::Handle<CardCell> turning(open);
        engine::Tween::RotateLocal(open->node(), {0, 0, 0}, t / 2).OnComplete([this, turning] {
            if (CardCell* cell = turning.get()) ShowCardWithImage(*cell);
        });
        open->SetHandler(false);
        open->SetButton(false);
        drawn = open;
    }
    if (drawn) {
        engine::Tween::MoveLocal(drawn->node(), target, t).SetEase(engine::Ease::OutExpo);
        // Dragging is allowed again only after the flight, so the tween and the player's finger
        // never move the card at the same time.
        StartRoutine(EnableScriptObj(engine::Handle<CardCell>(drawn), t));
    }
    // After a pile draw this is the card just uncovered. It is locked as well, because a turn
    // allows one draw.
    if (CardCell* top = OpenCard()) {
        top->SetHandler(false);
        top->SetButton(false);
    }
    ReAssignGroups(t + 0.1f);
}

void PlayUI::OpponentTakeCard(bool isDeck, const std::string& code, HUDPlayer& player) {
    gs().PlaySFX(3);
    const float t = 0.5f + static_cast<float>(gs().Draw(301)) / 1000.f;
    CardCell* card = nullptr;
    if (isDeck) {
        // A deck draw may arrive without a card code; a fixed one then stands in, so there is
        // still a cell to animate.
        card = &GetCardCell(code.empty() ? "0-j-0" : code);
        card->node().SetLocalPosition(table::kDeckMark);
        card->node().SetSize(table::kPileCardSize);
    } else if (CardCell* open = OpenCard()) {
        SetOpenCard(TopOfOpenPile(open));
        card = open;
        card->node().SetAsLastSibling();
        card->node().SetLocalPosition(table::kOpenPileMark);
        engine::Tween::RotateLocal(card->node(), {0, 0, 0}, t / 2);
    }
    // Reached with null when the draw is from the pile but no open card is known; the caller still
    // counts the card.
    if (!card) return;
    card->SetHandler(false);
    card->SetButton(false);
    engine::Tween::MoveLocal(card->node(), player.node().localPosition(), t);
    engine::Tween::Scale(card->node(), {0.5f, 0.5f, 0.5f}, t).SetEase(engine::Ease::OutExpo);
    // Removed as the flight ends. Opponents hold no card cells, only the number in totalCards.
    engine::Destroy(card->node(), t);
}

// The local player's own discard. It is shown at once and then sent, without waiting for an
// answer, so CardDiscarded does not animate the local seat a second time.
void PlayUI::THROWCard(CardCell& card) {
    // The comparison is by card code, and the refusal comes before anything is changed, so the
    // card stays raised in the hand.
    if (!pickedOpenCard.empty() && pickedOpenCard == card.code()) {
        Notice("Cards taken from the Discard Pile cannot be discarded in th same turn.", 3);
        return;
    }
    card.isCardUp = false;
    card.SetSelectedTint(false);
    const std::string code = card.code();
    UserTHROWCard(code, false);
    SMALLWaitLbl("");
    TableLoading();
    gs().Send(request::Discard(code));
}

void PlayUI::DropOnOpenPile(CardCell& card, engine::Vec3 point) {
    const engine::Vec3 pile = table::kOpenPileMark;
    const engine::Vec2 half = table::kPileCardSize * 0.5f;
    // Left and bottom edges belong to the pile, right and top do not.
    const bool onPile = point.x >= pile.x - half.x && point.x < pile.x + half.x &&
                        point.y >= pile.y - half.y && point.y < pile.y + half.y;
    // Applies the same conditions as the discard button, though the card need not be raised. A
    // drop that fails them sends nothing.
    if (onPile && userTurn && cardTaken && isValidTimer) THROWCard(card);
}

void PlayUI::OnDrop(engine::Node& dragged, const engine::gfx::PointerEvent& event) {
    CardCell* card = dragged.GetComponent<CardCell>();
    // Cards still in flight have their handler off, and during the deal no drop counts.
    if (!card || !card->handlerOn() || isDistributing) return;
    // The pile's mark is given in the table's own coordinates, so the pointer is converted from
    // world space before it is compared.
    DropOnOpenPile(*card, node().InverseTransformPoint(event.worldPosition));
}

// Serves both the player's own discard and one made by the server on a time-out. A code that is
// not in the hand ends here, with the turn flags untouched.
void PlayUI::UserTHROWCard(const std::string& code, bool) {
    gs().PlaySFX(3);
    CardCell* card = HandCard(code);
    if (!card) return;
    // Group data is wiped while the card leaves the hand, so the pile card carries no trace of its
    // old group into later grouping.
    card->card()->GROUP_N0 = 0;
    card->card()->card_group_type = GroupType::None;
    card->node().SetParent(tempCardParent(), false);
    std::erase_if(hand_, [card](const engine::Handle<CardCell>& h) { return h.get() == card; });
    THROWCardMove(*card);
}

void PlayUI::THROWCardMove(CardCell& card) {
    card.SetSelectedTint(false);
    engine::Tween::Scale(card.node(), {1, 1, 1}, 0.5);
    engine::Tween::MoveLocal(card.node(), table::kOpenPileMark, 0.6).SetEase(engine::Ease::OutExpo);
    engine::Handle<CardCell> landing(card);
    engine::Tween::RotateLocal(card.node(), {0, 0, 0}, 0.2).OnComplete([this, landing] {
        // The turn takes 0.2 seconds and the move 0.6, so the face appears while the card is still
        // on its way.
        if (CardCell* cell = landing.get()) ShowOpenCardWithImage(*cell);
    });
    SetOpenCard(&card);
    // Closes the turn locally at once. Both flags are conditions for a discard, so a second one is
    // refused before the server replies.
    cardTaken = false;
    userTurn = false;
    card.SetHandler(false);
    card.SetButton(false);
    ReAssignGroups(0.2f);
}

// An opponent's card has no cell yet, so one is made at the player's place and flown to the pile
// face up. It becomes the open card immediately, not on landing.
void PlayUI::RobotTHROWCard(const std::string& code, HUDPlayer& player) {
    gs().PlaySFX(3);
    CardCell& card = GetCardCell(code);
    SetOpenCard(&card);
    card.node().SetLocalPosition(player.node().localPosition());
    engine::Tween::MoveLocal(card.node(), table::kOpenPileMark, 0.8).SetEase(engine::Ease::OutExpo);
    ShowOpenCardWithImage(card);
    card.SetHandler(false);
}

void PlayUI::CardDiscarded(const msg::Discarded& discarded) {
    if (HUDPlayer* player = FindSeat(discarded.si)) {
        if (!player->isLocalUser()) RobotTHROWCard(discarded.card, *player);
        // The flag has three states: true shows label 2, false shows label 1, and an absent value
        // shows no label.
        if (discarded.rummyOut) LabelAnimate(*discarded.rummyOut ? 2 : 1, *player, false);
        --player->totalCards;
    }
    // Stands outside the seat check, so the pile is swept even when the discarding seat is unknown
    // here. The counter takes the new deck size at once, while the sweep is still running.
    if (discarded.reshuffle) {
        StartRoutine(ReShuffleDeck(discarded.card));
        DECK_CARDS = discarded.reshuffle->pickCardPileCount;
    }
}

// Reports the time-out, then plays the card the server threw for the player, if there was one, and
// last a reshuffle.
void PlayUI::TurnTimedOut(const msg::TurnTimeout& timeout) {
    HUDPlayer* player = FindSeat(timeout.turnSeatIndex);
    if (player) {
        player->player_.timeoutCount = timeout.timeOutCount;
        player->updateLifess();
        Notice(player->player_.userName + " timed out", 2);
    }
    if (timeout.ctth) {
        // Codes are longer than two characters, so a shorter value means that no card was thrown.
        // A present but short ctth also rules out the tctth branch, which is tried only when ctth
        // is absent.
        if (timeout.ctth->size() > 2 && player) {
            if (player->isLocalUser()) {
                UserTHROWCard(*timeout.ctth, false);
            } else {
                RobotTHROWCard(*timeout.ctth, *player);
            }
            --player->totalCards;
        }
    } else if (timeout.tctth.size() > 2) {
        OpenTimeOutOpenCard(timeout.tctth);
    }
    if (timeout.reshuffle) {
        StartRoutine(ReShuffleDeck(timeout.Card()));
        DECK_CARDS = timeout.reshuffle->pickCardPileCount;
    }
}

// The card comes from the local hand if it is there; otherwise a new cell starts at the deck.
void PlayUI::OpenTimeOutOpenCard(const std::string& code) {
    CardCell* card = HandCard(code);
    if (card) {
        std::erase_if(hand_, [card](const engine::Handle<CardCell>& h) { return h.get() == card; });
        card->node().SetParent(tempCardParent(), false);
    } else {
        card = &GetCardCell(code);
        card->node().SetLocalPosition(table::kDeckMark);
    }
    SetOpenCard(card);
    engine::Tween::MoveLocal(card->node(), table::kOpenPileMark, 0.6)
        .SetEase(engine::Ease::OutExpo);
    engine::Handle<CardCell> turning(card);
    // The card turns until it stands edge-on at 90 degrees, where the change to its face is
    // hardest to see.
    engine::Tween::RotateLocal(card->node(), {0, 90, 0}, 0.2).OnComplete([this, turning] {
        if (CardCell* cell = turning.get()) ShowOpenCardWithImage(*cell);
    });
    card->SetHandler(false);
    ReAssignGroups(0.1f);
}

// Takes the code by value because the routine outlives the message it came from. Pile cards
// bearing that code stay; the others fly to the deck one after another.
engine::Routine PlayUI::ReShuffleDeck(std::string code) {
    Notice("Deck Reshuffling", 2);
    // The cards are gathered before the first wait, since the pile can gain or lose children
    // between steps. Handles let a card that has vanished meanwhile be passed over.
    std::vector<engine::Handle<CardCell>> sweep;
    engine::Node& pile = tempCardParent();
    for (std::size_t i = 0; i < pile.childCount(); ++i) {
        CardCell* card = pile.child(i).GetComponent<CardCell>();
        if (card && card->code() != code) sweep.emplace_back(*card);
    }
    for (const auto& handle : sweep) {
        if (CardCell* card = handle.get()) {
            engine::Tween::MoveLocal(card->node(), table::kDeckMark, 0.2)
                .SetEase(engine::Ease::OutExpo);
            engine::Destroy(card->node(), 0.2);
        }
        co_await engine::NextFixedStep();
    }
}

// Rebuilds the pile from the snapshot in list order. For cards a, b, c, first_open_card becomes a,
// and c ends on top as the open card. An empty list leaves the deck visible with no new open card.
void PlayUI::ReInitopenCard(const std::vector<std::string>& codes) {
    // Hiding first is what destroys the old pile; showing only restores the deck's scale.
    DeckVisible(false);
    DeckVisible(true);
    CardCell* last = nullptr;
    bool first = true;
    for (const std::string& code : codes) {
        CardCell& card = GetCardCell(code);
        ShowCardWithImageTEST(card);
        card.node().SetLocalPosition(table::kOpenPileMark);
        card.node().SetSize(table::kPileCardSize);
        if (first) first_open_card = code;
        first = false;
        last = &card;
    }
    if (last) {
        last->SetButton(true);
        SetOpenCard(last);
    }
}

// The deck is hidden by scale, and LateUpdate reads that scale to decide whether to show the open
// pile's mark. Hiding also destroys the pile's cards, so a later show does not bring them back.
void PlayUI::DeckVisible(bool show) {
    if (show) {
        parts_->deckObj->SetLocalScale({1, 1, 1});
        return;
    }
    HandIndicator(false);
    parts_->deckObj->SetLocalScale({0, 0, 0});
    if (CardCell* open = OpenCard()) open->node().SetActive(false);
    engine::Node& pile = tempCardParent();
    for (std::size_t i = 0; i < pile.childCount(); ++i) engine::Destroy(pile.child(i));
}

engine::Routine PlayUI::showGameBlockPanel(float seconds) {
    parts_->gameBlockPanel->SetActive(true);
    co_await engine::WaitRealtime(seconds);
    parts_->gameBlockPanel->SetActive(false);
}

// Holds a handle rather than a pointer, because the card can be destroyed during the wait.
engine::Routine PlayUI::EnableScriptObj(engine::Handle<CardCell> card, float seconds) {
    co_await engine::WaitRealtime(seconds);
    if (CardCell* cell = card.get()) cell->SetHandler(true);
}

void PlayUI::LabelAnimate(int lblIndex, HUDPlayer& player, bool isCenter) {
    engine::Node& coins = *parts_->TempCoinParent;
    TurnLabel& label = coins.AddChild("TurnLabel").AddComponent<TurnLabel>();
    label.SetTitle(lblIndex);
    // Starts at the layer's origin when centred, otherwise at the player's coins, and then travels
    // to the layer's origin.
    label.node().SetLocalPosition(isCenter ? engine::Vec3{} : player.coinRef());
    label.node().SetLocalScale({1, 1, 1});
    label.MoveTransformTarget(1.5f, {});  // the coin layer's own place
    engine::Tween::Scale(label.node(), {1.2f, 1.2f, 1}, 1.0).BindTo(label);
}

}  // namespace corvanta
