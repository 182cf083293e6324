#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/net/dispatch/messages.hpp"

// The operations the dispatcher hands its reactions to, one interface per owning screen. A
// screen implements its port and is found through the directory while it is open; a message for
// a screen that is not open is dropped.
namespace corvanta {

class TablePort {  // the table screen
public:
    virtual ~TablePort() = default;
    // The table part of a snapshot, after the session took its record, screen and status.
    virtual void ApplySnapshot(const msg::TableSnapshot& snapshot) = 0;
    virtual bool HasPlayer(const std::string& userId) const = 0;
    virtual bool IsLocalSeat(std::int32_t si) const = 0;
    virtual void AddTablePlayerDetail(const nlohmann::json& entry) = 0;
    virtual void CollectBootAmount(const std::vector<std::int32_t>& seats) = 0;
    virtual void DealingCard(const msg::Deal& deal) = 0;
    virtual void StartGameRound(std::int32_t seconds) = 0;  // closes an open result screen first
    virtual void TurnStarted(const msg::TurnStart& turn, std::int32_t turnSeconds) = 0;
    virtual void CardTaken(const msg::CardTaken& taken) = 0;
    virtual void CardDiscarded(const msg::Discarded& discarded) = 0;
    virtual void TurnTimedOut(const msg::TurnTimeout& timeout) = 0;
    virtual void MeldLaid(const msg::MeldLaid& meld) = 0;
    virtual void HitCard(const msg::MeldEdit& hit) = 0;
    virtual void JokerReplaced(const msg::MeldEdit& replace) = 0;
    virtual void ShowResult(const msg::Result& result, bool gameEnded) = 0;
    virtual void PlayAgainReply(const nlohmann::json& data) = 0;  // only while a result shows
    // The local player left: reset the table; true when no result screen was open.
    virtual bool LocalPlayerLeft() = 0;
    virtual void LeaveUser(const nlohmann::json& data) = 0;
    virtual bool SeatChat(const msg::TableChat& chat) = 0;  // false when no such seat
    virtual void SendGift(const nlohmann::json& data) = 0;
    virtual void RequestArrive(const nlohmann::json& data, bool isInvitation) = 0;
    virtual bool InviteScreenOpen() const = 0;
    virtual void OpenInviteFriends(const nlohmann::json& data) = 0;
    virtual void ShowLocalChips(double balance) = 0;  // the local seat, when seated
    virtual void ShowXPAfter(double seconds) = 0;
    virtual void OpenProfile(const nlohmann::json& data) = 0;
};

class DashboardPort {
public:
    virtual ~DashboardPort() = default;
    virtual void DashboardDataUI() = 0;
    virtual void setClassicTableLists() = 0;
    virtual void ChipBurst(std::int32_t particles) = 0;
    virtual void openLeaderboard(const std::string& code, const nlohmann::json& data) = 0;
    virtual void OpenBuddiesUI(const nlohmann::json& data) = 0;
    virtual void OpenProfile(const nlohmann::json& data) = 0;
    virtual void ShowSocialSignInPrompt() = 0;
};

class FriendsPort {
public:
    virtual ~FriendsPort() = default;
    virtual void InitList(const nlohmann::json& data) = 0;
    virtual void showSearchFriends(const nlohmann::json& data) = 0;
};

class PrivateChatPort {
public:
    virtual ~PrivateChatPort() = default;
    virtual void SetBuddiesListData(const nlohmann::json& data) = 0;
    virtual void SetChatData(const nlohmann::json& data) = 0;
    virtual void AddMessage(const nlohmann::json& data) = 0;
};

class ProfilePort {
public:
    virtual ~ProfilePort() = default;
    virtual void SaveName() = 0;
};

class DailyBonusPort {
public:
    virtual ~DailyBonusPort() = default;
    virtual void earnRewardedCoinsResponse(std::int32_t bonus) = 0;
};

// Where each screen's `Inst` is looked up; an unset lookup means the screen does not exist.
struct ScreenDirectory {
    std::function<TablePort*()> table;
    std::function<DashboardPort*()> dashboard;
    std::function<FriendsPort*()> friends;
    std::function<PrivateChatPort*()> privateChat;
    std::function<ProfilePort*()> profile;
    std::function<DailyBonusPort*()> dailyBonus;

    template <typename Port>
    static Port* Find(const std::function<Port*()>& lookup) {
        return lookup ? lookup() : nullptr;
    }
};

}  // namespace corvanta
