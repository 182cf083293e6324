#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Social server messages parsed with their defaults: seat chat, gifts, requests and invitations,
// profiles, friend lists, the leaderboard and private chat.
namespace corvanta::msg {

using Json = nlohmann::json;

struct TableChat {     // "COR"
    std::string type;  // "chat" or "emoji"
    std::int32_t index = 0;
    std::int32_t si = 0;
};
TableChat ParseTableChat(const Json& data);

struct Gift {  // "buyGift"
    std::int32_t from = 0;
    std::int32_t gift = 0;
    std::int32_t to = 0;
    std::string type;
};
Gift ParseGift(const Json& data);

struct IncomingRequest {  // "ABR", "InviteFromLeaderboard" (friend request), "IPR" (invitation)
    std::optional<std::string> tableId;
    std::string pp;
    std::string senderUser;
    double bootAmount = 0;
    std::string txt;
    std::string un;
    std::string s;
    std::string id;  // "_id"
};
IncomingRequest ParseIncomingRequest(const Json& data);

struct Buddy {       // one row of "BL", "BUL", "buddyNotification", "findFriendsByName"
    std::string id;  // "_id"
    std::string un;
    double chips = 0;
    std::string pp;
    std::string s;        // the other party's id in a request
    std::int32_t io = 0;  // 1: online
    bool ib = false;      // "ib" equal to 1: blocked
};
std::vector<Buddy> ParseBuddies(const Json& data);

struct InviteFriend {  // one row of "ITF"
    std::string id;    // "_id"
    std::string un;
    std::string pp;
    std::int32_t io = 0;
    double chips = 0;
};
std::vector<InviteFriend> ParseInviteFriends(const Json& data);

struct Profile {     // "MP"
    std::string id;  // "_id"
    std::string un;
    double chips = 0;
    std::int32_t thp = 0;  // hands played
    std::int32_t hpw = 0;  // hands won
    std::string pp;
    bool buddy = false;
    std::int32_t friendsCount = 0;
    std::int32_t rummyOut = 0;
    std::int32_t goingOut = 0;
    std::int32_t tlp = 1;
    std::int32_t ulp = 0;
    std::int32_t lvc = 1;
};
Profile ParseProfile(const Json& data);

struct RankedPlayer {  // one leaderboard row
    std::string id;    // "_id", or "uid" when "_id" is absent
    std::string un;
    std::int32_t lvc = 0;
    std::string pp;
    double chips = 0;
    double gameWonCount = 0;
    std::int32_t rank = 0;
    std::int32_t io = 0;
};
// "TodayTop3" and "WeeklyTop3" send an array of rows, "AllleaderBoard" {"topUsers", "ownUser"}.
struct Leaderboard {
    std::vector<RankedPlayer> topUsers;  // in rank order
    RankedPlayer ownUser;
};
Leaderboard ParseLeaderboard(const Json& data);

struct ChatPartner {  // one row of "CBL"
    std::string id;   // "_id"
    std::string un;
    std::string pp;
    std::int32_t io = 0;
    // "rd" of "singleMessage" when the partner has one: 0 marks an unread message.
    std::optional<std::int32_t> singleMessageRd;
};
std::vector<ChatPartner> ParseChatPartners(const Json& data);

struct ChatMessage {  // one element of "SBCL", or the data of "SMTB"
    std::string id;   // "_id"
    std::string s;    // sender
    std::string r;    // receiver
    std::string m;    // text
};
ChatMessage ParseChatMessage(const Json& data);
std::vector<ChatMessage> ParseChatMessages(const Json& data);

}  // namespace corvanta::msg
