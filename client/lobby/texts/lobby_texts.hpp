#pragma once

#include <array>
#include <cstdint>
#include <string>

// The lobby's fixed texts, and the texts it builds from them.
namespace corvanta::lobby_text {

// Shown when a locked table is tapped; "[X]" stands for the table's unlock level.
inline constexpr std::array<const char*, 4> kLockMessages = {
    "You must reach Level [X] to unlock this room.",
    "Level [X] is required to proceed. Keep leveling up!",
    "You\u2019re so close! Reach Level [X] to continue your journey.",
    "Keep going! Reach Level [X] to unlock new adventures.",
};

inline constexpr const char* kFriendRequestSent = "Friend request has been sent!";
inline constexpr const char* kNoRewardVideo =
    "We are preparing reward video ads for you, Please try again later!";
inline constexpr const char* kGameRulesTitle = "Game Rules";

// Lock message `index` with "[X]" replaced by the unlock level.
std::string LockMessage(std::size_t index, std::int32_t level);

// "Level " and the unlock level.
std::string UnlockLevelText(std::int32_t level);

// The level-up bonus line: "You Got " + the amount + " Rewards Coins".
std::string LevelUpBonusText(double amount);

// The dashboard's share text: `_shareTxt`, a tab and a line break, the store page.
std::string DashboardShareText(const std::string& shareTxt, const std::string& storePage);

// The private-table invitation carrying its join code and boot value.
std::string PrivateTableShareText(const std::string& code, double bootValue,
                                  const std::string& storePage);

// Said, for a screen another part of the game has not built yet, instead of opening it.
std::string NotBuiltYet(const std::string& screen);

}  // namespace corvanta::lobby_text
