// The shuffle check: what this player saw dealt, held until the round's result reveals the
// shoe it was dealt from.
#include "client/session/manager/gs.hpp"
#include "client/table/screen/play_ui.hpp"

namespace corvanta {

void PlayUI::NoteDeal(const msg::Deal& deal) {
    DealSeen seen;
    seen.commitment = deal.shoeCommitment;
    seen.openCard = deal.firstOpenCard;
    for (const msg::SeatCards& entry : deal.seats) {
        seen.seats.push_back(entry.si);
        if (!IsLocalSeat(entry.si)) continue;
        seen.seat = entry.si;
        seen.hand = entry.cards;
    }
    dealSeen_ = std::move(seen);
    dealTable_ = gs().state().gameTable_ ? gs().state().gameTable_->id_ : "";
}

void PlayUI::CheckShuffleOf(const msg::Result& result) {
    shuffleCheck_.reset();
    const std::string table = gs().state().gameTable_ ? gs().state().gameTable_->id_ : "";
    // Only a deal seen at this table, and each deal is checked once.
    if (!dealSeen_ || dealTable_ != table) return;
    std::optional<RevealedShoe> reveal;
    if (result.shoeReveal) reveal = RevealedShoe{result.shoeReveal->salt, result.shoeReveal->shoe};
    shuffleCheck_ = CheckShuffle(*dealSeen_, reveal);
    dealSeen_.reset();
}

}  // namespace corvanta
