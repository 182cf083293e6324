// Seats: layout, mapping, adding and removing players, entry fees, the snapshot, clearing.
#include "client/look/ui/blocks.hpp"
#include "client/model/json/field_readers.hpp"
#include "client/model/text/format_number.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/group_frame.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/play_ui_parts.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {
namespace {

// Does nothing when no SMALL_ALERT instance exists, so callers can post a notice without checking
// for one.
void Notice(const std::string& text, double seconds) {
    if (auto notice = SMALL_ALERT::Inst()) notice->ALERT_(text, seconds);
}

// Shows child 1 ("free seat") or child 0 ("looking for players") of a seat anchor.
void ShowAnchorChild(engine::Node& anchor, bool freeSeat) {
    anchor.child(0).SetActive(!freeSeat);
    anchor.child(1).SetActive(freeSeat);
}

}  // namespace

// Resolves the handles afresh on each call and leaves out seats whose node is already marked for
// destruction. A player removed earlier in the same frame therefore stops counting at once in the
// seat searches and head counts built on this list.
std::vector<HUDPlayer*> PlayUI::Players() const {
    std::vector<HUDPlayer*> out;
    for (const auto& handle : players_) {
        if (HUDPlayer* player = handle.get(); player && !player->node().destroyRequested()) {
            out.push_back(player);
        }
    }
    return out;
}

// Returns null when nobody holds the seat, and the message handlers here treat that as a reason to
// skip the seat. The pointer should not be kept across frames, since the player can be destroyed
// by a later message; the long-lived references are the handles in players_.
HUDPlayer* PlayUI::FindSeat(std::int32_t si) const {
    for (HUDPlayer* player : Players()) {
        if (player->player_.si == si) return player;
    }
    return nullptr;
}

HUDPlayer* PlayUI::LocalSeat() const {
    for (HUDPlayer* player : Players()) {
        if (player->isLocalUser()) return player;
    }
    return nullptr;
}

bool PlayUI::HasPlayer(const std::string& userId) const {
    for (HUDPlayer* player : Players()) {
        if (player->player_.id_ == userId) return true;
    }
    return false;
}

bool PlayUI::IsLocalSeat(std::int32_t si) const {
    HUDPlayer* seat = FindSeat(si);
    return seat && seat->isLocalUser();
}

// The at() call throws for a position outside the current layout. Positions are screen places
// counted from the local player, not server seat numbers.
engine::Node& PlayUI::SeatAnchor(std::size_t position) const {
    return *parts_->playerRef.at(position);
}

void PlayUI::SetBackInteractable(bool on) {
    parts_->playBackBtn->SetInteractable(on);
}

// Turns a server seat number into a screen position by rotating the table so that the local player
// sits at 0. With maxSeats_ 5 and the local player on seat 3, seat 4 gives 1, while seat 1 gives
// -2 and wraps to 3. One wrap is enough as long as both seat numbers lie between 0 and maxSeats_ -
// 1, so myProfile.si and maxSeats_ must be set before this is used.
std::int32_t PlayUI::getPlayerPosIndex(std::int32_t si) const {
    const std::int32_t position = si - gs().state().myProfile.si;
    return position < 0 ? position + maxSeats_ : position;
}

void PlayUI::ApplySeatLayout() {
    const auto& table = gs().state().gameTable_;
    // Without a table the layout falls back to two seats. The clamp also keeps the container index
    // below in range: 2 seats pick container 0 and 5 seats pick container 3.
    maxSeats_ = std::clamp(table ? table->ms : 2, 2, kMaxSeats);
    const bool hasCode = table && !table->joinCode.empty();
    engine::Node& layout = *parts_->playerSeats[static_cast<std::size_t>(maxSeats_ - 2)];
    for (engine::Node* container : parts_->playerSeats) container->SetActive(false);
    layout.SetActive(true);
    // playerRef is rebuilt in child order, because its index is the screen position that
    // getPlayerPosIndex returns. Anchors are switched on again here since AddTablePlayerDetail
    // hides the one under each player it seats.
    parts_->playerRef.clear();
    for (std::size_t i = 0; i < layout.childCount(); ++i) {
        engine::Node& anchor = layout.child(i);
        anchor.SetActive(true);
        ShowAnchorChild(anchor, hasCode);
        parts_->playerRef.push_back(&anchor);
    }
    parts_->privateCodeOBJ->SetActive(hasCode);
    parts_->privateCodeTxt->SetText(hasCode ? table->joinCode : "");
    updateDashboard();
}

// Only the children are switched. An anchor hidden under a seated player stays hidden, and already
// has the right child selected when LeftUser shows it again.
void PlayUI::ShowSeatAnchorsTaken() {
    for (engine::Node* anchor : parts_->playerRef) ShowAnchorChild(*anchor, true);
}

void PlayUI::AddTablePlayerDetail(const msg::SeatEntry& entry) {
    PlayerDetail record;
    const std::string& status = entry.s;
    const std::string& inRound = entry.inRound;
    const std::int32_t points = entry.ps;
    const auto cards = static_cast<std::int32_t>(entry.cards.size());
    record.timeoutCount = entry.timeOutCount;
    if (entry.roundPoints) record.RoundPoints = *entry.roundPoints;
    // Only an entry with "ui" names its player here.
    if (entry.hasUi) {
        record.id_ = entry.player.id;
        record.userName = entry.player.un;
        record.si = entry.player.si;
        record.profileUrl = entry.player.pp;
        record.userCoins = entry.player.chips;
    }
    // An entry without "ui" leaves record.si at its default, so the position is then worked out
    // from that default.
    const std::int32_t position = getPlayerPosIndex(record.si);
    // Checked before the HUD player is made, so an entry that has no place in the layout leaves no
    // node behind.
    if (position < 0 || static_cast<std::size_t>(position) >= parts_->playerRef.size()) return;
    const bool local = record.id_ == gs().state().myProfile.id_;
    HUDPlayer& player = MakeHudPlayer(*this, *parts_->playerParent, local);
    player.playerStatus = status;
    player.inRound = inRound;
    // Cards are counted only while the session's own tableStatus is "RoundStarted"; this reads the
    // session state, not the status in a snapshot being applied.
    player.totalCards = gs().state().tableStatus == "RoundStarted" ? cards : 0;
    player.totalPoints = points;
    player.UpdatePlayer(position, record);
    engine::Node& anchor = *parts_->playerRef[static_cast<std::size_t>(position)];
    player.node().SetLocalPosition(anchor.localPosition());
    // The player takes the anchor's place on screen. LeftUser reverses this through posSeatIndex.
    anchor.SetActive(false);
    player.ShowPlayerChip();
    player.ImageUpdate();
    players_.emplace_back(player);
}

// Removes the seated players but does not touch the anchors; ApplySeatLayout is what switches
// those back on. Clearing the handles together with the nodes lets the same seats be filled again
// straight away.
void PlayUI::ReInitPlayer() {
    for (HUDPlayer* player : Players()) engine::Destroy(player->node());
    players_.clear();
    HandIndicator(false);
}

void PlayUI::LeftUser(std::int32_t si) {
    HUDPlayer* player = FindSeat(si);
    if (!player) return;
    // The cast turns a negative index into a huge one, so this single comparison rejects both ends
    // of the range.
    if (static_cast<std::size_t>(player->posSeatIndex) < parts_->playerRef.size()) {
        engine::Node& anchor = *parts_->playerRef[static_cast<std::size_t>(player->posSeatIndex)];
        anchor.SetActive(true);
        ShowAnchorChild(anchor, true);
    }
    engine::Destroy(player->node());
    // The entry is dropped now, so the list does not collect handles that Players() would have to
    // filter out on each call.
    std::erase_if(players_,
                  [player](const engine::Handle<HUDPlayer>& h) { return h.get() == player; });
}

// A leaving player either empties the seat (isComputer is 0) or hands it over to a computer
// player, who keeps the cards and the place at the table.
void PlayUI::LeaveUser(const msg::Leave& leave) {
    SetBackInteractable(true);
    const std::int32_t si = leave.si;
    if (leave.isComputer == 0) {
        LeftUser(si);
        return;
    }
    HUDPlayer* player = FindSeat(si);
    if (!player) return;
    // Starting from a copy of the old record carries over the seat number, coins and time-out
    // count. Only the name and picture change, so FindSeat still finds the same seat for later
    // messages.
    PlayerDetail record = player->player_;
    record.userName = "Computer";
    record.profileUrl = "computer";
    player->UpdatePlayer(player->posSeatIndex, record);
    player->ShowPlayerChip();
    player->ImageUpdate();
}

// Returns true when CloseResultScreen had nothing to close. That answer is taken first, before the
// table and the seats are cleared.
bool PlayUI::LocalPlayerLeft() {
    const bool resultWasOpen = CloseResultScreen();
    ClearResetTable();
    ReInitPlayer();
    return !resultWasOpen;
}

// The pot does not grow here: each seat sends off its own chip stack, and the amount is added when
// that stack lands. Seat numbers with no player are skipped.
void PlayUI::CollectBootAmount(const std::vector<std::int32_t>& seats) {
    Notice("Collecting entry amount coins...", 2);
    const double boot = gs().state().gameTable_ ? gs().state().gameTable_->bv : 0;
    for (std::int32_t si : seats) {
        HUDPlayer* player = FindSeat(si);
        if (!player) continue;
        player->totalPoints = 0;
        player->playerStatus = "p";
        // Only opponents are charged locally; the local balance is set through ShowLocalChips.
        // With an entry of 50, an opponent on 500 shows 450, while one whose coins read 0 stays at
        // 0.
        if (!player->isLocalUser() && player->player_.userCoins != 0) {
            player->player_.userCoins -= boot;
        }
        player->ShowPlayerChip();
        CollectBootChip(*player, boot, 1.5);
    }
    gs().PlaySFX(2);
}

void PlayUI::CollectBootChip(HUDPlayer& player, double amount, double time) {
    engine::Node& stack = parts_->coinFlights->AddChild("collectChip");
    stack.SetSize({120, 40});
    stack.SetLocalPosition(player.coinRef());
    stack.AddComponent<collectChip>().amount_ = amount;
    stack.AddComponent<engine::gfx::CanvasGroup>();
    engine::gfx::Image& chips = ui::Picture(stack, context_.pictures, "Icon/chips", {34, 34});
    chips.node().SetLocalPosition({-34, 0, 0});
    engine::gfx::Text& text =
        ui::Label(stack, FormatNumber(amount), {80, 34}, ui::kMinTextSize, ui::kGold);
    text.node().SetLocalPosition({20, 0, 0});
    // A handle is captured rather than the node reference, because the stack may be gone by the
    // time the callback runs.
    engine::Handle<engine::Node> flying(stack);
    engine::Tween::MoveLocal(stack, table::kPotMark, time).OnComplete([this, flying, amount] {
        UpdatePotValue(amount);
        if (engine::Node* done = flying.get()) engine::Destroy(*done);
    });
    // The move is nearly over by a third of its time; the stack then fades under the pot
    // instead of showing through its plate until the pot takes its amount.
    engine::Tween::Fade(stack, 0, time * 0.4).SetDelay(time * 0.3);
}

// Adds to the running total, so three stacks of 50 take an empty pot through 50, 100 and 150.
// ApplySnapshot overwrites that total with the server's figure.
void PlayUI::UpdatePotValue(double amount) {
    tableAmount_ += amount;
    parts_->bootValueTxt->SetText(FormatNumber(tableAmount_));
}

void PlayUI::updateDashboard() {
    parts_->bootValueTxt->SetText(FormatNumber(tableAmount_));
    const std::string text = gs().state().gameTable_ ? gs().state().gameTable_->txt : std::string();
    parts_->pointValueOBJ->SetActive(!text.empty());
    parts_->pointValueTxt->SetText(text);
}

void PlayUI::ShowLocalChips(double balance) {
    if (HUDPlayer* local = LocalSeat()) {
        local->player_.userCoins = balance;
        local->ShowPlayerChip();
    }
}

// The result tells whether the seat is occupied, not whether something was shown: a type other
// than "emoji" or "chat" still returns true.
bool PlayUI::SeatChat(const msg::TableChat& chat) {
    HUDPlayer* player = FindSeat(chat.si);
    if (!player) return false;
    if (chat.type == "emoji") player->showEmoji(chat.index);
    if (chat.type == "chat") player->showChatMsg(chat.index);
    return true;
}

void PlayUI::DisableAllUserTurn() {
    for (HUDPlayer* player : Players()) player->isTurn = false;
}

// Forgetting pickedOpenCard matters as much as the two flags: THROWCard refuses to discard the
// card it names, and that ban lasts for one turn only.
void PlayUI::ResetData() {
    cardTaken = false;
    userTurn = false;
    pickedOpenCard.clear();
}

// Destroys the cards known through hand_ first, then whatever else hangs under the hand's parent
// node. The forward loop relies on Destroy leaving the child list unchanged while it runs.
void PlayUI::ClearUserCards() {
    for (const auto& card : hand_) {
        if (CardCell* cell = card.get()) engine::Destroy(cell->node());
    }
    engine::Node& parent = userCardParent();
    for (std::size_t i = 0; i < parent.childCount(); ++i) engine::Destroy(parent.child(i));
    ResetGroup();
    hand_.clear();
}

// Clears the round but keeps the players seated; callers that also want empty seats call
// ReInitPlayer themselves. The deck counter goes back to its starting value, so a known count has
// to be written after this call, as ApplySnapshot does.
void PlayUI::ClearResetTable() {
    DECK_CARDS = 106;
    SMALLWaitLbl("");
    HideAllOption();
    ClearUserCards();
    CleanTableMelds();
    DisableAllUserTurn();
    // Every hand is gone with the round, so no seat keeps counting the last round's cards.
    for (HUDPlayer* player : Players()) player->totalCards = 0;
    if (CardCell* open = openCard_.get()) engine::Destroy(open->node());
    openCard_ = nullptr;
    ResetData();
    resultDeclared = false;
    DeckVisible(false);
}

// Rebuilds the table from a server snapshot: clear the old round, seat the players, then restore
// what the status calls for. Seats have to be added before the status branches, which count
// players and look them up by seat.
void PlayUI::ApplySnapshot(const msg::TableSnapshot& snapshot) {
    tableAmount_ = snapshot.table.potValue;
    updateDashboard();
    const std::string& status = snapshot.tst;
    // With an empty status an open result screen is left up.
    if (!status.empty()) CloseResultScreen();
    ClearResetTable();
    DECK_CARDS = snapshot.deckCards;
    if (status.empty() || status == "RoundTimerStarted" || status == "CollectingBootValue") {
        ReInitPlayer();
        SMALLWaitLbl("Please wait until new game start.");
    }
    for (const msg::SeatEntry& entry : snapshot.pi) {
        // An entry without a seat number describes no player and is skipped, here and in the card
        // loop below.
        if (entry.si) AddTablePlayerDetail(entry);
    }
    if (status == "RoundTimerStarted") {
        ShowSeatAnchorsTaken();
        // Calls the steps directly instead of StartGameRound, because the result screen has
        // already been closed above for any non-empty status.
        StartGameRoundSteps(snapshot.timer);
    } else if (status.empty() || status == "winnerDeclare") {
        // The server's count wins when it is positive; otherwise the players just seated are
        // counted. With ap 0 and two seats filled the count is 2, so the text asks to wait for a
        // new game instead of searching for players.
        const std::int32_t seated =
            snapshot.ap > 0 ? snapshot.ap : static_cast<std::int32_t>(Players().size());
        if (seated > 1) {
            SMALLWaitLbl("Please wait until new game start.");
        } else {
            WaitingMessage();
        }
    } else if (status == "StartDealingCard" || status == "RoundStarted" || status == "finishGame" ||
               status == "TableDeclared") {
        ShowSeatAnchorsTaken();
        SMALLWaitLbl("Please wait until new game start..");
        ReInitopenCard(snapshot.throwCardPile);
        ReInitTable(snapshot.meld);
        for (const msg::SeatEntry& entry : snapshot.pi) {
            if (!entry.si) continue;
            if (HUDPlayer* player = FindSeat(*entry.si)) {
                player->ReInstantiateCard(entry, snapshot.tos, snapshot.timer);
            }
        }
        // Has to follow ReInitopenCard, which makes the top card of the pile tappable; in these
        // two states nothing may be drawn.
        if (status == "finishGame" || status == "TableDeclared") DeckHandIndicator(false);
        if (status == "TableDeclared") DisableAllUserTurn();
    }
}

}  // namespace corvanta
