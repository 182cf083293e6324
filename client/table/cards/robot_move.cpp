/*
 * Judges whether an ordered list of cards is a one-suit run, a run with jokers filling places, or
 * a set of equal values in different suits. The three predicates only read the cards;
 * ClassifyInOrder calls them in turn and switches the aces between 1 and 14 around them. Those
 * switches write to the shared records, so even the const methods change what other holders of the
 * cards see. GetSequenceType and Classify share that path, while the single checks go straight to
 * one predicate.
 */
#include "client/table/cards/robot_move.hpp"

#include <algorithm>
#include <array>

#include "client/table/cards/card_sort.hpp"

namespace corvanta {
namespace {

constexpr std::int32_t kAceLow = 1;
constexpr std::int32_t kAceHigh = 14;
constexpr std::size_t kMaxTrioCards = 4;

// Fed one value at a time so runs are judged without building a value list.
class RunCheck {
  public:
    void Add(std::int32_t value) {
        // One gap, repeat or descent spoils the run for good; the flag is not set back.
        if (count_ > 0 && value != last_ + 1) consecutive_ = false;
        if (count_ == 0) first_ = value;
        last_ = value;
        ++count_;
    }

    // Nothing below the ace as 1 and nothing above the ace as 14: a joker or two standing
    // there would otherwise pass.
    bool Valid() const {
        // Fewer than two values pass whatever they are. For joker, ace, 2 the joker counts as 0,
        // so first_ is 0 and the run fails; queen, king, ace as 14, joker ends at 15 and fails
        // too.
        return count_ < 2 || (consecutive_ && first_ >= kAceLow && last_ <= kAceHigh);
    }

  private:
    std::size_t count_ = 0;
    bool consecutive_ = true;
    std::int32_t first_ = 0;
    std::int32_t last_ = 0;
};

bool PureHolds(std::span<const CardRef> list) {
    RunCheck run;
    for (const CardRef& card : list) {
        // The first card is read only inside the loop, so an empty list does no harm and passes.
        if (card->isJoker() || card->card_type != list.front()->card_type) return false;
        run.Add(card->card_value);
    }
    return run.Valid();
}

// A joker stands for the rank its position implies, counted from the first real card.
bool ImpureHolds(std::span<const CardRef> list) {
    if (list.empty()) return true;
    const auto firstReal =
        std::find_if(list.begin(), list.end(), [](const CardRef& c) { return !c->isJoker(); });
    // Value the first position must have. For joker, joker, 7 the first real card is at index 2,
    // so start is 5 and the jokers count as 5 and 6. A list of jokers alone starts at their own
    // value 0, so two or more fail here and can pass only as a trio.
    const std::int32_t start =
        firstReal == list.end()
            ? list.front()->card_value
            : (*firstReal)->card_value - static_cast<std::int32_t>(firstReal - list.begin());
    RunCheck run;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CARD& card = *list[i];
        if (card.isJoker()) {
            run.Add(start + static_cast<std::int32_t>(i));
            continue;
        }
        // Reaching a real card proves that firstReal is not the end, so it can be dereferenced.
        if (card.card_type != (*firstReal)->card_type) return false;
        run.Add(card.card_value);
    }
    return run.Valid();
}

bool TrioHolds(std::span<const CardRef> list) {
    if (list.size() > kMaxTrioCards) return false;
    if (list.size() <= 1) return true;
    // One flag per real suit. Jokers are skipped before the lookup, as their type 4 would index
    // past the end. A second card of the same suit, such as the other deck's copy, rejects the
    // set.
    std::array<bool, 4> suitSeen{};
    const CARD* first = nullptr;
    for (const CardRef& card : list) {
        if (card->isJoker()) continue;
        auto& seen = suitSeen[static_cast<std::size_t>(card->card_type)];
        if (seen) return false;
        seen = true;
        if (first == nullptr) first = card.get();
        if (card->card_value != first->card_value) return false;
    }
    return true;
}

bool HasAce(std::span<const CardRef> list) {
    return std::any_of(list.begin(), list.end(),
                       [](const CardRef& c) { return c->card_value == kAceLow; });
}

// The checks in their order; beforeCheck runs ahead of each so the sorting variant can re-sort
// the storage `list` views after an ace rewrite.
template <class BeforeCheck>
GroupType ClassifyInOrder(const RobotMove& moves, std::span<const CardRef> list,
                          BeforeCheck beforeCheck) {
    // Returns before the ace reset, so a single card keeps the value it had.
    if (list.size() < 2) return GroupType::None;
    moves.ResetA14To1(list);
    const bool hasAce = HasAce(list);
    // Leaves the aces at 14 only on an ace-high success; after a failure they go back to 1 for the
    // next check. Queen, king, ace reads 12, 13, 1 and fails, then 12, 13, 14 and passes. The
    // second beforeCheck matters when sorting, because the rewritten ace has to move from the
    // front to the end.
    const auto tryBothAceReadings = [&](auto holds) {
        beforeCheck();
        if (holds(list)) return true;
        if (!hasAce) return false;
        moves.ResetA1To14(list);
        beforeCheck();
        if (holds(list)) return true;
        moves.ResetA14To1(list);
        return false;
    };
    if (tryBothAceReadings(PureHolds)) return GroupType::Pure;
    if (tryBothAceReadings(ImpureHolds)) return GroupType::ImPure;
    beforeCheck();
    if (TrioHolds(list)) return GroupType::Trio;
    return GroupType::None;
}

template <class Holds>
GroupVerify CheckOne(CardList list, bool isSort, Holds holds) {
    if (isSort) SortCardValueType(list);
    const bool valid = holds(list);
    return GroupVerify{valid, std::move(list), GroupType::None};
}

}  // namespace

GroupVerify RobotMove::GetSequenceType(CardList list, bool isSort) const {
    // The view stays good through the sorts, which reorder the vector's elements without
    // reallocating. It must not be used once the list is moved into the result.
    const std::span<const CardRef> view(list);
    const GroupType kind = ClassifyInOrder(*this, view, [&] {
        if (isSort) SortCardValueType(list);
    });
    return GroupVerify{IsValidGroup(kind), std::move(list), kind};
}

GroupType RobotMove::Classify(std::span<const CardRef> list) const {
    return ClassifyInOrder(*this, list, [] {});
}

GroupVerify RobotMove::isValidPureSequence(CardList list, bool isSort) const {
    return CheckOne(std::move(list), isSort, PureHolds);
}

GroupVerify RobotMove::isValidImpureSequence(CardList list, bool isSort) const {
    return CheckOne(std::move(list), isSort, ImpureHolds);
}

GroupVerify RobotMove::isValidTrio(CardList list, bool isSort) const {
    return CheckOne(std::move(list), isSort, TrioHolds);
}

bool RobotMove::validSequence(std::span<const std::int32_t> values) const {
    RunCheck run;
    for (std::int32_t value : values) run.Add(value);
    return run.Valid();
}

void RobotMove::ResetA14To1(std::span<const CardRef> list) const {
    for (const CardRef& card : list)
        if (card->card_value == kAceHigh) card->card_value = kAceLow;
}

// All aces in the list change together, so one list cannot use one ace low and another high.
void RobotMove::ResetA1To14(std::span<const CardRef> list) const {
    for (const CardRef& card : list)
        if (card->card_value == kAceLow) card->card_value = kAceHigh;
}

}  // namespace corvanta
