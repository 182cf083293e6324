#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvanta::server {

// Prices the server charges, in chips: avatars by avatar number, gifts by gift number, and the
// table phrases by phrase number. The client learns them from "avatarStore" and "RML".
struct ShopCatalogue {
    std::vector<std::int64_t> avatarPrices{0,    0,    0,    0,    500,  500,
                                           1000, 1000, 2500, 2500, 5000, 10000};
    std::vector<std::int64_t> giftPrices{50, 100, 200, 300, 500, 750, 1000, 2000};
    std::vector<std::string> phrases{
        "Hi All", "Nice Game", "Best Corvanta", "Good Luck", "Better Luck Next Time", "Good Bye"};
    int emojiCount = 12;

    std::optional<std::int64_t> AvatarPrice(std::int64_t avatar) const {
        return At(avatarPrices, avatar);
    }
    std::optional<std::int64_t> GiftPrice(std::int64_t gift) const { return At(giftPrices, gift); }

  private:
    static std::optional<std::int64_t> At(const std::vector<std::int64_t>& prices,
                                          std::int64_t index) {
        if (index < 0 || index >= static_cast<std::int64_t>(prices.size())) return std::nullopt;
        return prices[static_cast<std::size_t>(index)];
    }
};

}  // namespace corvanta::server
