#include "client/table/autoplay/auto_player.hpp"

#include <algorithm>
#include <iostream>
#include <optional>

#include "client/model/json/field_readers.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/cards/card_sort.hpp"
#include "client/table/hand/grouping.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

// Codes of the cards that fall in a meld when the hand is arranged by either sort order.
std::vector<std::string> MeldedCodes(const std::vector<std::string>& codes) {
    std::vector<std::string> best;
    for (int order = 0; order < 2; ++order) {
        CardList list;
        for (const std::string& code : codes) {
            if (CardRef card = MakeCard(code)) list.push_back(card);
        }
        if (order == 0) {
            SortCardValueType(list);
        } else {
            SortCardTypeValue(list);
        }
        AssignGrouping(list);
        std::vector<std::string> melded;
        for (const CardRef& card : list) {
            if (card->GROUP_N0 > 0) melded.push_back(card->card_name);
        }
        if (melded.size() > best.size()) best = melded;
    }
    return best;
}

std::vector<std::string> HandCodes(const PlayUI& table) {
    std::vector<std::string> codes;
    for (CardCell* card : table.UserCards()) codes.push_back(card->code());
    return codes;
}

// The discard weight of a card: its rank with aces high; jokers are never chosen.
int Weight(const CARD& card) {
    if (card.isJoker()) return -1;
    return card.card_value == 1 ? 14 : card.card_value;
}

}  // namespace

AutoPlayer::AutoPlayer(Options options) : options_(std::move(options)) {}

void AutoPlayer::Start() {
    if (GS* gs = GS::Inst().get()) {
        messages_ =
            gs->OnSocketResponse.Subscribe([this](const nlohmann::json& m) { OnMessage(m); });
    }
    lastProgress_ = time().unscaledTime;
    StartRoutine(Play());
}

void AutoPlayer::OnDestroy() {
    if (GS* gs = GS::Inst().get()) gs->OnSocketResponse.Unsubscribe(messages_);
}

void AutoPlayer::Progress() {
    lastProgress_ = time().unscaledTime;
}

void AutoPlayer::Update() {
    GS* gs = GS::Inst().get();
    if (done_ || !gs) return;
    const double turn = std::max(1, gs->state().config_.STT) + 1.5;
    if (time().unscaledTime - lastProgress_ > 2 * turn) {
        Finish(3, joined_ ? "stuck: nothing happened at the table for two turn lengths"
                          : "stuck: could not sign in and join a table within two turn lengths");
    }
}

void AutoPlayer::OnMessage(const nlohmann::json& message) {
    const std::string code = STRING_ParseAndGetValue(message, "en");
    if (STRING_ParseAndGetValue(message, "status", "error") == "error") {
        std::cerr << "autoplay: the server refused " << code << ": "
                  << STRING_ParseAndGetValue(message, "message") << "\n";
        return;
    }
    if (code == "GT" || code == "CBV" || code == "RTS" || code == "SDC" || code == "UTS" ||
        code == "pickPileCard" || code == "PickFromThrownCard" || code == "thowCardOnDack" ||
        code == "TUT" || code == "meldSet" || code == "hitCard" || code == "roundResult" ||
        code == "WD" || code == "JT" || code == "LT") {
        Progress();
    }
    // The balance before a game is the one the server reports after its entry fee, plus the fee.
    if (code == "CBV" && chipsBefore_ < 0) awaitingBalance_ = true;
    if (code == "updateUserChips" && awaitingBalance_) {
        awaitingBalance_ = false;
        GS* gs = GS::Inst().get();
        const double fee = gs && gs->state().gameTable_ ? gs->state().gameTable_->bv : 0;
        if (gs) chipsBefore_ = gs->state().myProfile.userCoins + fee;
    }
    if (code == "GT") joined_ = true;
}

void AutoPlayer::OnResult(const msg::Result& result, bool gameEnded) {
    ++rounds_;
    if (!gameEnded) return;
    GS* gs = GS::Inst().get();
    if (!gs) return;
    bool won = false;
    double chipsAfter = gs->state().myProfile.userCoins;
    for (const msg::ResultEntry& entry : result.pi) {
        if (entry.si != gs->state().myProfile.si) continue;
        won = entry.w;
        chipsAfter = entry.uiChips;
    }
    ++game_;
    const nlohmann::json line = {{"game", game_},
                                 {"rounds", rounds_},
                                 {"won", won},
                                 {"chipsBefore", chipsBefore_ < 0 ? chipsAfter : chipsBefore_},
                                 {"chipsAfter", chipsAfter},
                                 {"moves", moves_}};
    if (options_.out) options_.out(line.dump());
    rounds_ = 0;
    moves_ = 0;
    chipsBefore_ = -1;
    if (game_ >= options_.games) Finish(0, "");
}

void AutoPlayer::Finish(int code, const std::string& reason) {
    if (done_) return;
    done_ = true;
    if (options_.finished) options_.finished(code, reason);
}

void AutoPlayer::Join() {
    GS& gs = *GS::Inst().get();
    const SessionState& state = gs.state();
    const auto& tables = state.config_.tableLists_;
    std::optional<std::size_t> cheapest;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const TableDetails& entry = tables[i];
        if (entry.lvc > std::max(1, state.myProfile.lvc) || entry.bv > state.myProfile.userCoins)
            continue;
        if (!cheapest || entry.bv < tables[*cheapest].bv) cheapest = i;
    }
    if (!cheapest) {
        Finish(2, "no table on the dashboard is open to this player");
        return;
    }
    if (options_.joinTable) {
        options_.joinTable(*cheapest);
    } else {
        const TableDetails& entry = tables[*cheapest];
        gs.Send(request::JoinListedTable(entry.bv, entry.target, entry.txt));
    }
    Progress();
}

engine::Routine AutoPlayer::Play() {
    co_await engine::Until([] {
        GS* gs = GS::Inst().get();
        return gs && gs->state().currentState == UIState::Dashboard &&
               !gs->state().config_.tableLists_.empty();
    });
    co_await engine::WaitRealtime(0.5);
    Join();
    while (!done_) {
        co_await engine::NextFrame();
        PlayUI* table = PlayUI::Inst().get();
        if (!table) continue;
        if (!table->onResult) {
            table->onResult = [this](const msg::Result& result, bool gameEnded) {
                OnResult(result, gameEnded);
            };
        }
        if (!table->userTurn || table->isDistributing || table->resultDeclared ||
            !table->isValidTimer)
            continue;
        co_await engine::WaitRealtime(0.6);  // a moment to think, as a player would
        table = PlayUI::Inst().get();
        if (!table || !table->userTurn) continue;
        if (!table->cardTaken) {
            Draw(*table);
            co_await engine::Until([] {
                PlayUI* t = PlayUI::Inst().get();
                return !t || t->cardTaken || !t->userTurn;
            });
            // Let the drawn card land and the hand regroup before choosing.
            co_await engine::WaitRealtime(1.2);
        }
        table = PlayUI::Inst().get();
        if (!table || !table->userTurn || !table->cardTaken || !table->isValidTimer) continue;
        Discard(*table);
        co_await engine::WaitRealtime(0.5);
    }
}

void AutoPlayer::Draw(PlayUI& table) {
    CardCell* open = table.OpenCard();
    bool takeOpen = false;
    if (open && !open->card()->isJoker()) {
        const std::vector<std::string> hand = HandCodes(table);
        std::vector<std::string> withOpen = hand;
        withOpen.push_back(open->code());
        const auto melded = MeldedCodes(withOpen);
        takeOpen = MeldedCodes(hand).size() < melded.size() &&
                   std::find(melded.begin(), melded.end(), open->code()) != melded.end();
    }
    if (takeOpen) {
        open->OnCardButtonClick();
    } else {
        table.OnGamesOptions("deck");
    }
    ++moves_;
    Progress();
}

void AutoPlayer::Discard(PlayUI& table) {
    const std::vector<std::string> melded = MeldedCodes(HandCodes(table));
    CardCell* choice = nullptr;
    CardCell* fallback = nullptr;
    for (CardCell* card : table.UserCards()) {
        if (card->code() == table.pickedOpenCard) continue;
        const bool inMeld = std::find(melded.begin(), melded.end(), card->code()) != melded.end();
        CardCell*& slot = inMeld ? fallback : choice;
        if (!slot || Weight(*card->card()) > Weight(*slot->card())) slot = card;
    }
    if (!choice) choice = fallback;
    if (!choice) return;
    GS& gs = *GS::Inst().get();
    // Lower everything, raise the chosen card, then throw it: by the button on even moves and
    // by dropping it on the open pile on odd ones.
    gs.CardUpDownAction(choice->code(), "down");
    gs.CardUpDownAction(choice->code(), "up");
    if (moves_ % 2 == 0) {
        table.OnGamesOptions("discard");
    } else {
        choice->Release(table::kOpenPileMark);
    }
    ++moves_;
    Progress();
}

}  // namespace corvanta
