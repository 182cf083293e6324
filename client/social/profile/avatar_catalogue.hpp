#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/gfx/pictures/sprite.hpp"

namespace corvanta {

enum class AvatarStat { Free = 0, Purchased = 1, Buy = 2 };

// One entry of the avatar store.
struct AvatarVO {
    static constexpr std::int32_t kDefaultId = -1;  // the default picture

    std::int32_t id = kDefaultId;
    std::int32_t price = 0;
    AvatarStat state = AvatarStat::Buy;
    engine::gfx::SpriteRef ImgSprite;
};

// The avatar number a picture reference names (one or two decimal digits), if any.
std::optional<std::int32_t> AvatarNumber(std::string_view reference);

// An avatar is offered only when the server priced it (`prices` shorter than the picture set
// leaves the rest out: the server refuses to sell or show those) with a price of 0 or more.
bool AvatarOffered(const std::vector<std::int32_t>& prices, std::int32_t avatar);

// `AvatarVoList`: the default picture first, then every offered avatar in picture order.
std::vector<AvatarVO> BuildAvatarVoList(const std::vector<std::int32_t>& prices,
                                        const std::vector<engine::gfx::SpriteRef>& avatars,
                                        engine::gfx::SpriteRef defaultPicture);

}  // namespace corvanta
