/*
 * Checks how picture references are told apart from avatar numbers, and how the avatar list and
 * the offer check follow from the price list. A price's index is the avatar's number, and a
 * negative price takes that avatar out.
 */
#include "client/social/profile/avatar_catalogue.hpp"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

// Signs, letters and a third digit all disqualify a reference, so an upload path is not mistaken
// for an avatar.
TEST(AvatarCatalogue, OnlyOneOrTwoDecimalDigitsNameAnAvatar) {
    const struct {
        const char* reference;
        std::optional<std::int32_t> avatar;
    } cases[] = {{"0", 0},
                 {"7", 7},
                 {"11", 11},
                 {"99", 99},
                 {"-1", std::nullopt},
                 {"", std::nullopt},
                 {"100", std::nullopt},
                 {"a", std::nullopt},
                 {"1a", std::nullopt},
                 {"uploads/a.png", std::nullopt},
                 {"+1", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(AvatarNumber(c.reference), c.avatar) << c.reference;
}

TEST(AvatarCatalogue, TheDefaultComesFirstAndUnpricedAvatarsAreLeftOut) {
    std::vector<engine::gfx::SpriteRef> pictures;
    for (int i = 0; i < 5; ++i)
        pictures.push_back(engine::gfx::MakeSprite("Avatar/" + std::to_string(i), nullptr));
    const auto fallback = engine::gfx::MakeSprite("Profile/default", nullptr);
    // Five pictures, four prices, one of them negative.
    const std::vector<AvatarVO> list = BuildAvatarVoList({0, 500, -5, 1000}, pictures, fallback);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].id, AvatarVO::kDefaultId);
    EXPECT_EQ(list[0].price, 0);
    EXPECT_EQ(list[0].ImgSprite, fallback);
    // Avatar 2 is dropped for its price of -5 and avatar 4 because it has no price. The rest keep
    // their numbers, so ids may have gaps: 1 + 3 = 4 entries.
    const std::int32_t ids[] = {0, 1, 3};
    const std::int32_t prices[] = {0, 500, 1000};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i + 1].id, ids[i]);
        EXPECT_EQ(list[i + 1].price, prices[i]);
        EXPECT_EQ(list[i + 1].ImgSprite, pictures[static_cast<std::size_t>(ids[i])]);
    }
    EXPECT_TRUE(AvatarOffered({0, 500}, 1));
    // Two prices cover avatars 0 and 1 only, so 2 is past the end.
    EXPECT_FALSE(AvatarOffered({0, 500}, 2));
    EXPECT_FALSE(AvatarOffered({0, 500}, -1));
}

}  // namespace
}  // namespace corvanta
