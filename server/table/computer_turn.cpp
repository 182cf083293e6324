// The computer's turn: robots and the computer players who take over a departed or timed-out seat.
#include "server/core/message.hpp"
#include "server/robots/robot_brain.hpp"
#include "server/rules/shuffle.hpp"
#include "server/table/table.hpp"

namespace corvanta::server {

std::int64_t Table::HalfThink() const {
    // A computer turn is two steps (draw, then lay and discard), so each takes half a think time.
    return RandomBetween(services_.timings.robotThinkMinMs, services_.timings.robotThinkMaxMs) / 2;
}

// Does one step per call and tells from Drawn() which one is due: the first call draws and
// restarts the timer, the second melds, hits and discards. A seat taken over after its player has
// drawn therefore carries on at the second step.
void Table::PlayComputerTurn() {
    if (phase_ != Phase::Playing || !round_) return;
    const int si = round_->TurnSeat();
    if (!round_->Drawn()) {
        const auto& pile = round_->OpenPile();
        // The empty check must come first, since back() needs a card. An empty deck forces the
        // open card even when the brain would not want it.
        const bool takeOpen =
            !pile.empty() && (round_->Deck().empty() ||
                              robot::WantsOpenCard(round_->Hand(si), pile.back(), round_->Melds()));
        const auto drawn = takeOpen ? round_->DrawFromOpen(si) : round_->DrawFromDeck(si);
        if (!drawn.ok()) return;  // nothing to draw: the turn runs out
        const std::string code = takeOpen ? "PickFromThrownCard" : "pickPileCard";
        LogMove("draw",
                {{"si", si}, {"from", takeOpen ? "open" : "deck"}, {"card", drawn.value->Code()}});
        AnnounceDraw(si, code, *drawn.value);
        computerTimer_.Start(HalfThink(), [this] { PlayComputerTurn(); });
        return;
    }
    // The melds are all found in the hand as it stood before the first was laid; Meld() checks
    // each again, and a refused one is skipped.
    for (const auto& meld : robot::FindMelds(round_->Hand(si))) {
        if (round_->Meld(si, meld).ok()) {
            LogMove("meld", {{"si", si}, {"cards", Codes(meld)}});
            Broadcast(Message("meldSet", {{"si", si}, {"meld", Codes(meld)}}));
        }
    }
    // Hand and melds are read afresh on each pass because a hit changes both. The first refusal
    // ends the loop, as the same hit would only be found again.
    for (int attempts = 0; attempts < kHandSize; ++attempts) {
        const auto hit = robot::FindHit(round_->Hand(si), round_->Melds(), round_->PickedOpen());
        if (!hit || !round_->Hit(si, hit->meldIndex, hit->position, hit->card).ok()) break;
        LogMove("hit", {{"si", si},
                        {"meld", hit->meldIndex},
                        {"position", hit->position},
                        {"card", hit->card.Code()}});
        Broadcast(Message("hitCard", {{"si", si},
                                      {"index1", hit->meldIndex},
                                      {"index2", hit->position},
                                      {"card", hit->card.Code()}}));
    }
    // Chosen last, from what melds and hits have left. If it is refused, the turn timer is still
    // running and ends the turn.
    const Card card = robot::ChooseDiscard(round_->Hand(si), round_->PickedOpen());
    const auto result = round_->Discard(si, card);
    if (result.ok()) AfterDiscard(si, card, *result.value);
}

}  // namespace corvanta::server
