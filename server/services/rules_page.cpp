/*
 * Supplies the rules of the game as one HTML text built into the program, which PublisherServices
 * serves under "rules/" and its game keyword.
 */
#include "server/services/rules_page.hpp"

namespace corvanta::server {

// Takes no input and builds a new string from the literal on each call. The rules are prose here:
// editing them changes what players read, not how the game plays, so the two must be kept in step
// by hand.
std::string RulesPage() {
    // The raw string ends at the first closing parenthesis followed directly by a double quote, so
    // the page must not contain that pair. The card numbers depend on one another: 2 x 52 + 2 =
    // 106, and with four players 4 x 13 = 52 are dealt and one is turned up, leaving 53 in the
    // closed deck.
    return R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Corvanta Rummy rules</title>
<style>body{font-family:"DejaVu Sans",sans-serif;background:#0f2d3a;color:#f4f4f4;margin:0;padding:24px;line-height:1.5}
h1,h2{color:#f2c14e}section{max-width:760px;margin:0 auto}li{margin:4px 0}</style></head>
<body><section>
<h1>Corvanta Rummy</h1>
<p>13-card rummy for two to four players. Be the first to get rid of every card in your hand.</p>
<h2>The cards</h2>
<ul>
<li>The shoe holds 106 cards: two standard 52-card decks and two printed jokers.</li>
<li>Every player is dealt 13 cards. One card is turned up to start the open pile; the rest is the closed deck.</li>
<li>Aces count low (A-2-3) or high (Q-K-A); a run never wraps around from King to Ace to Two.</li>
<li>Only the printed jokers are wild. A joker stands for the card its place in a meld implies.</li>
</ul>
<h2>Melds</h2>
<ul>
<li><b>Pure sequence</b>: three or more cards of one suit in consecutive ranks, without a joker.</li>
<li><b>Impure sequence</b>: a sequence of one suit in which jokers fill missing ranks.</li>
<li><b>Trio</b>: three or four cards of the same rank, each of a different suit; jokers may fill places.</li>
</ul>
<h2>Your turn</h2>
<ol>
<li>Draw one card: the top of the closed deck or the top of the open pile.</li>
<li>Lay melds from your hand on the table, if you like.</li>
<li>Hit: add single cards from your hand to any meld on the table, yours or another player's.</li>
<li>Replace a joker in a table meld with the card it stands for and take the joker into your hand.</li>
<li>End the turn by discarding one card onto the open pile. A card taken from the open pile cannot be thrown back in the same turn.</li>
</ol>
<p>A turn has a time limit. When it runs out a card is discarded for you; players who run out of time too often are replaced by a computer player.</p>
<h2>Going out and scoring</h2>
<ul>
<li>You go out by discarding your last card. Going out with none of your cards on the table before that turn is a <b>Rummy</b>.</li>
<li>The other players count the points of the cards still in their hands, and the winner of the round gains them.</li>
<li>A game ends with its round, or when a player reaches the table's point target. The winner takes the pot of entry amounts.</li>
</ul>
</section></body></html>
)";
}

}  // namespace corvanta::server
