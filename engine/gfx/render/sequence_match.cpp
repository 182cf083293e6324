/*
 * Searches for the fewest additions and removals that turn one sequence into the other, allowing
 * one more edit each round, then walks back through the saved rounds to mark the items kept on
 * both sides. Items are seen only by index, through same().
 */
#include "engine/gfx/render/sequence_match.hpp"

#include <algorithm>
#include <cstdlib>

namespace engine::gfx {

bool MatchSequences(std::size_t sizeA, std::size_t sizeB,
                    const std::function<bool(std::size_t, std::size_t)>& same, std::size_t maxEdits,
                    SequenceMatch& out) {
    const long n = static_cast<long>(sizeA), m = static_cast<long>(sizeB);
    out.pairedA.assign(sizeA, false);
    out.pairedB.assign(sizeB, false);
    const long maxD = std::min<long>(n + m, static_cast<long>(maxEdits));
    // Each edit changes the length by one, so lengths 10 and 4 need at least 6 edits.
    if (std::abs(n - m) > maxD) return false;
    // One spare slot on each side: round 0 reads diagonal 1 even when maxD is 0.
    const long offset = maxD + 1;
    // furthest[k + offset]: the furthest x reached on diagonal k = x - y.
    std::vector<long> furthest(static_cast<std::size_t>(2 * offset + 1), 0);
    std::vector<std::vector<long>> trace;  // `furthest` as each round found it
    const auto at = [offset](std::vector<long>& v, long k) -> long& {
        return v[static_cast<std::size_t>(k + offset)];
    };
    for (long d = 0; d <= maxD; ++d) {
        // Saved before the round overwrites it: the walk back repeats the same choice of diagonal
        // from the same values.
        trace.push_back(furthest);
        for (long k = -d; k <= d; k += 2) {
            // With a = AB and b = B, round 1 steps to x = 1, y = 0 on diagonal 1; the Bs match
            // there, which reaches the end.
            long x = (k == -d || (k != d && at(furthest, k - 1) < at(furthest, k + 1)))
                         ? at(furthest, k + 1)
                         : at(furthest, k - 1) + 1;
            long y = x - k;
            while (x < n && y < m && same(static_cast<std::size_t>(x), static_cast<std::size_t>(y)))
                ++x, ++y;
            at(furthest, k) = x;
            if (x < n || y < m) continue;
            // Walk back through the rounds, marking the diagonal runs as pairs.
            for (long e = d; e >= 0; --e) {
                std::vector<long>& before = trace[static_cast<std::size_t>(e)];
                const long kk = x - y;
                const long prevK =
                    (kk == -e || (kk != e && at(before, kk - 1) < at(before, kk + 1))) ? kk + 1
                                                                                       : kk - 1;
                const long prevX = at(before, prevK), prevY = prevX - prevK;
                while (x > prevX && y > prevY) {
                    --x, --y;
                    out.pairedA[static_cast<std::size_t>(x)] = true;
                    out.pairedB[static_cast<std::size_t>(y)] = true;
                }
                x = prevX, y = prevY;
            }
            return true;
        }
    }
    // The flags are all still false here, as only a finished walk sets them.
    return false;
}

}  // namespace engine::gfx
