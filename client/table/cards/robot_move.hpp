#pragma once

#include <cstdint>
#include <span>

#include "client/table/cards/card.hpp"

namespace corvanta {

// Result of one classification.
struct GroupVerify {
    bool isValid = false;
    CardList list;
    GroupType groupType = GroupType::None;
};

// The meld validator. Stateless. The given order is the order judged: runs must ascend in it.
// Classifying rewrites the value of every ace in the list on the shared records: 1 while
// judging, left at 14 when the accepted reading is ace-high.
class RobotMove {
  public:
    // Pure sequence, then impure sequence (each aces low, then aces high), then trio.
    // With isSort the list is put in value order before each check; `list` of the result
    // holds the order last judged.
    GroupVerify GetSequenceType(CardList list, bool isSort) const;

    // GetSequenceType's kind for the list as given, without building a result.
    GroupType Classify(std::span<const CardRef> list) const;

    // Single checks, aces as they stand; `groupType` of the result stays None.
    GroupVerify isValidPureSequence(CardList list, bool isSort) const;
    GroupVerify isValidImpureSequence(CardList list, bool isSort) const;
    GroupVerify isValidTrio(CardList list, bool isSort) const;

    // Consecutive ascending values that stay within an ace as 1 and an ace as 14.
    bool validSequence(std::span<const std::int32_t> values) const;

    void ResetA14To1(std::span<const CardRef> list) const;
    void ResetA1To14(std::span<const CardRef> list) const;
};

}  // namespace corvanta
