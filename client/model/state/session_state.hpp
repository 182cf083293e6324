#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/model/records/config.hpp"
#include "client/model/records/feedbacks.hpp"
#include "client/model/records/game_table.hpp"
#include "client/model/records/player_detail.hpp"
#include "client/model/state/session_types.hpp"

namespace corvanta {

// The session's records and flags, owned by the session manager and written by the dispatcher.
struct SessionState {
    PlayerDetail myProfile;
    Config config_;                       // "_config"
    std::optional<GameTable> gameTable_;  // "_gameTable"
    std::string tableStatus;
    UIState currentState = UIState::None;
    GameSession game_session = GameSession::none;
    std::int32_t card_selection_index = 0;
    bool isSound = true;
    bool isMusic = true;
    bool isVibrate = false;
    bool isNotification = true;
    bool internetAvail = false;
    std::int32_t isMyFirstTurn = 0;
    std::optional<Json> notificationData;
    bool isDailyBonus = false;
    std::int32_t bonus_index = 0;
    double total_chips = 0;
    std::int32_t DAY = 0;
    double DAY_BONUS = 0;
    std::int32_t XP_ = 0;  // "_XP"
    double levelUPChip = 0;
    std::int32_t upOrder = 0;
    bool isProfilLock = true;
    std::vector<std::string> chatList_{
        "Hi All", "Nice Game", "Best Corvanta", "Good Luck", "Better Luck Next Time", "Good Bye"};
    std::vector<std::int32_t> avatarPrices;  // the avatar catalogue, by avatar id
    std::vector<std::int32_t> PurchasedAvatarList;
    std::vector<GiftVo> GiftVoList;
    std::vector<std::string> myFriends;
    std::vector<Feedbacks> feedback_;   // "_feedback"
    std::vector<MoreGames> moreGames_;  // "_moreGames"

    // The daily bonus screen's "collect": the amount to celebrate. The server credited it at
    // sign-in (and the wheel's extra coins when earned) and every balance it sends holds it, so
    // the shown balance takes nothing more.
    double CollectDailyBonus() {
        if (!isDailyBonus) return 0;
        isDailyBonus = false;
        return total_chips;
    }

    // Leaving is refused while the table collects, counts down or deals.
    bool isValidLeave() const {
        return tableStatus != "CollectingBootValue" && tableStatus != "RoundTimerStarted" &&
               tableStatus != "StartDealingCard";
    }
};

}  // namespace corvanta
