#include "client/table/tests/busy_table.hpp"

namespace corvanta::testing {
namespace {

const std::vector<std::vector<std::string>> kMelds = {
    {"1-k-3", "1-k-4", "1-k-5"},          {"2-l-9", "2-c-9", "2-f-9"},
    {"1-c-10", "1-c-11", "1-c-12"},       {"2-f-2", "2-j-0", "2-f-4"},
    {"1-l-1", "1-c-1", "2-k-1"},          {"2-k-6", "2-k-7", "2-k-8", "2-k-9"},
    {"1-f-5", "1-f-6", "1-f-7"},          {"2-c-3", "2-l-3", "1-f-3"},
    {"2-l-4", "2-l-5", "2-l-6", "2-l-7"}, {"1-k-12", "2-c-12", "2-f-12"},
};

// In suit order: three pure runs, a run with the joker and one loose card: four framed groups.
const std::vector<std::string> kHand = {"1-k-2",  "1-k-3",  "1-k-4",  "2-l-2", "1-l-9",
                                        "1-l-10", "1-l-11", "2-c-5",  "2-c-6", "2-c-7",
                                        "2-c-8",  "2-f-12", "2-f-13", "1-j-0"};

constexpr int kChatEvery = 240;   // frames: the bubble shows 3.6 s of every 4
constexpr int kChipsEvery = 75;   // frames: each flight takes 1 s
constexpr int kRingEvery = 1200;  // frames: the turn's ring, started again before it runs out

}  // namespace

BusyTable::BusyTable(TableHarness& harness) : harness_(harness) {
    const std::vector<std::string> hidden(13, "0-j-0");
    harness_.Snapshot({{kMe, "Me", 0, 5000, "3", "PPC", kHand},
                       {"p1", "Aarav", 1, 6250, "r1", "p", hidden},
                       {"p2", "Bella", 2, 7500, "r2", "p", hidden},
                       {"p3", "Chen", 3, 8750, "r3", "p", hidden}},
                      4, "RoundStarted",
                      {{"tos", 0},
                       {"Timer", 30},
                       {"potValue", 400},
                       {"throwCardPile", {"2-l-11"}},
                       {"meld", kMelds}});
    harness_.Step(1.0);  // the melds laid
    // Sorted by value, then by suit: the runs side by side, grouped and framed.
    for (int press = 0; press < 2; ++press) {
        harness_.table().OnGamesOptions("sort");
        harness_.Step(2.5);
    }
}

void BusyTable::Frame() {
    if (frame_ % kChatEvery == 0) Chat();
    if (frame_ % kChipsEvery == 0) FlyChips();
    if (frame_ % kRingEvery == 0) {
        if (HUDPlayer* me = harness_.Seat(0)) me->TurnTimer(28);
    }
    ++frame_;
    harness_.Frame(kFrame);
}

void BusyTable::Chat() {
    harness_.Push("COR", {{"type", "chat"}, {"index", (frame_ / kChatEvery) % 5}, {"si", 2}});
}

void BusyTable::FlyChips() {
    for (HUDPlayer* player : harness_.table().Players())
        harness_.table().CollectBootChip(*player, 100, 1.0);
}

}  // namespace corvanta::testing
