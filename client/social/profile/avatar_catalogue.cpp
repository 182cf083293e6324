/*
 * Reads avatar numbers from picture references and builds the store's list from server prices and
 * local pictures.
 */
#include "client/social/profile/avatar_catalogue.hpp"

#include <charconv>

namespace corvanta {

std::optional<std::int32_t> AvatarNumber(std::string_view reference) {
    if (reference.empty() || reference.size() > 2) return std::nullopt;
    std::int32_t value = 0;
    const char* end = reference.data() + reference.size();
    const auto [at, error] = std::from_chars(reference.data(), end, value);
    // The whole text must be a number: "42" passes, while "4x" stops before the end and fails. The
    // check for a leading minus also refuses "-0", which parses as 0.
    if (error != std::errc() || at != end || value < 0 || reference.front() == '-')
        return std::nullopt;
    return value;
}

bool AvatarOffered(const std::vector<std::int32_t>& prices, std::int32_t avatar) {
    return avatar >= 0 && static_cast<std::size_t>(avatar) < prices.size() &&
           prices[static_cast<std::size_t>(avatar)] >= 0;
}

std::vector<AvatarVO> BuildAvatarVoList(const std::vector<std::int32_t>& prices,
                                        const std::vector<engine::gfx::SpriteRef>& avatars,
                                        engine::gfx::SpriteRef defaultPicture) {
    std::vector<AvatarVO> list;
    list.push_back({AvatarVO::kDefaultId, 0, AvatarStat::Purchased, std::move(defaultPicture)});
    // The index is both the avatar's id and its place in prices, so skipped entries leave gaps.
    // Prices 0, -1, 500 with three pictures give the ids -1, 0 and 2.
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        const auto id = static_cast<std::int32_t>(i);
        if (!AvatarOffered(prices, id)) continue;
        list.push_back({id, prices[i], AvatarStat::Buy, avatars[i]});
    }
    return list;
}

}  // namespace corvanta
