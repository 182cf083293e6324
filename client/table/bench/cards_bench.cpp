#include <benchmark/benchmark.h>

#include <string>

#include "client/table/cards/robot_move.hpp"
#include "client/table/hand/grouping.hpp"

namespace corvanta {
namespace {

CardList Cards(std::initializer_list<const char*> codes) {
    CardList cards;
    for (const char* code : codes) cards.push_back(MakeCard(code));
    return cards;
}

// A run of `length` hearts from the 2 up, ending on the ace once it is long enough: the pure
// check succeeds, after the ace-high retry for the full run.
CardList PureRun(int length) {
    CardList cards;
    for (int rank = 14 - length + 1; rank <= 14; ++rank)
        cards.push_back(MakeCard("1-l-" + std::to_string(rank == 14 ? 1 : rank)));
    return cards;
}

// Every check runs and fails: mixed suits, no set, with an ace for both readings.
CardList NoGroup(int length) {
    CardList cards = PureRun(length);
    cards.front() = MakeCard("2-f-1");
    cards.back() = MakeCard("2-k-7");
    return cards;
}

void BM_GetSequenceType_Pure(benchmark::State& state) {
    const CardList cards = PureRun(static_cast<int>(state.range(0)));
    const RobotMove validator;
    for (auto _ : state) benchmark::DoNotOptimize(validator.GetSequenceType(cards, false));
}
BENCHMARK(BM_GetSequenceType_Pure)->DenseRange(3, 13);

void BM_GetSequenceType_None(benchmark::State& state) {
    const CardList cards = NoGroup(static_cast<int>(state.range(0)));
    const RobotMove validator;
    for (auto _ : state) benchmark::DoNotOptimize(validator.GetSequenceType(cards, false));
}
BENCHMARK(BM_GetSequenceType_None)->DenseRange(3, 13);

// A hand after the draw: a pure run, an impure run with a joker, a set, an ace-high run and
// loose cards.
void BM_AssignGrouping_14Cards(benchmark::State& state) {
    const CardList hand = Cards({"1-k-5", "1-k-6", "1-k-7", "2-l-9", "1-j-0", "2-l-11", "1-c-4",
                                 "2-f-4", "1-l-4", "1-f-12", "1-f-13", "2-f-1", "1-c-9", "2-k-2"});
    for (auto _ : state) benchmark::DoNotOptimize(AssignGrouping(hand));
}
BENCHMARK(BM_AssignGrouping_14Cards);

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
