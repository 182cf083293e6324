// Table melds: rows and bands, the squeeze, hits, joker replacement, the markers and their
// taps, the rebuild from a snapshot and the round clean-up.
#include "client/table/screen/table_melds.hpp"

#include <algorithm>

#include "client/table/tests/table_fixture.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace corvanta::testing {
namespace {

// Gives an opponent a hand of the right size without any faces: the same code n times.
std::vector<std::string> Hidden(std::size_t n) {
    return std::vector<std::string>(n, "0-j-0");
}

// Three distinct codes for the n-th opponent meld; the server is the judge, so any codes do.
std::vector<std::string> MeldCodes(int n, int size = 3) {
    std::vector<std::string> codes;
    for (int k = 0; k < size; ++k) {
        // For n = 5 the prefix is 1 + 5 % 2 = 2 and the ranks start at 1 + 5 / 2 = 3, giving
        // 2-c-3, 2-c-4, 2-c-5. Ranks wrap after 13, so n = 24 gives 13, 1, 2. The codes repeat
        // after 26 melds, so a long test can have equal melds on the table.
        codes.push_back(std::to_string(1 + n % 2) + "-c-" + std::to_string(1 + (n / 2 + k) % 13));
    }
    return codes;
}

// Drives the table through server messages and compares what is drawn with the codes the table
// keeps. The helpers read the live table at each call, so their results are only as current as the
// last Step.
class TableMelds : public TableFixture {
  protected:
    // Me and two opponents, my turn, a card already drawn, `hand` held and `melds` on the table.
    void MidRound(const std::vector<std::string>& hand, const Json& melds = Json::array(),
                  const std::string& status = "PPC") {
        // "tos" 0 names my seat as the one to play. Tests that only watch opponents pass "p" as my
        // status instead. A second call within a test sends a fresh snapshot that replaces the
        // hand and the melds.
        Snapshot({{kMe, "Me", 0, 5000, "-1", status, hand},
                  {"p1", "Aarav", 1, 5000, "r1", "p", Hidden(10)},
                  {"p2", "Bella", 2, 5000, "r2", "p", Hidden(10)}},
                 3, "RoundStarted",
                 {{"tos", 0}, {"Timer", 30}, {"throwCardPile", {"2-l-7"}}, {"meld", melds}});
        Step(1.0);
    }
    // Steps just 0.02 seconds, enough to handle the message but not to finish the flight. A caller
    // that needs the cards at rest must step further.
    void OpponentMeld(const std::vector<std::string>& codes, int si = 1) {
        Push("meldSet", {{"si", si}, {"meld", codes}});
        Step(0.02);
    }
    // The rows that hold melds, and how many each holds.
    std::vector<std::pair<std::size_t, std::size_t>> Occupied() const {
        // Pairs of row index and meld count in rising row order, so front() is the first row in
        // use. Empty rows are left out, and a cleared table gives an empty list.
        std::vector<std::pair<std::size_t, std::size_t>> rows;
        for (std::size_t i = 0; i < table().TableRowCount(); ++i) {
            const std::size_t n = table().TableRow(i).spreadCardParentList().size();
            if (n > 0) rows.emplace_back(i, n);
        }
        return rows;
    }
    // Built from the drawn cards, not from the table's own list of codes. Comparing it with
    // TableMeldCodes() therefore shows whether the screen and the data agree.
    std::vector<std::vector<std::string>> OnTable() const {
        std::vector<std::vector<std::string>> melds;
        for (SpreadCardParent* meld : table().MeldObjects()) {
            std::vector<std::string>& codes = melds.emplace_back();
            for (CardCell* card : meld->playerCardList()) codes.push_back(card->code());
        }
        return melds;
    }
    // Uses at(), so asking for a meld that was not laid throws instead of reading past the end.
    SpreadCardParent& Meld(std::size_t i) const { return *table().MeldObjects().at(i); }
    // Here x is measured in the meld's own space from its left edge: 1 is just inside the start,
    // and the meld's width is its far end.
    engine::Vec3 World(SpreadCardParent& meld, float x) const {
        return meld.node().TransformPoint({x, 0, 0});
    }
};

TEST_F(TableMelds, MyFirstMeldGoesToRowZeroAndItsCardsFlyFromTheHand) {
    MidRound({"1-k-5", "1-k-6", "1-k-7", "1-l-9", "1-c-9", "1-f-9", "2-c-4"});
    Tap("1-c-9");
    Tap("1-l-9");
    Tap("1-f-9");
    ASSERT_TRUE(table().turnButtonShown(4));
    table().OnGamesOptions("meld");
    EXPECT_EQ(LastRequest()["en"], "meldSet");
    EXPECT_EQ(LastRequest()["data"]["meld"], Json({"1-c-9", "1-l-9", "1-f-9"}));  // in raise order
    // Taken before the server's message, because HandCard finds a card only while it is in the
    // hand. The same cell then flies to the meld, so the pointer still serves for the checks
    // below.
    CardCell* nine = HandCard("1-c-9");
    const engine::Vec3 start = nine->node().position();
    Push("meldSet", {{"si", 0}, {"meld", {"1-c-9", "1-l-9", "1-f-9"}}});
    Step(0.02);
    EXPECT_EQ(Occupied(), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}}));
    // The remaining cards are expected in the order the table arranges them, which is not the
    // order in which the snapshot listed them.
    EXPECT_EQ(HandCodes(), (std::vector<std::string>{"2-c-4", "1-k-5", "1-k-6", "1-k-7"}));
    EXPECT_TRUE(engine::Tween::IsTweening(nine->node()));
    EXPECT_GT((nine->node().position() - start).Length(), 0.f);
    Step(0.6);
    SpreadCardParent& meld = Meld(0);
    // At rest each card sits at the place its meld computes for it, has the row's card size and no
    // longer takes input.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(meld.playerCardList()[k]->node().localPosition(), meld.getPos(k)) << k;
        EXPECT_EQ(meld.playerCardList()[k]->node().size(), table().TableRow(0).cardSizeDelta);
        EXPECT_FALSE(meld.playerCardList()[k]->handlerOn());
    }
    EXPECT_EQ(table().TableMeldCodes(),
              (std::vector<std::vector<std::string>>{{"1-c-9", "1-l-9", "1-f-9"}}));
}

TEST_F(TableMelds, MeldButtonKeepsACardBesideThePickedOne) {
    // Raising the three run cards leaves only 2-l-7, which is also the picked card, so nothing
    // else would remain to discard.
    MidRound({"1-k-5", "1-k-6", "1-k-7", "2-l-7"});
    table().pickedOpenCard = "2-l-7";
    for (const char* code : {"1-k-5", "1-k-6", "1-k-7"}) Tap(code);
    // Counted after the taps, so that only the meld button can change it. The refusal has to come
    // before a request is sent.
    const std::size_t before = socket.Requests().size();
    table().OnGamesOptions("meld");
    EXPECT_EQ(NoticeText(),
              "You must keep another card for discarding, except for the picked card!");
    EXPECT_EQ(socket.Requests().size(), before);
}

TEST_F(TableMelds, WhenRowZeroIsFullEveryMeldJumpsToBandOneAndOnlyTheNewOneFlies) {
    MidRound({"1-l-9", "2-c-4"}, Json::array(), "p");
    // Five melds of three still fit in row zero. The sixth does not, and it takes the other five
    // with it to row 1, the first row of the next band.
    for (int n = 0; n < 5; ++n) OpponentMeld(MeldCodes(n));
    Step(1);
    EXPECT_EQ(Occupied(), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 5}}));
    OpponentMeld(MeldCodes(5));
    EXPECT_EQ(table().prev_index, 1);
    EXPECT_EQ(Occupied(), (std::vector<std::pair<std::size_t, std::size_t>>{{1, 6}}));
    // Melds that change band are put in their new places at once; a flight here would mean that
    // old cards were animated again.
    for (std::size_t i = 0; i < 5; ++i) {
        for (CardCell* card : Meld(i).playerCardList())
            EXPECT_FALSE(engine::Tween::IsTweening(card->node())) << i;
    }
    for (CardCell* card : Meld(5).playerCardList())
        EXPECT_TRUE(engine::Tween::IsTweening(card->node()));
    // Six melds of three are 18 cards from a hand of ten, so the expected count is -8: the seat
    // subtracts what it is told and does not stop at zero.
    EXPECT_EQ(Seat(1)->totalCards, 10 - 18);
}

TEST_F(TableMelds, MeldsStayInOneBandInAnnouncementOrderUntilTheLastRowIsFull) {
    MidRound({"1-l-9", "2-c-4"}, Json::array(), "p");
    std::size_t lastBandRow = 0;
    int laid = 0;
    // A meld that finds no room pushes prev_index up to the row count, which ends the loop. The
    // limit of 80 keeps the test finite if that never happens.
    for (; laid < 80 && table().prev_index < static_cast<int>(table().TableRowCount()); ++laid) {
        OpponentMeld(MeldCodes(laid));
        Step(0.05);
        const auto rows = Occupied();
        // The meld just sent has no row at this point, so the comparisons below would not hold for
        // it.
        if (table().prev_index >= static_cast<int>(table().TableRowCount())) break;
        ASSERT_FALSE(rows.empty());
        // Turns the first row in use into the first row of its band. The bands are row 0, rows 1
        // to 2, rows 3 to 5 and rows 6 to 9; a first row of 4, say, gives band 3.
        const std::size_t band = rows.front().first == 0   ? 0
                                 : rows.front().first <= 2 ? 1
                                 : rows.front().first <= 5 ? 3
                                                           : 6;
        // Melds may move on to a later band but must not fall back to an earlier one while the
        // round lasts.
        EXPECT_GE(band, lastBandRow) << laid;
        lastBandRow = band;
        for (const auto& [row, count] : rows) {
            EXPECT_GE(row, band);
            EXPECT_LT(row, band == 0 ? 1u : band == 1 ? 3u : band == 3 ? 6u : 10u);
        }
        EXPECT_EQ(OnTable(), table().TableMeldCodes()) << laid;
    }
    // Makes sure the loop went through to the last band and did not stop early with its checks
    // hardly used.
    EXPECT_EQ(lastBandRow, 6u);
    // The meld that found no row is not drawn; the table keeps the others.
    EXPECT_EQ(OnTable().size() + 1, table().TableMeldCodes().size());
}

TEST_F(TableMelds, ARowThatIsALittleNarrowSqueezesAndTheSmallerStepSticks) {
    MidRound({"1-l-9", "2-c-4"}, Json::array(), "p");
    RECTTransform& row = table().TableRow(0);
    const std::int32_t step = row.cardsAddFactor_;
    for (int n = 0; n < 4; ++n) OpponentMeld(MeldCodes(n));
    EXPECT_EQ(row.cardsAddFactor_, step);
    // The fifth meld has four cards, making 16 in the row. That is slightly too wide at the normal
    // step, so the row narrows the step between cards instead of sending the melds to the next
    // band.
    OpponentMeld(MeldCodes(4, 4));
    Step(0.1);
    EXPECT_EQ(Occupied(), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 5}}));
    EXPECT_LT(row.cardsAddFactor_, step);
    float used = 0;
    for (SpreadCardParent* meld : row.spreadCardParentList()) used += meld->node().size().x;
    // Five melds have four gaps between them, so the width in use is the five meld widths plus
    // four times the spacing.
    used += row.spacing() * 4;
    EXPECT_LE(used, static_cast<float>(row.maxWidth()));
    Step(1);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto cards = Meld(i).playerCardList();
        for (std::size_t k = 0; k < cards.size(); ++k)
            EXPECT_EQ(cards[k]->node().localPosition(), Meld(i).getPos(k));
    }
    // The round result empties the rows and sets prev_index back to 0, but the narrower step stays
    // with the row.
    const std::int32_t squeezed = row.cardsAddFactor_;
    Push("roundResult", {{"pi", Json::array()}});
    Step(0.1);
    EXPECT_TRUE(Occupied().empty());
    EXPECT_EQ(table().prev_index, 0);
    EXPECT_TRUE(table().TableMeldCodes().empty());
    EXPECT_EQ(row.cardsAddFactor_, squeezed);
}

// One raised card against one meld. For a hit, positions holds the index at which the card would
// go in: 0 before the first card, 3 after the third. For a replacement it holds the joker's index,
// and it is empty when the card does not fit.
struct MarkerCase {
    const char* name;
    std::vector<std::string> meld;
    std::string raised;
    std::vector<std::int32_t> positions;
    bool replace;
};

class TableMarkers : public TableMelds, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(TableMarkers, ShowsOnlyTheEndsTheRaisedCardFits) {
    const MarkerCase& c = GetParam();
    MidRound({c.raised, "2-c-4", "1-f-11"}, Json::array({c.meld}));
    Tap(c.raised);
    SpreadCardParent& meld = Meld(0);
    EXPECT_EQ(meld.hitIndexes, c.positions);
    EXPECT_EQ(meld.hintIndicator, !c.positions.empty());
    EXPECT_EQ(meld.isJokerReplace, c.replace);
    // A replacement adds no marker nodes. It is shown on the joker itself, which is enlarged to
    // 1.1, as checked below.
    EXPECT_EQ(meld.markers().size(), c.replace ? 0u : c.positions.size());
    if (c.positions.empty()) return;
    Step(0.4);
    if (c.replace) {
        EXPECT_FLOAT_EQ(
            meld.playerCardList()[static_cast<std::size_t>(c.positions[0])]->node().localScale().x,
            1.1f);
    }
    // With a single option the place of the click does not matter: this one is at the left edge,
    // yet the end of a run still sends index 3.
    meld.onHitOptionClick(World(meld, 1));
    EXPECT_EQ(LastRequest()["en"], c.replace ? "jokerReplace" : "hitCard");
    EXPECT_EQ(LastRequest()["data"],
              Json({{"index1", 0}, {"index2", c.positions[0]}, {"card", c.raised}}));
    // The click takes the offer back at once, without an answer from the server. The marker nodes
    // and the enlarged joker are checked after a short step.
    EXPECT_FALSE(meld.hintIndicator);
    Step(0.05);
    EXPECT_TRUE(meld.markers().empty());
    for (CardCell* card : meld.playerCardList()) EXPECT_EQ(card->node().localScale().x, 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TableMarkers,
    ::testing::Values(
        MarkerCase{"StartOfARun", {"1-l-6", "1-l-7", "1-l-8"}, "2-l-5", {0}, false},
        MarkerCase{"EndOfARun", {"1-l-3", "1-l-4", "1-l-5"}, "2-l-6", {3}, false},
        MarkerCase{"TrioOnlyAtTheEnd", {"1-l-9", "1-c-9", "1-f-9"}, "2-k-9", {3}, false},
        MarkerCase{"NoFit", {"1-l-3", "1-l-4", "1-l-5"}, "2-c-9", {}, false},
        MarkerCase{"JokerReplacement", {"1-l-3", "1-j-0", "1-l-5"}, "2-l-4", {1}, true}),
    [](const ::testing::TestParamInfo<MarkerCase>& param) {
        // The name becomes part of the test's name, where GoogleTest accepts only letters, digits
        // and underscores, and it must be unique in the suite.
        return std::string(param.param.name);
    });

TEST_F(TableMelds, BothEndsOfferedTheLeftHalfMeansTheStartAndTheRightHalfTheEnd) {
    // A joker fits either end of a run.
    MidRound({"2-j-0", "2-c-4", "1-f-11"}, Json::array({{"1-l-3", "1-l-4", "1-l-5"}}));
    Tap("2-j-0");
    SpreadCardParent& meld = Meld(0);
    ASSERT_EQ(meld.hitIndexes, (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(meld.markers().size(), 2u);
    const float width = meld.node().size().x;
    meld.onHitOptionClick(World(meld, width * 0.3f));
    EXPECT_EQ(LastRequest()["data"]["index2"], 0);
    // The first click cleared the offer. The joker is still raised, so refreshing the options
    // brings both ends back for the second click.
    table().showPlayOption(false);
    ASSERT_TRUE(meld.hintIndicator);
    meld.onHitOptionClick(World(meld, width * 0.7f));
    EXPECT_EQ(LastRequest()["data"]["index2"], 3);
    EXPECT_EQ(LastRequest()["data"]["card"], "2-j-0");
}

// The deck's count is read all round long: neither the markers of the band's top row nor the
// wait banner may cover it.
TEST_F(TableMelds, TheDeckCountStandsClearOfTheTopRowsMarkersAndTheWaitBanner) {
    const Json melds = Json::array({{"1-k-3", "1-k-4", "1-k-5"},
                                    {"2-l-9", "2-c-9", "2-f-9"},
                                    {"1-c-10", "1-c-11", "1-c-12", "1-c-13"},
                                    {"2-f-2", "2-j-0", "2-f-4"},
                                    {"1-l-1", "1-c-1", "2-k-1"},
                                    {"2-k-6", "2-k-7", "2-k-8", "2-k-9"},
                                    {"1-f-5", "1-f-6", "1-f-7"},
                                    {"2-c-3", "2-l-3", "1-f-3"}});
    MidRound({"1-k-6", "2-c-4", "1-f-11"}, melds);
    ASSERT_EQ(Occupied().front().first, 1u);  // band one: the first meld heads its top row
    const engine::Node* count = table().node().Find("Piles/Deck/Counter");
    ASSERT_NE(count, nullptr);
    // Measured once and used for both checks, before the markers and again after the second
    // snapshot.
    const engine::Rect badge = DrawnRect(*count);
    Tap("1-k-6");
    ASSERT_EQ(Meld(0).markers().size(), 1u);
    for (engine::Node* marker : Meld(0).markers()) {
        EXPECT_FALSE(Overlap(badge, DrawnRect(*marker)));
        // The plus sign is checked by itself, since a child node can reach beyond its parent's
        // rectangle.
        EXPECT_FALSE(Overlap(badge, DrawnRect(*marker->FindChild("Plus"))));
    }
    Snapshot({{kMe, "Me", 0}, {"p1", "Aarav", 1}, {"p2", "Bella", 2}, {"p3", "Chen", 3}}, 4);
    ASSERT_EQ(table().waitText(), "Please wait until new game start.");
    EXPECT_FALSE(Overlap(badge, DrawnRect(*table().node().Find("WaitLabel"))));
}

TEST_F(TableMelds, AHitThatLeavesOnlyThePickedCardIsRefused) {
    MidRound({"2-l-6", "2-l-7"}, Json::array({{"1-l-3", "1-l-4", "1-l-5"}}));
    table().pickedOpenCard = "2-l-7";
    Tap("2-l-6");
    SpreadCardParent& meld = Meld(0);
    // The marker is offered even though the hit will be refused; the check for a card to discard
    // comes with the click.
    ASSERT_TRUE(meld.hintIndicator);
    const std::size_t before = socket.Requests().size();
    meld.onHitOptionClick(World(meld, 1));
    EXPECT_EQ(NoticeText(),
              "You must keep another card for discarding, except for the picked card!");
    EXPECT_EQ(socket.Requests().size(), before);
}

TEST_F(TableMelds, NoMarkersWithTwelveCardsOrOutsideTheTurn) {
    std::vector<std::string> hand = {"2-l-6", "1-c-2", "1-c-3", "1-c-4", "1-f-6", "1-f-7",
                                     "1-f-8", "2-k-2", "2-k-3", "2-k-4", "2-k-9", "2-c-12"};
    MidRound(hand, Json::array({{"1-l-3", "1-l-4", "1-l-5"}}));
    // The 6 would fit the end of 3-4-5, so it is the size of the hand that holds the marker back.
    Tap("2-l-6");
    EXPECT_FALSE(Meld(0).hintIndicator);
    MidRound({"2-l-6", "2-c-4"}, Json::array({{"1-l-3", "1-l-4", "1-l-5"}}), "p");
    // Hands the turn to seat 1. The same card and meld now give no marker although the hand is
    // small.
    Push("UTS", {{"nt", 1}, {"cc", 10}});
    Step(0.1);
    Tap("2-l-6");
    EXPECT_FALSE(Meld(0).hintIndicator);
}

TEST_F(TableMelds, HitsLandInTheMeldAtTheNamedPlace) {
    MidRound({"2-l-6", "2-c-4", "1-f-11"},
             Json::array({{"1-l-3", "1-l-4", "1-l-5"}, {"1-c-9", "1-f-9", "1-k-9"}}));
    Push("hitCard", {{"si", 0}, {"index1", 0}, {"index2", 3}, {"card", "2-l-6"}});
    Step(0.02);
    EXPECT_EQ(HandCard("2-l-6"), nullptr);
    // index2 is the place of insertion. The first hit at 3 appends the 6 to 3-4-5; this one at 0
    // puts the 2 in front and moves the rest along by one.
    Push("hitCard", {{"si", 1}, {"index1", 0}, {"index2", 0}, {"card", "2-l-2"}});
    Step(1);
    EXPECT_EQ(OnTable()[0],
              (std::vector<std::string>{"2-l-2", "1-l-3", "1-l-4", "1-l-5", "2-l-6"}));
    EXPECT_EQ(OnTable(), table().TableMeldCodes());
    const auto cards = Meld(0).playerCardList();
    for (std::size_t k = 0; k < cards.size(); ++k)
        EXPECT_EQ(cards[k]->node().localPosition(), Meld(0).getPos(k));
    // Seat 1 gave one card of its ten; my own hit does not count against it.
    EXPECT_EQ(Seat(1)->totalCards, 9);
}

TEST_F(TableMelds, AnEditForAMeldThatIsNotOnTheTableChangesNothingUntilTheNextSnapshot) {
    MidRound({"2-l-6", "2-c-4", "1-f-11"}, Json::array({{"1-l-3", "1-l-4", "1-l-5"}}));
    // Only meld 0 exists, so index1 of 4 and 7 name no meld, and the third edit names place 9 in a
    // meld of three. Each must leave both the drawn cards and the stored codes alone.
    Push("hitCard", {{"si", 1}, {"index1", 4}, {"index2", 0}, {"card", "2-l-2"}});
    Push("jokerReplace", {{"si", 1}, {"index1", 7}, {"index2", 1}, {"card", "2-l-4"}});
    Push("hitCard", {{"si", 1}, {"index1", 0}, {"index2", 9}, {"card", "2-l-2"}});
    Step(0.5);
    EXPECT_EQ(OnTable(), (std::vector<std::vector<std::string>>{{"1-l-3", "1-l-4", "1-l-5"}}));
    EXPECT_EQ(OnTable(), table().TableMeldCodes());
    // The snapshot carries the server's full state, so it brings in both the added card and the
    // meld that the table did not have.
    MidRound({"2-l-6", "2-c-4", "1-f-11"},
             Json::array({{"2-l-2", "1-l-3", "1-l-4", "1-l-5"}, {"1-k-1", "1-c-1", "1-f-1"}}));
    EXPECT_EQ(OnTable(), (std::vector<std::vector<std::string>>{
                             {"2-l-2", "1-l-3", "1-l-4", "1-l-5"}, {"1-k-1", "1-c-1", "1-f-1"}}));
    for (SpreadCardParent* meld : table().MeldObjects()) {
        for (CardCell* card : meld->playerCardList())
            EXPECT_FALSE(engine::Tween::IsTweening(card->node()));
    }
}

TEST_F(TableMelds, AReplacedJokerLandsInTheHandWhereTheCardWas) {
    MidRound({"1-c-2", "2-l-4", "2-c-4", "1-f-11"}, Json::array({{"1-l-3", "1-j-0", "1-l-5"}}));
    // Noted before the message, as the 4 leaves the hand with it. The joker has to take over both
    // this index and this position.
    const std::size_t place = HandCard("2-l-4")->node().GetSiblingIndex();
    const engine::Vec3 where = HandCard("2-l-4")->node().position();
    Push("jokerReplace", {{"si", 0}, {"index1", 0}, {"index2", 1}, {"card", "2-l-4"}});
    Step(0.3);
    CardCell* joker = HandCard("1-j-0");
    ASSERT_NE(joker, nullptr);
    EXPECT_EQ(joker->node().GetSiblingIndex(), place);
    EXPECT_EQ(OnTable()[0], (std::vector<std::string>{"1-l-3", "2-l-4", "1-l-5"}));
    Step(0.3);
    EXPECT_LT((joker->node().position() - where).Length(), 1.f);
    Step(1);
    EXPECT_TRUE(joker->handlerOn());
    // One card went out and one came in, so the hand still has four.
    EXPECT_EQ(HandCodes().size(), 4u);
    EXPECT_EQ(OnTable(), table().TableMeldCodes());
    // An opponent's replacement takes the joker to that seat, where it goes.
    Push("jokerReplace", {{"si", 1}, {"index1", 0}, {"index2", 1}, {"card", "1-l-4"}});
    // Place 1 holds 2-l-4 by now, and the edit swaps in 1-l-4 all the same: the named place
    // decides, not whether a joker is there.
    Step(1);
    EXPECT_EQ(OnTable()[0], (std::vector<std::string>{"1-l-3", "1-l-4", "1-l-5"}));
}

}  // namespace
}  // namespace corvanta::testing
