#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/social/friend_store.hpp"
#include "server/social/shop_catalogue.hpp"
#include "server/social/social_context.hpp"

namespace corvanta::server {

// Profiles and avatars: "MP", "UMP", "UA", "buyAvatar", and the "avatarStore" price list.
class Profile {
  public:
    Profile(SocialContext& ctx, FriendStore& friends, const ShopCatalogue& catalogue);
    void Register();

    // The avatar numbers the account owns, for the sign-in reply's "avatars".
    std::vector<std::int64_t> OwnedAvatars(std::string_view account);
    nlohmann::json StoreMessage() const;  // "avatarStore"
    void Forget(std::string_view account);

    // The reason a display name is refused, or empty when it is fine.
    static std::string NameProblem(std::string_view name);

  private:
    void Show(const Request& request);
    void Rename(const Request& request);
    void ChangePicture(const Request& request);
    void BuyAvatar(const Request& request);
    bool Owns(std::string_view account, std::int64_t avatar);

    SocialContext& ctx_;
    FriendStore& friends_;
    const ShopCatalogue& catalogue_;
};

}  // namespace corvanta::server
