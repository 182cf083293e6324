/*
 * Runs one round: it deals, checks each move against the turn state, moves cards between closed
 * deck, open pile, hands and table melds, and scores the result. In a turn a seat draws once, may
 * then meld, hit or replace jokers, and ends with Discard or Timeout; the caller must then call
 * NextTurn, which clears the per-turn state. A refused move returns before it changes anything.
 * Both piles have their top at the back.
 */
#include "server/rules/round.hpp"

#include <algorithm>
#include <stdexcept>

#include "server/rules/meld.hpp"

namespace corvanta::server {

namespace {

template <typename T>
MoveResult<T> Refuse(std::string message) {
    return MoveResult<T>{std::nullopt, std::move(message)};
}

template <typename T>
MoveResult<T> Accept(T value) {
    return MoveResult<T>{std::move(value), {}};
}

}  // namespace

// hands_ and laid_ take their size from seats_, so seats_ must stay declared before them in the
// class.
Round::Round(std::vector<int> seats, std::vector<Card> shoe, int firstSeat)
    : seats_(std::move(seats)),
      hands_(seats_.size()),
      laid_(seats_.size(), false),
      deck_(std::move(shoe)) {
    // The extra two cards are the first open card and at least one for the closed deck, so two
    // seats need 2 * 13 + 2 = 28 cards.
    if (seats_.size() < 2 || deck_.size() < seats_.size() * kHandSize + 2)
        throw std::invalid_argument("cannot deal");
    std::reverse(deck_.begin(), deck_.end());  // deal from the front of the shuffled shoe
    for (int card = 0; card < kHandSize; ++card) {
        for (auto& hand : hands_) {
            hand.push_back(deck_.back());
            deck_.pop_back();
        }
    }
    firstOpen_ = deck_.back();
    deck_.pop_back();
    openPile_.push_back(firstOpen_);
    // Going through IndexOf makes a firstSeat outside the round throw here, instead of starting a
    // turn nobody can play.
    turnSeat_ = seats_[IndexOf(firstSeat)];
}

std::size_t Round::IndexOf(int seat) const {
    const auto it = std::find(seats_.begin(), seats_.end(), seat);
    if (it == seats_.end()) throw std::out_of_range("no such seat in the round");
    return static_cast<std::size_t>(it - seats_.begin());
}

const std::vector<Card>& Round::Hand(int seat) const {
    return hands_[IndexOf(seat)];
}

bool Round::HasLaid(int seat) const {
    return laid_[IndexOf(seat)];
}

// An empty text means the move may go on. mustHaveDrawn picks the half of the turn the move
// belongs to: false for the two draws, true for whatever follows them.
std::string Round::CheckTurn(int seat, bool mustHaveDrawn) const {
    if (Finished()) return "The round is over.";
    if (seat != turnSeat_) return "It is not your turn.";
    if (mustHaveDrawn && !drawn_) return "Please first take deck or face card.";
    if (!mustHaveDrawn && drawn_) return "You have already taken a card this turn.";
    return {};
}

bool Round::KeepsADiscard(const std::vector<Card>& handAfter) const {
    if (handAfter.empty()) return false;
    // Discard refuses the card taken from the open pile, so a hand holding only that card could
    // not end its turn.
    if (pickedOpen_ && handAfter.size() == 1 && handAfter.front() == *pickedOpen_) return false;
    return true;
}

MoveResult<Card> Round::DrawFromDeck(int seat) {
    if (auto error = CheckTurn(seat, false); !error.empty()) return Refuse<Card>(error);
    if (deck_.empty()) return Refuse<Card>("The closed deck is empty; take the open card.");
    const Card card = deck_.back();
    deck_.pop_back();
    hands_[IndexOf(seat)].push_back(card);
    drawn_ = true;
    // Remembered for Timeout, which throws this card first if it is still in the hand.
    drawnFromDeck_ = card;
    return Accept(card);
}

MoveResult<Card> Round::DrawFromOpen(int seat) {
    if (auto error = CheckTurn(seat, false); !error.empty()) return Refuse<Card>(error);
    if (openPile_.empty()) return Refuse<Card>("There is no open card to take.");
    const Card card = openPile_.back();
    openPile_.pop_back();
    hands_[IndexOf(seat)].push_back(card);
    drawn_ = true;
    pickedOpen_ = card;
    return Accept(card);
}

MoveResult<bool> Round::Meld(int seat, const std::vector<Card>& cards) {
    if (auto error = CheckTurn(seat, true); !error.empty()) return Refuse<bool>(error);
    if (!IsTableMeld(cards)) return Refuse<bool>("These cards do not form a valid meld.");
    // The cards come out of a copy, which replaces the real hand only after KeepsADiscard has
    // approved what is left.
    auto hand = hands_[IndexOf(seat)];
    if (!TakeFromHand(hand, cards)) return Refuse<bool>("You do not hold these cards.");
    if (!KeepsADiscard(hand))
        return Refuse<bool>(
            "You must keep another card for discarding, except for the picked card!");
    hands_[IndexOf(seat)] = std::move(hand);
    melds_.push_back(cards);
    laidThisTurn_ = true;
    return Accept(true);
}

MoveResult<bool> Round::Hit(int seat, int meldIndex, int position, const Card& card) {
    if (auto error = CheckTurn(seat, true); !error.empty()) return Refuse<bool>(error);
    if (meldIndex < 0 || static_cast<std::size_t>(meldIndex) >= melds_.size())
        return Refuse<bool>("There is no such meld.");
    auto meld = melds_[static_cast<std::size_t>(meldIndex)];
    if (position != 0 && position != static_cast<int>(meld.size())) {
        return Refuse<bool>("A card can only be added at either end of a meld.");
    }
    // On a meld of 5, 6, 7 position 0 puts the card in front and position 3 puts it at the end.
    // The whole meld is then judged again, on a copy, so a misfit leaves the table as it was.
    meld.insert(meld.begin() + position, card);
    if (!IsTableMeld(meld)) return Refuse<bool>("This card does not fit that meld.");
    auto hand = hands_[IndexOf(seat)];
    if (!TakeFromHand(hand, {card})) return Refuse<bool>("You do not hold this card.");
    if (!KeepsADiscard(hand))
        return Refuse<bool>(
            "You must keep another card for discarding, except for the picked card!");
    hands_[IndexOf(seat)] = std::move(hand);
    melds_[static_cast<std::size_t>(meldIndex)] = std::move(meld);
    laidThisTurn_ = true;
    hitThisTurn_ = true;
    return Accept(true);
}

MoveResult<bool> Round::ReplaceJoker(int seat, int meldIndex, int position, const Card& card) {
    if (auto error = CheckTurn(seat, true); !error.empty()) return Refuse<bool>(error);
    if (meldIndex < 0 || static_cast<std::size_t>(meldIndex) >= melds_.size())
        return Refuse<bool>("There is no such meld.");
    auto meld = melds_[static_cast<std::size_t>(meldIndex)];
    if (position < 0 || static_cast<std::size_t>(position) >= meld.size() ||
        !meld[static_cast<std::size_t>(position)].IsJoker()) {
        return Refuse<bool>("There is no joker at that place.");
    }
    if (card.IsJoker()) return Refuse<bool>("A joker cannot replace a joker.");
    const Card joker = meld[static_cast<std::size_t>(position)];
    meld[static_cast<std::size_t>(position)] = card;
    if (!IsTableMeld(meld)) return Refuse<bool>("This card is not the one the joker stands for.");
    // This is a reference, not a copy: TakeFromHand changes nothing when it fails, and no later
    // check can refuse the move. The joker comes back for the card given, so the hand keeps its
    // size.
    auto& hand = hands_[IndexOf(seat)];
    if (!TakeFromHand(hand, {card})) return Refuse<bool>("You do not hold this card.");
    hand.push_back(joker);
    melds_[static_cast<std::size_t>(meldIndex)] = std::move(meld);
    laidThisTurn_ = true;
    return Accept(true);
}

MoveResult<Discarded> Round::Discard(int seat, const Card& card) {
    if (auto error = CheckTurn(seat, true); !error.empty()) return Refuse<Discarded>(error);
    if (pickedOpen_ && *pickedOpen_ == card) {
        return Refuse<Discarded>(
            "Cards taken from the Discard Pile cannot be discarded in th same turn.");
    }
    const std::size_t index = IndexOf(seat);
    if (!TakeFromHand(hands_[index], {card}))
        return Refuse<Discarded>("You do not hold this card.");
    openPile_.push_back(card);
    Discarded result;
    if (hands_[index].empty()) {
        result.wentOut = true;
        // laid_ still describes earlier turns only. EndTurn must run after this line, or melds
        // laid this turn would cost the player the rummy.
        result.rummy = !laid_[index];
        winner_ = seat;
        rummy_ = result.rummy;
    }
    EndTurn(index);
    return Accept(result);
}

// For a seat that has not drawn, no card moves. Otherwise one card goes to the open pile: the open
// card taken this turn if still held, else the card drawn from the deck if still held, else the
// one with the highest deadwood value. A late call for another seat or a finished round returns an
// empty result.
TimedOut Round::Timeout(int seat) {
    TimedOut result;
    if (Finished() || seat != turnSeat_) return result;
    const std::size_t index = IndexOf(seat);
    auto& hand = hands_[index];
    if (drawn_) {
        if (pickedOpen_ && HandHolds(hand, {*pickedOpen_})) {
            TakeFromHand(hand, {*pickedOpen_});
            openPile_.push_back(*pickedOpen_);
            result.returned = pickedOpen_;
        } else {
            // KeepsADiscard made every meld and hit leave a card, so there is one to throw.
            Card throwCard = hand.front();
            if (drawnFromDeck_ && HandHolds(hand, {*drawnFromDeck_})) {
                throwCard = *drawnFromDeck_;
            } else {
                // Reached when the drawn card has already been laid. A joker at 15 goes before an
                // ace at 11, and the earliest card in the hand wins a tie.
                throwCard =
                    *std::max_element(hand.begin(), hand.end(), [](const Card& a, const Card& b) {
                        return DeadwoodValue(a) < DeadwoodValue(b);
                    });
            }
            TakeFromHand(hand, {throwCard});
            openPile_.push_back(throwCard);
            result.thrown = throwCard;
            if (hand.empty()) {
                result.wentOut = true;
                winner_ = seat;
                rummy_ = !laid_[index];
            }
        }
    }
    EndTurn(index);
    return result;
}

void Round::EndTurn(std::size_t index) {
    if (laidThisTurn_) laid_[index] = true;
}

const std::vector<Card>& Round::Reshuffle(const std::function<void(std::vector<Card>&)>& shuffle) {
    if (!NeedsReshuffle()) return deck_;
    const Card top = openPile_.back();
    openPile_.pop_back();
    // With 9, 4, K in the open pile and K on top, 9 and 4 become the closed deck and K stays open.
    // The top card must be taken off before the move, and the pile assigned anew after it.
    deck_ = std::move(openPile_);
    openPile_ = {top};
    shuffle(deck_);
    ++rebuilds_;
    return deck_;
}

void Round::EndWithoutWinner() {
    // A winner already recorded stands; this call then does nothing.
    if (!Finished()) endedWithoutWinner_ = true;
}

void Round::ReplaceDeck(std::vector<Card> deck) {
    deck_ = std::move(deck);
}

void Round::NextTurn() {
    const std::size_t index = IndexOf(turnSeat_);
    // The order wraps round: with seats 2, 5 and 7, seat 7 is followed by seat 2.
    turnSeat_ = seats_[(index + 1) % seats_.size()];
    drawn_ = false;
    laidThisTurn_ = false;
    hitThisTurn_ = false;
    pickedOpen_.reset();
    drawnFromDeck_.reset();
}

// The winner gains the deadwood of the other seats plus a bonus: hands of 20 and 35 give 55 + 25 =
// 80, or 55 + 50 = 105 for a rummy. Without a winner every gained stays 0.
std::vector<SeatScore> Round::Scores() const {
    std::vector<SeatScore> scores;
    int pool = 0;
    for (std::size_t i = 0; i < seats_.size(); ++i) {
        const int deadwood = DeadwoodTotal(hands_[i]);
        scores.push_back(SeatScore{seats_[i], deadwood, 0});
        if (!winner_ || seats_[i] != *winner_) pool += deadwood;
    }
    if (winner_) {
        for (auto& score : scores) {
            if (score.seat == *winner_) score.gained = pool + (rummy_ ? 50 : 25);
        }
    }
    return scores;
}

}  // namespace corvanta::server
