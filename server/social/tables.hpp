#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::server {

// What the social features see of the tables; the table engine provides it.
struct SeatedPlayer {
    std::string account;
    int seat = 0;  // "si"
};

struct TableInfo {
    std::string id;
    std::int64_t bootValue = 0;
    std::string text;  // "txt": the table's game name shown in invitations
    int capacity = 0;
    int occupied = 0;                  // seats taken, computer players included
    std::vector<SeatedPlayer> seated;  // the people at the table, who receive its messages
    bool Full() const { return occupied >= capacity; }
};

class Tables {
  public:
    virtual ~Tables() = default;
    virtual std::optional<TableInfo> TableOf(std::string_view account) const = 0;
    virtual std::optional<TableInfo> Find(std::string_view tableId) const = 0;
    // Seats the account and announces it at the table; the reason when it cannot.
    virtual std::optional<std::string> Join(std::string_view account, std::string_view tableId) = 0;
};

}  // namespace corvanta::server
