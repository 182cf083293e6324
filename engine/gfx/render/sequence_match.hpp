#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine::gfx {

// Pairs the items of two sequences along a longest common subsequence (Myers' diff), so items
// added or removed in the middle leave the rest paired. `same(i, j)` tells whether a[i] and
// b[j] are alike. Gives false when more than `maxEdits` items would stay unpaired: then the
// sequences differ too much for the answer to be worth its cost.
struct SequenceMatch {
    std::vector<bool> pairedA, pairedB;
};
bool MatchSequences(std::size_t sizeA, std::size_t sizeB,
                    const std::function<bool(std::size_t, std::size_t)>& same, std::size_t maxEdits,
                    SequenceMatch& out);

}  // namespace engine::gfx
