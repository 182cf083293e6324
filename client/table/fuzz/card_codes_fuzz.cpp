// Card codes from the wire, one per line: whatever they hold, reading them, classifying the
// cards in any order and grouping them must neither crash nor break the grouping's promises.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "client/table/cards/card_sort.hpp"
#include "client/table/cards/robot_move.hpp"
#include "client/table/hand/group_frames.hpp"
#include "client/table/hand/grouping.hpp"

namespace {

constexpr std::size_t kMaxCards = 32;

corvanta::CardList ReadCards(std::string_view text) {
    corvanta::CardList cards;
    while (!text.empty() && cards.size() < kMaxCards) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        try {
            // The constructor is the parse MakeCard logs for; skipping the log keeps the run fast.
            cards.push_back(std::make_shared<corvanta::CARD>(std::string(text.substr(0, end))));
        } catch (const std::invalid_argument&) {
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return cards;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvanta::CardList cards = ReadCards({reinterpret_cast<const char*>(data), size});
    const corvanta::RobotMove validator;
    validator.GetSequenceType(cards, true);
    validator.GetSequenceType(cards, false);

    const std::int32_t next = corvanta::AssignGrouping(cards);
    const std::vector<corvanta::FrameSpan> frames = corvanta::UpdateGroupFrames(cards);
    if (frames.size() != static_cast<std::size_t>(next - 1)) std::abort();
    for (const corvanta::FrameSpan& frame : frames) {
        const corvanta::CardList group(
            cards.begin() + static_cast<std::ptrdiff_t>(frame.firstCard),
            cards.begin() + static_cast<std::ptrdiff_t>(frame.firstCard + frame.cardCount));
        if (validator.GetSequenceType(group, false).groupType != group.front()->card_group_type)
            std::abort();
    }
    corvanta::SortCardValueType(cards);
    corvanta::SortCardTypeValue(cards);
    return 0;
}
