// The result screens at their key moments, for the gallery.
#include <algorithm>
#include <random>

#include "cards/shoe.hpp"
#include "client/table/result/result_ui.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "client/testing/pictures/screenshots.hpp"

namespace corvanta::testing {
namespace {

// Seats four players, then pushes result messages and takes pictures at set times on the virtual
// clock. The shots depend on the steps before them, so a changed Step also changes what the later
// pictures show.
class ResultGallery : public TableFixture {
  protected:
    void Shoot(const std::string& name) { ASSERT_TRUE(testing::Shoot(graphics, "result-" + name)); }
    void SeatFour() {
        Snapshot({{kMe, "Me", 0, 5000, "3"},
                  {"p1", "Aarav", 1, 6250, "r1"},
                  {"p2", "Bella", 2, 7500, "r2"},
                  {"p3", "Chen", 3, 8750, "r3"}},
                 4, "RoundStarted", {{"tos", 1}, {"Timer", 20}});
        Step(0.5);
    }
    // Builds one row of a result. The chips always start from 5000, whatever SeatFour gave the
    // seat, so a win of 2500 shows 7500.
    static Json Entry(int si, int points, int ps, int dw, std::vector<std::string> cards,
                      bool winner = false, double winChips = 0, bool rummyOut = false) {
        Json entry = {{"si", si},
                      {"ui", {{"si", si}, {"chips", 5000 + winChips}}},
                      {"s", "p"},
                      {"inRound", ""},
                      {"ps", ps},
                      {"RoundPoints", Json::array({points})},
                      {"points", points},
                      {"dw", dw},
                      {"rummyOut", rummyOut},
                      {"winChips", winChips},
                      {"cards", cards}};
        // The key is added for a winner only; other rows do not carry it at all, not even as
        // false.
        if (winner) entry["w"] = true;
        return entry;
    }
    // A result as the server sends it: no advert video, and the round's shoe revealed.
    static Json Result(Json rows) {
        std::vector<std::string> shoe;
        for (const cards::CardCode& card : cards::Shoe()) shoe.push_back(cards::Format(card));
        // The fixed seed gives the same order on each run with the same standard library, so the
        // revealed shoe does not make the pictures differ.
        std::mt19937 random(7);
        std::shuffle(shoe.begin(), shoe.end(), random);
        return {{"isVideo", false},
                {"pi", std::move(rows)},
                {"shoeReveal", {{"salt", "5be0c2a9f41d7368"}, {"shoe", shoe}}}};
    }
};

TEST_F(ResultGallery, RoundResultBadgesFlyAndTheTotalCountsUp) {
    SeatFour();
    // Seat 1 is the only one to gain, 65 points with a total of 95, and has no cards left. The
    // others gain 0 and keep hands of different lengths.
    Push("roundResult",
         Result(Json::array({Entry(0, 0, 30, 15, {"1-k-5", "1-k-6", "2-c-9", "1-l-13"}),
                             Entry(1, 65, 95, 0, {}, true, 0),
                             Entry(2, 0, 10, 25, {"1-l-2", "1-l-3", "2-f-11", "1-c-8", "2-j-0"}),
                             Entry(3, 0, 55, 25, {"2-k-1", "1-f-4", "1-f-7"})})));
    struct Frame {
        double at;  // seconds after the result
        const char* name;
    };
    double now = 0;
    for (const Frame& frame : {Frame{0.4, "round-0-badges"}, Frame{1.2, "round-1-flying"},
                               Frame{2.2, "round-2-counting"}, Frame{3.5, "round-3-landed"}}) {
        // The times count from the result, while Step takes a duration, so only the difference is
        // stepped: 0.4, then 0.8, 1.0 and 1.3 seconds. New frames must be added in rising order of
        // time.
        Step(frame.at - now);
        now = frame.at;
        Shoot(frame.name);
    }
}

TEST_F(ResultGallery, GameResultWonWithItsButtonsAndTheExperiencePopup) {
    SeatFour();
    Push("WD", Result(Json::array({Entry(0, 50, 120, 0, {}, true, 2500, true),
                                   Entry(1, 0, 180, 35, {"1-k-9", "2-k-10", "1-c-1"}),
                                   Entry(2, 0, 140, 20, {"2-l-4", "1-l-5"}),
                                   Entry(3, 0, 165, 45, {"1-f-12", "2-c-13", "1-k-11"})})));
    Step(0.1);
    Shoot("game-0-celebration-starts");
    Step(0.5);
    Shoot("game-0-celebration");
    // A level gained: the server adds 500 chips a level, taken later on the dashboard.
    Push("LVLUP", {{"xp", 40}, {"bonus", 2000}, {"lvc", 4}, {"ulp", 10}, {"tlp", 200}});
    // Comes to 3.5 seconds after the result and 2.9 after the level message, so one picture holds
    // both the buttons and the popup.
    Step(2.9);
    Shoot("game-1-buttons-xp");
}

// The deck ran out for good: nobody gains, every row keeps its hand and its deadwood; in a
// one-round game the least deadwood still takes the pot.
TEST_F(ResultGallery, RoundNobodyFinishedShowsEveryHandAndTheLeastDeadwoodWinsTheGame) {
    SeatFour();
    // A full hand of thirteen, the longest in these pictures, shows how a row copes with that many
    // cards.
    const std::vector<std::string> thirteen = {"1-k-1", "1-k-2",  "1-k-3", "1-k-4", "2-l-5",
                                               "2-l-6", "2-l-7",  "1-c-8", "1-c-9", "1-c-10",
                                               "2-f-2", "2-f-12", "2-f-13"};
    const Json rows = Json::array({Entry(0, 0, 40, 12, {"1-k-2", "2-l-3", "1-f-7"}),
                                   Entry(1, 0, 95, 31, {"2-k-4", "1-c-8", "1-l-9", "2-j-0"}),
                                   Entry(2, 0, 10, 88, thirteen),
                                   Entry(3, 0, 55, 46, {"2-k-1", "1-f-4", "1-f-11", "2-c-13"})});
    // No row is marked as winner and all gain 0 points, which is how a round that nobody finished
    // is told.
    Push("roundResult", Result(rows));
    Step(0.4);
    Shoot("round-deck-ran-out");
    Json game = rows;
    // Seat 0 has the least deadwood, 12 against 31, 88 and 46, so its row is rebuilt as the
    // winner's with 400 chips won. Its total is already 0 here, which is why the loop below starts
    // at seat 1.
    game[0] = Entry(0, 0, 0, 12, {"1-k-2", "2-l-3", "1-f-7"}, true, 400);
    for (int si = 1; si < 4; ++si) game[si]["ps"] = 0;
    // Sent while the round result is still up, so the game result has to take over from it.
    Push("WD", Result(game));
    Step(0.6);
    Shoot("game-deck-ran-out");
}

TEST_F(ResultGallery, GoingOutLabel) {
    SeatFour();
    // An ordinary discard message with "rummyOut" set; no result follows, so the label is pictured
    // over the table itself.
    Push("thowCardOnDack", {{"si", 2}, {"card", "1-k-4"}, {"rummyOut", true}});
    Step(0.3);
    Shoot("going-out-label");
}

}  // namespace
}  // namespace corvanta::testing
