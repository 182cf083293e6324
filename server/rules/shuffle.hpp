#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvanta::server {

// A uniform whole number in [0, bound) from the OS random source (getrandom), by rejection so
// every value is equally likely. Never seeded from time.
std::uint64_t RandomBelow(std::uint64_t bound);
// Uniform in [low, high].
std::int64_t RandomBetween(std::int64_t low, std::int64_t high);
// Hex text of `bytes` random bytes.
std::string RandomHex(std::size_t bytes);

// Fisher-Yates with unbiased index draws.
template <typename T>
void Shuffle(std::vector<T>& items,
             const std::function<std::uint64_t(std::uint64_t)>& below = RandomBelow) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(below(i));
        std::swap(items[i - 1], items[j]);
    }
}

}  // namespace corvanta::server
