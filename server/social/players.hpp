#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::server {

// What the social features read and change of an account; the accounts module provides it.
struct PlayerCard {
    std::string id;
    std::string name;
    std::string picture = "-1";  // "pp": "-1", an avatar number, or a picture address
    int level = 1;               // "lvc"
    int levelPoints = 0;         // "ulp"
    int levelTarget = 1;         // "tlp"
    int handsPlayed = 0;         // "thp"
    int handsWon = 0;            // "hpw"
    int rummyOut = 0;
    int goingOut = 0;
};

class Players {
  public:
    virtual ~Players() = default;
    virtual std::optional<PlayerCard> Find(std::string_view id) const = 0;
    // Accounts whose name contains `fragment`, ignoring letter case.
    virtual std::vector<PlayerCard> SearchByName(std::string_view fragment,
                                                 std::size_t limit) const = 0;
    virtual void Rename(std::string_view id, std::string_view name) = 0;
    virtual void SetPicture(std::string_view id, std::string_view picture) = 0;
};

}  // namespace corvanta::server
