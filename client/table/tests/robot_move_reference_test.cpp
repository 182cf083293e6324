// The validator against a second, plain reading of the meld rules, over many random lists: the
// kind, the ace values left on the shared records and the order judged must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cards/card_code.hpp"
#include "client/table/cards/robot_move.hpp"

namespace corvanta {
namespace {

struct Plain {
    bool joker = false;
    int suit = 0;  // 0..3 in the sort order
    int rank = 0;  // 1 (ace) .. 13
};

int ValueOf(const Plain& card, bool acesHigh) {
    if (card.joker) return 0;
    return card.rank == 1 && acesHigh ? 14 : card.rank;
}

// Judged in value order (jokers first), equal values in suit order, when the caller asks.
std::vector<Plain> InOrder(std::vector<Plain> cards, bool acesHigh, bool sorted) {
    if (sorted) {
        const auto key = [&](const Plain& c) {
            return std::pair(ValueOf(c, acesHigh), c.joker ? 4 : c.suit);
        };
        std::sort(cards.begin(), cards.end(),
                  [&](const Plain& a, const Plain& b) { return key(a) < key(b); });
    }
    return cards;
}

// One suit, no joker, each value one more than the one before.
bool IsPure(const std::vector<Plain>& cards, bool acesHigh) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].joker || cards[i].suit != cards[0].suit) return false;
        if (ValueOf(cards[i], acesHigh) != ValueOf(cards[0], acesHigh) + static_cast<int>(i))
            return false;
    }
    return true;
}

// The real cards share one suit and sit where a run starting at `start` puts their values; the
// jokers fill the other places; the run stays between the ace as 1 and the ace as 14.
bool IsImpure(const std::vector<Plain>& cards, bool acesHigh) {
    std::optional<int> start;
    std::optional<int> suit;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].joker) continue;
        const int implied = ValueOf(cards[i], acesHigh) - static_cast<int>(i);
        if (!start) start = implied, suit = cards[i].suit;
        if (implied != *start || cards[i].suit != *suit) return false;
    }
    if (!start) return false;  // jokers alone count from 0, below the ace
    return *start >= 1 && *start + static_cast<int>(cards.size()) - 1 <= 14;
}

// At most four cards; the real ones of one rank, no suit twice.
bool IsTrio(const std::vector<Plain>& cards) {
    if (cards.size() > 4) return false;
    std::map<int, int> perSuit;
    std::optional<int> rank;
    for (const Plain& card : cards) {
        if (card.joker) continue;
        if (++perSuit[card.suit] > 1) return false;
        if (rank && *rank != card.rank) return false;
        rank = card.rank;
    }
    return true;
}

struct Verdict {
    GroupType kind = GroupType::None;
    bool acesHigh = false;
};

// Pure before impure, each with the aces low and then high; then a trio; else nothing.
Verdict Reference(const std::vector<Plain>& cards, bool sorted) {
    if (cards.size() < 2) return {};
    const bool hasAce = std::any_of(cards.begin(), cards.end(),
                                    [](const Plain& c) { return !c.joker && c.rank == 1; });
    std::vector<bool> readings{false};
    if (hasAce) readings.push_back(true);
    for (bool high : readings)
        if (IsPure(InOrder(cards, high, sorted), high)) return {GroupType::Pure, high};
    for (bool high : readings)
        if (IsImpure(InOrder(cards, high, sorted), high)) return {GroupType::ImPure, high};
    if (IsTrio(InOrder(cards, false, sorted))) return {GroupType::Trio, false};
    return {};
}

// Lists that are often groups or near misses: runs (some through the ace), sets, or loose cards,
// with jokers dropped in, then now and then two cards swapped or the whole list turned round.
std::vector<Plain> RandomList(std::mt19937& random) {
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int size = pick(0, 7);
    std::vector<Plain> cards;
    const int shape = pick(0, 2);
    const int suit = pick(0, 3);
    const int base = pick(1, 13);
    for (int i = 0; i < size; ++i) {
        Plain card;
        if (shape == 0) {  // a run, wrapping past the king to the ace
            card.suit = pick(0, 9) == 0 ? pick(0, 3) : suit;
            card.rank = (base + i - 1) % 13 + 1;
        } else if (shape == 1) {  // a set
            card.suit = pick(0, 3);
            card.rank = pick(0, 9) == 0 ? pick(1, 13) : base;
        } else {
            card.suit = pick(0, 3);
            card.rank = pick(1, 13);
        }
        card.joker = pick(0, 4) == 0;
        cards.push_back(card);
    }
    if (cards.size() >= 2 && pick(0, 3) == 0)
        std::swap(cards[static_cast<std::size_t>(pick(0, size - 1))],
                  cards[static_cast<std::size_t>(pick(0, size - 1))]);
    if (pick(0, 7) == 0) std::reverse(cards.begin(), cards.end());
    return cards;
}

CardList Records(const std::vector<Plain>& plain, std::mt19937& random) {
    CardList records;
    for (const Plain& card : plain) {
        const char deck = std::uniform_int_distribution<int>(0, 1)(random) == 0 ? '1' : '2';
        const cards::CardCode code =
            card.joker
                ? cards::CardCode{deck, cards::kJokerLetter, cards::kJokerRank}
                : cards::CardCode{deck, cards::kSuitLetters[static_cast<std::size_t>(card.suit)],
                                  card.rank};
        CardRef record = MakeCard(cards::Format(code));
        // An ace left high by an earlier classification of another list.
        if (record->card_value == 1 && std::uniform_int_distribution<int>(0, 2)(random) == 0)
            record->card_value = 14;
        records.push_back(std::move(record));
    }
    return records;
}

std::string Describe(const CardList& records) {
    std::string text;
    for (const CardRef& card : records) text += card->card_name + " ";
    return text;
}

TEST(ValidatorAgainstReference, AgreesOnRandomLists) {
    std::mt19937 random(20261224);
    std::map<std::pair<GroupType, bool>, int> seen;
    for (int round = 0; round < 20000; ++round) {
        const std::vector<Plain> plain = RandomList(random);
        for (bool sorted : {false, true}) {
            const CardList records = Records(plain, random);
            const std::string before = Describe(records);
            std::vector<int> valuesBefore;
            for (const CardRef& card : records) valuesBefore.push_back(card->card_value);
            const Verdict expected = Reference(plain, sorted);
            const GroupVerify result = RobotMove{}.GetSequenceType(records, sorted);
            SCOPED_TRACE(before + (sorted ? "(sorted)" : "(as given)"));
            ASSERT_EQ(result.groupType, expected.kind);
            ASSERT_EQ(result.isValid, IsValidGroup(expected.kind));
            for (std::size_t i = 0; i < records.size(); ++i) {
                if (plain[i].joker || plain[i].rank != 1) continue;
                // A list too short to judge is left as it was, aces too.
                const int ace = records.size() < 2 ? valuesBefore[i] : expected.acesHigh ? 14 : 1;
                ASSERT_EQ(records[i]->card_value, ace) << records[i]->card_name;
            }
            if (!sorted) {
                ASSERT_EQ(result.list, records) << "the order given is the order judged";
                ASSERT_EQ(RobotMove{}.Classify(records), expected.kind);
            }
            ++seen[{expected.kind, expected.acesHigh}];
        }
    }
    // The lists reach every verdict, so agreement means something for each.
    for (const auto& verdict :
         {std::pair{GroupType::Pure, false}, std::pair{GroupType::Pure, true},
          std::pair{GroupType::ImPure, false}, std::pair{GroupType::ImPure, true},
          std::pair{GroupType::Trio, false}, std::pair{GroupType::None, false}}) {
        EXPECT_GT(seen[verdict], 100)
            << static_cast<int>(verdict.first) << (verdict.second ? " aces high" : "");
    }
}

}  // namespace
}  // namespace corvanta
