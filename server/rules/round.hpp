#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/rules/card.hpp"

namespace corvanta::server {

// A refused move: the text the player is shown.
struct MoveError {
    std::string message;
};

template <typename T>
struct MoveResult {
    std::optional<T> value;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

struct Discarded {
    bool wentOut = false;
    bool rummy = false;  // went out with nothing of theirs on the table before this turn
};

struct TimedOut {
    std::optional<Card> thrown;    // discarded for the player
    std::optional<Card> returned;  // the open card they took, put back
    bool wentOut = false;
};

struct SeatScore {
    int seat = 0;
    int deadwood = 0;
    int gained = 0;  // the winner's points this round; 0 for the others
};

// One round of 13-card rummy: the rules and the cards, with no timing and no messages. The table
// engine drives it; the replay command drives it again from a hand log.
class Round {
  public:
    // `seats` in turn order; `shoe` already shuffled. Deals 13 to each seat, one at a time in seat
    // order, then turns up the first open card; the rest is the closed deck (top = back).
    Round(std::vector<int> seats, std::vector<Card> shoe, int firstSeat);

    const std::vector<int>& Seats() const { return seats_; }
    int TurnSeat() const { return turnSeat_; }
    bool Drawn() const { return drawn_; }
    bool LaidThisTurn() const { return laidThisTurn_; }
    bool HitThisTurn() const { return hitThisTurn_; }
    const std::optional<Card>& PickedOpen() const { return pickedOpen_; }
    const std::vector<Card>& Hand(int seat) const;
    const std::vector<std::vector<Card>>& Melds() const { return melds_; }
    const std::vector<Card>& OpenPile() const { return openPile_; }  // bottom to top
    const std::vector<Card>& Deck() const { return deck_; }          // top is the back
    const Card& FirstOpenCard() const { return firstOpen_; }
    bool Finished() const { return winner_.has_value() || endedWithoutWinner_; }
    std::optional<int> Winner() const { return winner_; }
    bool Rummy() const { return rummy_; }
    bool HasLaid(int seat) const;

    MoveResult<Card> DrawFromDeck(int seat);
    MoveResult<Card> DrawFromOpen(int seat);
    MoveResult<bool> Meld(int seat, const std::vector<Card>& cards);
    MoveResult<bool> Hit(int seat, int meldIndex, int position, const Card& card);
    MoveResult<bool> ReplaceJoker(int seat, int meldIndex, int position, const Card& card);
    MoveResult<Discarded> Discard(int seat, const Card& card);
    // The turn ran out: put back the open card taken this turn, or discard for the player.
    TimedOut Timeout(int seat);

    // After a discard, an empty closed deck takes the open pile except its top card.
    bool NeedsReshuffle() const { return deck_.empty() && openPile_.size() > 1; }
    // Returns the new deck (top = back) after `shuffle` reorders it.
    const std::vector<Card>& Reshuffle(const std::function<void(std::vector<Card>&)>& shuffle);
    // How many times this round's deck was rebuilt from the open pile.
    int Rebuilds() const { return rebuilds_; }
    // A round nobody can finish ends with no winner: nobody gains, every hand counts as deadwood.
    void EndWithoutWinner();
    bool EndedWithoutWinner() const { return endedWithoutWinner_; }
    // For the replay: the deck order the live round produced.
    void ReplaceDeck(std::vector<Card> deck);

    // Passes the turn to the next seat in order.
    void NextTurn();
    std::vector<SeatScore> Scores() const;

  private:
    std::size_t IndexOf(int seat) const;
    std::string CheckTurn(int seat, bool mustHaveDrawn) const;
    // A card must stay to discard, and the open card taken this turn does not count.
    bool KeepsADiscard(const std::vector<Card>& handAfter) const;
    void EndTurn(std::size_t index);

    std::vector<int> seats_;
    std::vector<std::vector<Card>> hands_;
    std::vector<bool> laid_;  // something of theirs is on the table from an earlier turn
    std::vector<std::vector<Card>> melds_;
    std::vector<Card> deck_;
    std::vector<Card> openPile_;
    Card firstOpen_;
    int turnSeat_ = 0;
    bool drawn_ = false;
    bool laidThisTurn_ = false;
    bool hitThisTurn_ = false;
    std::optional<Card> pickedOpen_;
    std::optional<Card> drawnFromDeck_;
    std::optional<int> winner_;
    bool rummy_ = false;
    int rebuilds_ = 0;
    bool endedWithoutWinner_ = false;
};

}  // namespace corvanta::server
