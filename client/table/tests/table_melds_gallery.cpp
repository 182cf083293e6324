// The table with melds laid, re-banded and marked, for the gallery.
#include "client/table/tests/table_fixture.hpp"
#include "client/testing/pictures/screenshots.hpp"

namespace corvanta::testing {
namespace {

class MeldGallery : public TableFixture {
  protected:
    // The qualified call reaches the free function, which this member's own name would otherwise
    // hide. A failed ASSERT returns from this helper only, so the test itself carries on to its
    // next shot.
    void Shoot(const std::string& name) { ASSERT_TRUE(testing::Shoot(graphics, "table-" + name)); }
};

// The snapshot lays the first three melds; the other five arrive one at a time as messages.
const std::vector<std::vector<std::string>> kMelds = {
    {"1-k-3", "1-k-4", "1-k-5"},
    {"2-l-9", "2-c-9", "2-f-9"},
    {"1-c-10", "1-c-11", "1-c-12", "1-c-13"},
    {"2-f-2", "2-j-0", "2-f-4"},
    {"1-l-1", "1-c-1", "2-k-1"},
    {"2-k-6", "2-k-7", "2-k-8", "2-k-9"},
    {"1-f-5", "1-f-6", "1-f-7"},
    {"2-c-3", "2-l-3", "1-f-3"},
};

TEST_F(MeldGallery, MeldsInOneRowThenTwoRowsAndMarkers) {
    const std::vector<std::string> hidden(9, "0-j-0");
    Snapshot({{kMe,
               "Me",
               0,
               5000,
               "3",
               "PPC",
               {"1-k-6", "2-f-3", "1-l-12", "2-c-4", "1-f-8", "2-l-7", "1-c-2"}},
              {"p1", "Aarav", 1, 6250, "r1", "p", hidden},
              {"p2", "Bella", 2, 7500, "r2", "p", hidden}},
             3, "RoundStarted",
             {{"tos", 0},
              {"Timer", 30},
              {"throwCardPile", {"2-l-11"}},
              {"pickCardPile", std::vector<std::string>(63, "0-j-0")},
              {"meld", Json::array({kMelds[0], kMelds[1], kMelds[2]})}});
    Step(1.0);
    Shoot("melds-row-0");
    for (std::size_t i = 3; i < kMelds.size(); ++i) {
        // The seats take turns: i = 3 gives 1 + 3 % 2 = seat 2, i = 4 gives seat 1.
        Push("meldSet", {{"si", 1 + static_cast<int>(i % 2)}, {"meld", kMelds[i]}});
        // Earlier melds get a full second to land. The last gets 0.15 seconds, so that the next
        // shot catches its cards in the air.
        Step(i + 1 == kMelds.size() ? 0.15 : 1.0);
    }
    Shoot("melds-flying");
    Step(1.0);
    Shoot("melds-two-rows");
    // A 6 of spades fits the end of 3-4-5; a 3 of clubs can stand for the joker.
    Tap("1-k-6");
    Step(0.5);
    Shoot("melds-hit-markers");
    // The second tap puts the 6 back, leaving the 3 as the one raised card.
    Tap("1-k-6");
    Tap("2-f-3");
    Step(0.5);
    Shoot("melds-replace-marker");
}

}  // namespace
}  // namespace corvanta::testing
