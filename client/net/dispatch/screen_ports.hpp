#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/net/dispatch/messages.hpp"
#include "client/net/dispatch/social_messages.hpp"

// The operations the dispatcher hands its reactions to, one interface per owning screen and
// concern. A screen implements its ports and is found through the directory while it is open; a
// message for a screen that is not open is dropped. What a screen does with a message (pictures,
// chances, timing, which screen follows) is the screen's own business.
namespace corvanta {

class TableGamePort {  // the table screen: seats, cards, turns, melds and results
  public:
    virtual ~TableGamePort() = default;
    // The table part of a snapshot, after the session took its record, screen and status.
    virtual void ApplySnapshot(const msg::TableSnapshot& snapshot) = 0;
    virtual bool HasPlayer(const std::string& userId) const = 0;
    virtual bool IsLocalSeat(std::int32_t si) const = 0;
    virtual void AddTablePlayerDetail(const msg::SeatEntry& entry) = 0;          // "JT"
    virtual void CollectBootAmount(const std::vector<std::int32_t>& seats) = 0;  // -1: unreadable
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
    virtual void PlayAgainReply(const msg::PlayAgain& reply) = 0;  // only while a result shows
    // The local player left: reset the table; true when no result screen was open.
    virtual bool LocalPlayerLeft() = 0;
    virtual void LeaveUser(const msg::Leave& leave) = 0;  // another player left
    virtual void ShowLocalChips(double balance) = 0;      // the local seat, when seated
    virtual void ShowXP() = 0;  // after a level-up with experience; the table picks the moment
};

class SeatSocialPort {  // the table screen: seat chat, gifts, requests, invitations, profiles
  public:
    virtual ~SeatSocialPort() = default;
    virtual bool SeatChat(const msg::TableChat& chat) = 0;  // false when no such seat
    virtual void SendGift(const msg::Gift& gift) = 0;
    virtual void RequestArrive(const msg::IncomingRequest& request, bool isInvitation) = 0;
    virtual bool InviteScreenOpen() const = 0;
    virtual void OpenInviteFriends(const std::vector<msg::InviteFriend>& friends) = 0;
    virtual void OpenProfile(const msg::Profile& profile) = 0;
};

class DashboardPort {
  public:
    virtual ~DashboardPort() = default;
    virtual void DashboardDataUI() = 0;
    virtual void setClassicTableLists() = 0;
    virtual void ChipBurst(std::int32_t particles) = 0;
    virtual void openLeaderboard(const std::string& code, const msg::Leaderboard& board) = 0;
    virtual void OpenBuddiesUI(const std::vector<msg::Buddy>& buddies) = 0;
    virtual void OpenProfile(const msg::Profile& profile) = 0;
    virtual void ShowSocialSignInPrompt() = 0;
};

class FriendsPort {
  public:
    virtual ~FriendsPort() = default;
    virtual void InitList(const std::vector<msg::Buddy>& buddies) = 0;
    virtual void showSearchFriends(const std::vector<msg::Buddy>& found) = 0;
};

class PrivateChatPort {
  public:
    virtual ~PrivateChatPort() = default;
    virtual void SetBuddiesListData(const std::vector<msg::ChatPartner>& partners) = 0;
    virtual void SetChatData(const std::vector<msg::ChatMessage>& messages) = 0;
    virtual void AddMessage(const msg::ChatMessage& message) = 0;
};

class ProfilePort {
  public:
    virtual ~ProfilePort() = default;
    virtual void SaveName() = 0;
};

class DailyBonusPort {
  public:
    virtual ~DailyBonusPort() = default;
    // Shows the extra coins; the dispatcher has already added them to `total_chips`.
    virtual void earnRewardedCoinsResponse(std::int32_t bonus) = 0;
};

// Where each screen's `Inst` is looked up; an unset lookup means the screen does not exist.
struct ScreenDirectory {
    std::function<TableGamePort*()> table;
    std::function<SeatSocialPort*()> seatSocial;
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
