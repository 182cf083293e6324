// The table screen at its key moments, for the gallery.
#include "cards/shoe.hpp"
#include "client/table/shuffle/shuffle_check.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "client/testing/pictures/screenshots.hpp"

namespace corvanta::testing {
namespace {

class TableGallery : public TableFixture {
  protected:
    // The call is qualified because this method hides the namespace's function of the same name. A
    // failed assertion here leaves just this helper; the test goes on to its next shot.
    void Shoot(const std::string& name) { ASSERT_TRUE(testing::Shoot(graphics, "table-" + name)); }

    // The count may be at most 4, the length of both arrays. Seat 0 is the local player, and the
    // amounts rise by 1250 a seat: 5000, 6250, 7500, 8750.
    static std::vector<SeatPlan> Seats(int count) {
        const char* names[] = {"Me", "Aarav", "Bella", "Chen"};
        const char* pictures[] = {"3", "r1", "r2", "r3"};
        std::vector<SeatPlan> seats;
        for (int i = 0; i < count; ++i) {
            seats.push_back({i == 0 ? kMe : "p" + std::to_string(i), names[i], i, 5000.0 + i * 1250,
                             pictures[i]});
        }
        return seats;
    }
};

TEST_F(TableGallery, CountdownWithTwoThreeAndFourSeats) {
    for (int count : {2, 3, 4}) {
        Snapshot(Seats(count), count);
        Push("CBV", {{"s", Json::array({0, 1, 2, 3})}});
        Step(0.25);  // the stacks on their way, before they slip under the pot
        Shoot("boot-" + std::to_string(count));
        Step(0.55);
        if (count == 4) Shoot("boot-settling");  // under the pot, whose number stays readable
        Step(1.0);
        Push("RTS", {{"RTS", 5}});
        Step(1.2);
        Shoot("countdown-" + std::to_string(count));
    }
    // The loop's last pass leaves four seats on the table, so the menu opens over a full one.
    table().OnPlayingOptionClick("menu");
    Step(0.6);
    Shoot("menu");
}

// The run 1-k-5, 1-k-6, 1-k-7 and the three nines lie scattered, so the sorted picture differs
// visibly from the dealt one.
const std::vector<std::string> kHand = {"1-l-9", "2-k-2", "1-k-5", "1-c-9",  "1-k-6",
                                        "2-j-0", "1-f-9", "1-k-7", "2-c-12", "1-l-12",
                                        "2-c-4", "1-f-1", "2-f-8"};

// One continuous round: each push builds on the table the earlier ones left, so moving a step
// changes the later pictures too.
TEST_F(TableGallery, DealGroupsTurnsAndReshuffle) {
    std::vector<SeatPlan> seats = Seats(3);
    Snapshot(seats, 3);
    Push("CBV", {{"s", Json::array({0, 1, 2})}});
    Step(2.0);
    const std::vector<std::string> hidden(13, "0-j-0");
    // Every deal carries the server's commitment to its shoe; no result follows here to reveal it.
    std::vector<std::string> shoe;
    for (const cards::CardCode& card : cards::Shoe()) shoe.push_back(cards::Format(card));
    Push("SDC",
         {{"round", 1},
          {"throwCardPile", "2-l-7"},
          {"s", Json::array({Json{{"si", 0}, {"cards", kHand}}, Json{{"si", 1}, {"cards", hidden}},
                             Json{{"si", 2}, {"cards", hidden}}})},
          {"shoeCommitment", ShoeCommitment("c3e8a1f07d5b9264", shoe)}});
    // The four deal pictures fall 0.3, 0.7, 1.3 and 1.6 seconds after the deal message. The hand
    // is taken at 4.1 seconds, when the cards have come to rest.
    Step(0.3);
    Shoot("deal-1");
    Step(0.4);
    Shoot("deal-2");
    Step(0.6);
    Shoot("deal-3");
    Step(0.3);
    Shoot("deal-4");
    Step(2.5);
    Shoot("hand-13");
    table().OnGamesOptions("sort");
    Step(2.0);
    Shoot("hand-13-sorted");

    Push("UTS", {{"nt", 0}, {"firstturn", 1}, {"cc", 13}});
    Step(0.2);
    Shoot("my-turn");
    Push("pickPileCard", {{"card", "2-k-4"}, {"si", 0}});
    Step(2.0);
    Shoot("hand-14");
    for (const char* code : {"1-k-5", "1-k-6", "1-k-7"}) Tap(code);
    Step(0.3);
    Shoot("raised-selection");
    // A second tap lowers a raised card. The run has to go down first, so that the drawn card
    // stands raised alone in the next picture.
    for (const char* code : {"1-k-5", "1-k-6", "1-k-7"}) Tap(code);
    Tap("2-k-4");
    Step(0.3);
    Shoot("raised-drawn-card");
    Tap("2-k-4");
    Tap("2-f-8");
    Step(0.3);
    Shoot("raised-discard");
    // No answer is pushed until after the picture, which keeps the request pending long enough for
    // the loading mark to show.
    table().OnGamesOptions("discard");
    Step(2.3);  // the table's loading mark spins from two seconds without an answer
    Shoot("waiting-for-answer");
    Push("thowCardOnDack", {{"si", 0}, {"card", "2-f-8"}});
    Push("UTS", {{"nt", 1}, {"firstturn", 1}, {"cc", 13}});
    Step(24.0);
    Shoot("opponent-turn");
    // An opponent's draw from the deck comes without a code, as this player may not see the card.
    Push("pickPileCard", {{"card", ""}, {"si", 1}});
    Step(0.3);
    Shoot("opponent-draw");
    Push("thowCardOnDack", {{"si", 1}, {"card", "1-c-3"}});
    Step(1.0);
    Push("UTS", {{"nt", 2}, {"firstturn", 1}, {"cc", 13}});
    // Seat 2 takes the card seat 1 has just thrown. Its own discard then carries newPickPile,
    // which starts the reshuffle shown 0.1 and 0.5 seconds later.
    Push("PickFromThrownCard", {{"card", "1-c-3"}, {"si", 2}});
    Step(0.3);
    Push("thowCardOnDack",
         {{"si", 2}, {"card", "2-l-11"}, {"newPickPile", true}, {"pickCardPileCount", 64}});
    Step(0.1);
    Shoot("reshuffle-1");
    Step(0.4);
    Shoot("reshuffle-2");
}

}  // namespace
}  // namespace corvanta::testing
