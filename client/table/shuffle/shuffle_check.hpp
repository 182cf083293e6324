#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// What this player saw of one round's deal: the commitment it carried, the seats in the order
// the cards went round, this player's seat and cards, and the first open card.
struct DealSeen {
    std::string commitment;
    std::vector<std::int32_t> seats;
    std::int32_t seat = -1;
    std::vector<std::string> hand;
    std::string openCard;
};

// The shoe the server revealed with the round's result, and the salt it hashed with it.
struct RevealedShoe {
    std::string salt;
    std::vector<std::string> shoe;
};

enum class ShuffleVerdict {
    Verified,
    NoReveal,          // the result came without the shoe
    WrongCommitment,   // the shoe or the salt is not the one committed to before the deal
    NotAFullShoe,      // the committed shoe is not two decks and two jokers, each card once
    NotTheDealtCards,  // the committed shoe does not deal the cards this player got
};

struct ShuffleCheck {
    ShuffleVerdict verdict = ShuffleVerdict::NoReveal;
    std::string commitment;  // from the deal
    std::optional<RevealedShoe> reveal;

    bool verified() const { return verdict == ShuffleVerdict::Verified; }
    // One sentence for the player on what the check found.
    std::string Explain() const;
};

// Lower-case hex SHA-256 of the salt followed by ":" and each code, in shoe order; the server
// publishes this with the deal.
std::string ShoeCommitment(std::string_view salt, const std::vector<std::string>& shoe);

// Checks the revealed shoe against the commitment the deal carried, that it is a whole shoe,
// and that dealt from its front, a card to each seat in turn, it gives exactly this player's
// cards and then the first open card.
ShuffleCheck CheckShuffle(const DealSeen& deal, const std::optional<RevealedShoe>& reveal);

}  // namespace corvanta
