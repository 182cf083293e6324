/*
 * Holds the rules as a fixed table of five pages, which the help screen reads to build one panel
 * per page, in array order. A page with rows under its text, here only the third, has them drawn
 * as card pictures, and an empty list leaves the body the full width. The screen takes its page
 * count from the array's size.
 */
#include "client/lobby/help/help_pages.hpp"

namespace corvanta::help_pages {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its string views point at string literals, which last as long.
const std::array<Page, 5>& Pages() {
    // The array size is part of the return type, so adding a page means changing the 5 here and in
    // the header. In the second example row the joker stands between 9 and 11, in place of the 10.
    static const std::array<Page, 5> pages = {{
        {"The Game",
         "13-card rummy for 2 to 4 players, played with two decks and two printed jokers: 106 "
         "cards.\n"
         "Every player pays the table's entry into the pot and gets 13 cards. One card is turned "
         "face up to start the open pile; the rest is the closed deck.\n"
         "Empty the hand before the others to win the round.",
         {}},
        {"Your Turn",
         "1. Draw one card: the top of the closed deck or the open card.\n"
         "2. Lay melds on the table, add cards to any meld there, or swap a joker (optional).\n"
         "3. Discard one card onto the open pile to end the turn.\n"
         "The open card you took cannot be discarded in the same turn, and a card must stay "
         "in your hand to discard. Each turn lasts 30 seconds.",
         {}},
        {"Melds",
         "Pure sequence: 3 or more cards in a row of one suit (A-2-3 and Q-K-A both count).\n"
         "Impure sequence: a sequence with jokers standing in for missing cards.\n"
         "Set: 3 or 4 cards of one rank, each of a different suit; jokers may stand in.",
         {{"Cards/k-5", "Cards/k-6", "Cards/k-7"},
          {"Cards/l-9", "Cards/j", "Cards/l-11"},
          {"Cards/c-7", "Cards/f-7", "Cards/l-7"}}},
        {"Adding and Swapping",
         "Add a card to either end of any meld on the table, yours or another player's, when "
         "the meld stays valid.\n"
         "Swap a joker: put the card a table joker stands for in its place and take the joker "
         "into your hand.\n"
         "Rummy: going out without having laid anything on the table in an earlier turn.",
         {}},
        {"Points and Chips",
         "Cards left in a hand count: joker 15, ace 11, 10 J Q K 10, the others their number.\n"
         "The round's winner scores all the others' points plus 25, or plus 50 for a Rummy.\n"
         "Quick tables play one round; point tables play rounds until someone reaches the "
         "target. The highest total wins the pot.\n"
         "Three missed turns and the computer plays on in your seat.",
         {}},
    }};
    return pages;
}

}  // namespace corvanta::help_pages
