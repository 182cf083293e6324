// Table melds: laying, hitting and joker replacement as the server announces them, the hit
// and replace markers with the requests a tap sends, the rebuild from a snapshot and the
// clean-up between rounds.
#include <algorithm>

#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/group_frame.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/play_ui_parts.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "client/table/screen/table_melds.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/widgets/horizontal_layout.hpp"

namespace corvanta {
namespace {

// Keeps the melds on the table in step with the server and turns taps on them into requests. Each
// meld lives twice: as card handles in cards_, in announcement order, and as a SpreadCardParent
// object on one of the rows in rects_, and the same index must name both. New melds go through
// ADD, which moves from row to row and re-lays everything when a band is full; hits go through
// INSERT and joker swaps through ReplaceCardPlayer. RefreshMarkers marks where a raised card fits,
// and OnMeldTap only sends the request, so cards move when the server's announcement comes back.
constexpr const char* kKeepCardNotice =
    "You must keep another card for discarding, except for the picked card!";

struct RowDesign {
    float y;
    float height;
    engine::Vec2 card;
    std::int32_t step;
    float spacing;
};

// Band 0 is row 0, band 1 rows 1-2, band 2 rows 3-5, band 3 rows 6-9; fuller bands use smaller
// cards. The overlap leaves each card's rank and suit corner showing.
const std::vector<RowDesign>& RowDesigns() {
    // The position in this list is the row index used by rects_ and prev_index. BandStart and
    // LastRowOfBand hold the same band limits as plain numbers, so a change to the rows must be
    // made in all three.
    static const std::vector<RowDesign> rows{
        {40, 150, {80, 112}, 26, 20}, {90, 100, {62, 88}, 21, 16}, {-8, 100, {62, 88}, 21, 16},
        {110, 68, {46, 64}, 16, 12},  {44, 68, {46, 64}, 16, 12},  {-22, 68, {46, 64}, 16, 12},
        {120, 50, {34, 48}, 12, 10},  {72, 50, {34, 48}, 12, 10},  {24, 50, {34, 48}, 12, 10},
        {-24, 50, {34, 48}, 12, 10},
    };
    return rows;
}

// Gives the first row of the band that holds the row, so row 4 gives 3 and row 8 gives 6.
std::size_t BandStart(std::size_t row) {
    if (row == 0) return 0;
    if (row <= 2) return 1;
    if (row <= 5) return 3;
    return 6;
}

// Row 9 is not listed because no band follows it; an overflow there ends at the range check in
// ADD.
bool LastRowOfBand(std::size_t row) {
    return row == 0 || row == 2 || row == 5;
}

void Notice(const std::string& text, double seconds) {
    if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, seconds);
}

void Loading() {
    if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
}

}  // namespace

void PlayUI::BuildTableRows(engine::Node& parent) {
    const auto& designs = RowDesigns();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const RowDesign& d = designs[i];
        engine::Node& row = parent.AddChild(std::to_string(i));
        row.SetSize({table::kMeldAreaWidth, d.height});
        row.SetLocalPosition({0, d.y, 0});
        auto& layout = row.AddComponent<engine::gfx::HorizontalLayout>();
        layout.SetSpacing(d.spacing);
        // The third setting is the card width less two steps: 80 - 2 * 26 = 28 on row 0, and 34 -
        // 2 * 12 = 10 on rows 6 to 9.
        const RowSettings settings{d.card, d.step, static_cast<std::int32_t>(d.card.x) - 2 * d.step,
                                   d.spacing};
        auto& rect = row.AddComponent<RECTTransform>(
            settings, layout,
            [this](SpreadCardParent& meld, std::int32_t position) { OnMeldTap(meld, position); });
        rects_.emplace_back(rect);
    }
}

RECTTransform& PlayUI::TableRow(std::size_t index) const {
    return *rects_.at(index).get();
}

// Collects the meld objects row by row. Melds are laid with prev_index only moving forward, and
// stepping back always re-lays all of them, which is what lets the i-th object stand for
// cards_[i]. Objects without cards are left out so they do not shift the count.
std::vector<SpreadCardParent*> PlayUI::MeldObjects() const {
    std::vector<SpreadCardParent*> out;
    for (const auto& handle : rects_) {
        for (SpreadCardParent* meld : handle.get()->spreadCardParentList()) {
            if (!meld->playerCardList().empty()) out.push_back(meld);
        }
    }
    return out;
}

SpreadCardParent* PlayUI::MeldObjectAt(std::int32_t meldIndex) const {
    const std::vector<SpreadCardParent*> melds = MeldObjects();
    if (meldIndex < 0 || static_cast<std::size_t>(meldIndex) >= melds.size()) return nullptr;
    // cards_ is checked as well because callers use the same index on it without a check of their
    // own. A non-null result therefore also means that cards_[meldIndex] exists.
    if (static_cast<std::size_t>(meldIndex) >= cards_.size()) return nullptr;
    return melds[static_cast<std::size_t>(meldIndex)];
}

std::vector<std::vector<std::string>> PlayUI::TableMeldCodes() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& meld : cards_) {
        // A meld gets its entry even if none of its handles resolve, so the outer index still
        // matches cards_.
        std::vector<std::string>& codes = out.emplace_back();
        for (const auto& card : meld) {
            if (CardCell* cell = card.get()) codes.push_back(cell->code());
        }
    }
    return out;
}

// --- what the server announces --------------------------------------------------------------

void PlayUI::MeldLaid(const msg::MeldLaid& meld) {
    HUDPlayer* player = FindSeat(meld.si);
    if (!player || meld.meld.empty()) return;
    MeldPlayer(*player, meld.meld);
    // Counts the cards the server named, not the cells found, so the seat's total follows the
    // server even if a code was missing from the hand.
    player->totalCards -= static_cast<std::int32_t>(meld.meld.size());
}

void PlayUI::HitCard(const msg::MeldEdit& hit) {
    HUDPlayer* player = FindSeat(hit.si);
    if (!player) return;
    HitCardPlayer(*player, hit);
    --player->totalCards;
}

void PlayUI::JokerReplaced(const msg::MeldEdit& replace) {
    HUDPlayer* player = FindSeat(replace.si);
    if (!player) return;
    // totalCards stays as it is, since the player gives one card and gets the joker back. The
    // routine resumes a frame later, hence a handle to the seat.
    StartRoutine(ReplaceCardPlayer(engine::Handle<HUDPlayer>(*player), replace));
}

// A card leaving the local hand for the table, or an opponent's card shown on its seat.
static CardCell* CardForTable(PlayUI& table, HUDPlayer& player, const std::string& code,
                              std::vector<engine::Handle<CardCell>>& hand) {
    if (player.isLocalUser()) {
        auto it =
            std::find_if(hand.begin(), hand.end(), [&code](const engine::Handle<CardCell>& c) {
                // Handles that no longer resolve and cells about to be destroyed are passed over,
                // so the code matches only a card still in play.
                return c.get() && !c.get()->node().destroyRequested() && c.get()->code() == code;
            });
        if (it == hand.end()) return nullptr;
        CardCell* card = it->get();
        hand.erase(it);
        // Taking the node out of the hand's parent matters as much as the erase: ClearReassign
        // refills hand_ from that parent's children and would otherwise pick the card up again.
        card->node().SetParent(table.tempCardParent(), true);
        return card;
    }
    CardCell& card = table.GetCardCell(code);
    card.ShowFace();
    card.node().SetPosition(player.node().position());
    card.node().SetSize(table::kPileCardSize);
    return &card;
}

void PlayUI::MeldPlayer(HUDPlayer& player, const std::vector<std::string>& codes) {
    gs().PlaySFX(3);
    std::int32_t firstGroup = -1;
    std::vector<engine::Handle<CardCell>> list;
    for (const std::string& code : codes) {
        CardCell* card = CardForTable(*this, player, code, hand_);
        if (!card) {
            engine::LogWarn("meldSet names a card the hand does not hold: " + code);
            continue;
        }
        // The first card found decides which group's frame is removed below; cards from other
        // groups do not change it.
        if (firstGroup < 0) firstGroup = card->card()->GROUP_N0;
        card->cardAnimate = true;
        list.emplace_back(*card);
    }
    if (list.empty()) return;
    // Stored before ADD, because ADD may end in ReLayAll, which lays only what cards_ holds.
    cards_.push_back(list);
    ADD(list);
    if (player.isLocalUser()) {
        for (GroupFrame* frame : GroupFrames()) {
            if (frame->groupNumber == firstGroup) engine::Destroy(frame->node());
        }
        ReAssignGroups(0);
    }
}

// Tries the current row and, if the meld does not fit, calls itself for the next one. The range
// check ends that recursion once the rows run out, and the meld then stays in cards_ without a
// place on a row.
void PlayUI::ADD(const std::vector<engine::Handle<CardCell>>& list) {
    if (prev_index < 0 || static_cast<std::size_t>(prev_index) >= rects_.size()) {
        engine::LogWarn("TABLE RANGE OUT OF BOUND >>>>>>>");
        return;
    }
    RECTTransform& r = *rects_[static_cast<std::size_t>(prev_index)].get();
    const auto n = static_cast<std::int32_t>(list.size());
    const std::int32_t a = r.cardsAddFactor_;
    // With a card width of 80, a factor of 26 and three cards, the meld asks for 80 + 77 = 157 on
    // top of childWidth(). The sum must stay below maxWidth(), so an exact fit moves on to the
    // next row.
    if (r.cardSizeDelta.x + static_cast<float>(a * n - 1) + static_cast<float>(r.childWidth()) <
        static_cast<float>(r.maxWidth())) {
        r.StartRoutine(r.SpreadCardOnTable(list));
        return;
    }
    const auto old = static_cast<std::size_t>(prev_index);
    prev_index = static_cast<std::int32_t>(old + 1);
    // Leaving row 1 just tries row 2, which has the same card size. Leaving row 2 enters a band
    // with smaller cards, so every meld is laid again from row 3 to keep one size on the table.
    if (LastRowOfBand(old)) {
        ReLayAll();
        return;
    }
    ADD(list);
}

// Every meld again, in announcement order, from the current row on. A meld that overflows
// starts a newer re-lay, which has laid all of them, so this one stops there.
void PlayUI::ReLayAll() {
    unParentAll();
    // Marks this pass. If it holds 4 and a nested pass raises the counter to 5, the check after
    // ADD sees the difference; without it the remaining melds would be laid twice.
    const std::uint64_t mine = ++relays_;
    const auto melds = cards_;
    for (const auto& meld : melds) {
        ADD(meld);
        if (relays_ != mine) return;
    }
}

void PlayUI::unParentAll() {
    for (const auto& handle : rects_) {
        for (SpreadCardParent* meld : handle.get()->spreadCardParentList()) {
            meld->DisableIndication();
            meld->node().SetParent(tempCardParent(), true);
        }
    }
}

void PlayUI::HitCardPlayer(HUDPlayer& player, const msg::MeldEdit& data) {
    gs().PlaySFX(3);
    SpreadCardParent* meld = MeldObjectAt(data.index1);
    // A hit may also go behind the last card, so index2 can equal the size: a meld of three takes
    // places 0 to 3. Reading cards_ is within range because a non-null meld implies a valid index.
    const bool placeOk = meld && data.index2 >= 0 &&
                         static_cast<std::size_t>(data.index2) <=
                             cards_[static_cast<std::size_t>(data.index1)].size();
    // Runs even when the place is wrong, so a card the server has already moved still leaves the
    // local hand.
    CardCell* card = CardForTable(*this, player, data.card, hand_);
    if (!placeOk || !card) {
        // The table differs from the server's; the next snapshot lays it again.
        engine::LogWarn("hitCard for a meld or card not on the table: meld " +
                        std::to_string(data.index1) + ", " + data.card);
        if (card) engine::Destroy(card->node());
        if (player.isLocalUser()) ReAssignGroups(0);
        return;
    }
    INSERT(data.index1, data.index2, *card);
    if (player.isLocalUser()) ReAssignGroups(0);
}

void PlayUI::INSERT(std::int32_t meld_index, std::int32_t card_index, CardCell& card) {
    SpreadCardParent* meld = MeldObjectAt(meld_index);
    if (!meld) return;
    auto& list = cards_[static_cast<std::size_t>(meld_index)];
    card.cardAnimate = true;
    // Pulls the place into the list's range: in a meld of four, -1 becomes 0 and 9 becomes 4.
    const auto at = std::min(static_cast<std::size_t>(std::max(card_index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), engine::Handle<CardCell>(card));
    RECTTransform& r = meld->row();
    // Only one more cardsAddFactor_ is needed here, whereas ADD has to find room for a whole meld.
    if (r.cardSizeDelta.x + static_cast<float>(r.cardsAddFactor_) +
            static_cast<float>(r.childWidth()) <
        static_cast<float>(r.maxWidth())) {
        r.StartRoutine(r.HitCardOnTable(*meld, list));
        return;
    }
    std::size_t rowIndex = 0;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        if (rects_[i].get() == &r) rowIndex = i;
    }
    // With no room left on the row, the re-lay starts at the top of the same band: a hit on row 4
    // starts again at row 3. The card size changes only if that band overflows too.
    prev_index = static_cast<std::int32_t>(BandStart(rowIndex));
    ReLayAll();
}

// The seat handle and the message are taken by value because the routine goes on after the
// caller's references may have ended.
engine::Routine PlayUI::ReplaceCardPlayer(engine::Handle<HUDPlayer> seat, msg::MeldEdit data) {
    gs().PlaySFX(3);
    co_await engine::NextFrame();
    HUDPlayer* player = seat.get();
    // Looked up after the wait, since the table may have changed during that frame.
    SpreadCardParent* meld = MeldObjectAt(data.index1);
    if (!player) co_return;
    auto* list = meld ? &cards_[static_cast<std::size_t>(data.index1)] : nullptr;
    // Unlike a hit, a swap needs a card already at the place, so index2 must be below the size and
    // its handle must still resolve.
    const bool placeOk = list && data.index2 >= 0 &&
                         static_cast<std::size_t>(data.index2) < list->size() &&
                         (*list)[static_cast<std::size_t>(data.index2)].get();
    if (!placeOk) {
        engine::LogWarn("jokerReplace for a meld or place not on the table: meld " +
                        std::to_string(data.index1) + ", place " + std::to_string(data.index2));
        co_return;
    }
    const bool local = player->isLocalUser();
    std::size_t handIndex = 0;
    engine::Vec3 handPlace;
    if (local) {
        // Read before CardForTable takes the card out of the hand; afterwards its sibling index
        // and position there would be lost, and the joker flies to exactly that spot.
        if (CardCell* held = HandCard(data.card)) {
            handIndex = held->node().GetSiblingIndex();
            handPlace = held->node().position();
        }
    }
    CardCell* card = CardForTable(*this, *player, data.card, hand_);
    if (!card) {
        engine::LogWarn("jokerReplace names a card the hand does not hold: " + data.card);
        co_return;
    }
    CardCell& joker = *(*list)[static_cast<std::size_t>(data.index2)].get();
    const engine::Vec3 jokerSlot = joker.node().localPosition();
    const std::size_t jokerChild = joker.node().GetSiblingIndex();
    engine::Node& cardNode = card->node();
    // The world position is kept across the change of parent and set again below, so the card
    // glides from where it was seen and does not jump into the meld.
    const engine::Vec3 from = cardNode.position();
    cardNode.SetSize(joker.node().size());
    cardNode.SetLocalScale({1, 1, 1});
    cardNode.SetParent(meld->node(), false);
    // Taking the joker's child index keeps the overlap order of the meld's cards.
    cardNode.SetSiblingIndex(jokerChild);
    cardNode.SetPosition(from);
    card->UnSubscribeCard();
    card->card_img().SetRaycastTarget(false);
    engine::Tween::MoveLocal(cardNode, jokerSlot, 0.5).SetEase(engine::Ease::OutExpo);
    (*list)[static_cast<std::size_t>(data.index2)] = engine::Handle<CardCell>(*card);

    engine::Node& jokerNode = joker.node();
    // A tween still running on the joker would pull against the moves started below.
    engine::Tween::CancelAll(jokerNode);
    joker.SetHandler(false);
    joker.SetButton(false);
    if (local) {
        jokerNode.SetParent(userCardParent(), true);
        jokerNode.SetSiblingIndex(handIndex);
        joker.card_img().SetRaycastTarget(true);
        // hand_ has already lost the card given away, so the index is capped: with 10 cards left,
        // an index of 12 inserts at 10, the end.
        hand_.insert(hand_.begin() + static_cast<std::ptrdiff_t>(std::min(handIndex, hand_.size())),
                     engine::Handle<CardCell>(joker));
        engine::Tween::Scale(jokerNode, {1, 1, 1}, 0.25);
        engine::Tween::Size(jokerNode, table::kHandCardSize, 0.5);
        engine::Tween::Move(jokerNode, handPlace, 0.5).SetEase(engine::Ease::OutExpo);
        engine::Handle<CardCell> back(joker);
        // The joker can be destroyed while it turns, so the callback goes through the handle.
        engine::Tween::RotateLocal(jokerNode, {0, 0, 0}, 0.25).OnComplete([this, back] {
            if (CardCell* j = back.get()) ShowCardWithImage(*j);
        });
        StartRoutine(EnableScriptObj(back, 0.5f));
        // Waits a little longer than the joker's 0.5 s flight; an earlier regrouping would start
        // its own move on the joker in mid-air.
        ReAssignGroups(0.6f);
    } else {
        jokerNode.SetParent(tempCardParent(), true);
        engine::Tween::Scale(jokerNode, {0.5f, 0.5f, 1}, 0.25);
        engine::Tween::Move(jokerNode, player->node().position(), 0.5)
            .SetEase(engine::Ease::OutExpo);
        engine::Tween::RotateLocal(jokerNode, {0, 0, 0}, 0.25);
        // An opponent's joker shrinks into the seat and is removed as the move ends. Its slot in
        // cards_ already holds the new card.
        engine::Destroy(jokerNode, 0.5);
    }
}

void PlayUI::ReInitTable(const std::vector<msg::Meld>& melds) {
    // The snapshot replaces the table, so the old melds and the row position are cleared first;
    // laying on top of them would shift every meld index.
    CleanTableMelds();
    for (const msg::Meld& meld : melds) {
        std::vector<engine::Handle<CardCell>> list;
        for (const std::string& code : meld) {
            CardCell& card = GetCardCell(code);
            card.ShowFace();
            card.node().SetSize(table::kPileCardSize);
            list.emplace_back(card);
        }
        cards_.push_back(list);
        ADD(list);
    }
}

void PlayUI::CleanTableMelds() {
    // Laying starts again at row 0 with the largest cards, however far the last round had moved
    // down the bands.
    prev_index = 0;
    for (const auto& row : rects_) row.get()->Clean();
    // Meld objects caught between rows by a re-lay go as well.
    engine::Node& temp = tempCardParent();
    for (std::size_t i = 0; i < temp.childCount(); ++i) {
        // Only meld objects are removed; single cards under the same parent are left alone.
        if (temp.child(i).GetComponent<SpreadCardParent>()) engine::Destroy(temp.child(i));
    }
    cards_.clear();
}

// --- markers and the requests the local player sends ----------------------------------------

void PlayUI::DisableMarkers() {
    for (const auto& row : rects_) {
        for (SpreadCardParent* meld : row.get()->spreadCardParentList()) meld->DisableIndication();
    }
}

void PlayUI::RefreshMarkers() {
    const std::vector<SpreadCardParent*> melds = MeldObjects();
    for (std::size_t i = 0; i < melds.size(); ++i) {
        // Done before the early return below, so lowering a card or ending the turn also clears
        // the old markers. meldIndex is the number later sent to the server.
        melds[i]->hitIndexes.clear();
        melds[i]->meldIndex = static_cast<std::int32_t>(i);
        melds[i]->DisableIndication();
    }
    const std::vector<CardCell*> hand = UserCards();
    std::vector<CardCell*> up;
    for (CardCell* card : hand) {
        if (card->isCardUp) up.push_back(card);
    }
    const bool meldShown = parts_->tableBtns[4]->node().activeSelf();
    // Markers need exactly one raised card, and it may not be the whole hand: with one card held
    // and raised, nothing is offered.
    if (meldShown || !userTurn || !cardTaken || up.size() != 1 || !isValidTimer ||
        hand.size() > 11 || up.size() == hand.size()) {
        return;
    }
    const CardRef raised = up.front()->card();
    for (SpreadCardParent* meld : melds) {
        const std::vector<CardCell*> cells = meld->playerCardList();
        const CardList cards = GetCARD_List(cells, false);
        bool replaced = false;
        // Looks for the first joker whose place the raised card can take with the group still
        // valid. A raised joker skips this search, and the trial is a copy, so the meld itself is
        // untouched.
        for (std::size_t k = 0; k < cards.size() && !raised->isJoker(); ++k) {
            if (!cards[k]->isJoker()) continue;
            CardList trial = cards;
            trial[k] = raised;
            if (IsValidGroup(validator_.GetSequenceType(trial, false).groupType)) {
                meld->hintIndicator = true;
                meld->isJokerReplace = true;
                meld->hitCard = raised;
                meld->hitIndexes = {static_cast<std::int32_t>(k)};
                meld->GrowJoker(k);
                replaced = true;
                break;
            }
        }
        // A meld that offers a swap gets no end markers, so a tap on it has one meaning.
        if (replaced) continue;
        for (int end = 0; end < 2; ++end) {
            CardList trial = cards;
            trial.insert(end == 0 ? trial.begin() : trial.end(), raised);
            const GroupType kind = validator_.GetSequenceType(trial, false).groupType;
            // A Trio is offered only at the back, so the same hit does not show twice: a meld of
            // three gives place 3 and not 0. Other valid groups may offer both, as {0, 3}.
            if (!IsValidGroup(kind) || (end == 0 && kind == GroupType::Trio)) continue;
            meld->hintIndicator = true;
            meld->isJokerReplace = false;
            meld->hitCard = raised;
            meld->hitIndexes.push_back(end == 0 ? 0 : static_cast<std::int32_t>(cards.size()));
            meld->AddMarker(end == 1, context_.pictures.Find("Ui/panel"),
                            context_.pictures.Find("Ui/circle"));
        }
    }
}

void PlayUI::OnMeldTap(SpreadCardParent& meld, std::int32_t position) {
    if (!meld.hitCard) return;
    // Only a hit is checked, because a swap brings the joker back and leaves the hand as large as
    // before.
    if (!meld.isJokerReplace && !pickedOpenCard.empty()) {
        std::vector<CardCell*> rest;
        for (CardCell* card : UserCards()) {
            if (card->card() != meld.hitCard) rest.push_back(card);
        }
        // With two cards in hand, hitting the other one would leave just the card picked from the
        // open pile, so the notice appears and no request is sent.
        if (rest.size() == 1 && rest.front()->code() == pickedOpenCard) {
            Notice(kKeepCardNotice, 3);
            return;
        }
    }
    Loading();
    const std::string& code = meld.hitCard->card_name;
    // The hand and the meld stay unchanged here; HitCard or JokerReplaced moves the cards when the
    // server announces the result.
    gs().Send(meld.isJokerReplace ? request::JokerReplace(meld.meldIndex, position, code)
                                  : request::HitCard(meld.meldIndex, position, code));
}

void PlayUI::SendMeld() {
    std::vector<CardCell*> up;
    std::vector<CardCell*> down;
    for (CardCell* card : UserCards()) (card->isCardUp ? up : down).push_back(card);
    // The codes go out in upOrder, which can differ from the order of the cards in the hand.
    std::sort(up.begin(), up.end(),
              [](CardCell* a, CardCell* b) { return a->card()->upOrder < b->card()->upOrder; });
    // The same rule as in OnMeldTap: if the one card left down is the picked one, the meld is held
    // back before the spinner starts.
    if (!pickedOpenCard.empty() && down.size() == 1 && down.front()->code() == pickedOpenCard) {
        Notice(kKeepCardNotice, 3);
        return;
    }
    SMALLWaitLbl("");
    Loading();
    std::vector<std::string> codes;
    for (CardCell* card : up) codes.push_back(card->code());
    gs().Send(request::Meld(codes));
}

}  // namespace corvanta
