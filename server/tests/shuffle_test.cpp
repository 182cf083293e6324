#include "server/rules/shuffle.hpp"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <random>

namespace corvanta::server {
namespace {

// Each of 5 cards lands in each of 5 places about equally often; a biased swap range (one that
// includes already placed cards) shifts some cells far beyond the bound. The draws come from a
// seeded generator so the verdict is the same on every run.
TEST(ShuffleTest, EveryPositionIsEquallyLikelyOnASmallDeck) {
    constexpr int kCards = 5;
    constexpr int kRuns = 50000;
    std::mt19937_64 generator(20261224);
    const auto below = [&generator](std::uint64_t bound) {
        return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(generator);
    };
    std::array<std::array<int, kCards>, kCards> counts{};
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> deck(kCards);
        std::iota(deck.begin(), deck.end(), 0);
        Shuffle(deck, below);
        for (int position = 0; position < kCards; ++position)
            ++counts[static_cast<std::size_t>(deck[static_cast<std::size_t>(position)])]
                    [static_cast<std::size_t>(position)];
    }
    const double expected = static_cast<double>(kRuns) / kCards;
    double chiSquare = 0;
    for (const auto& row : counts) {
        for (const int count : row) chiSquare += (count - expected) * (count - expected) / expected;
    }
    // 16 degrees of freedom; 39.25 is the 0.1% critical value.
    EXPECT_LT(chiSquare, 39.25);
}

TEST(ShuffleTest, RandomBelowStaysInRange) {
    for (const std::uint64_t bound : {1ull, 2ull, 3ull, 106ull, (1ull << 63) + 1}) {
        for (int i = 0; i < 200; ++i) EXPECT_LT(RandomBelow(bound), bound);
    }
    EXPECT_EQ(RandomBelow(0), 0u);
    EXPECT_EQ(RandomHex(8).size(), 16u);
}

}  // namespace
}  // namespace corvanta::server
