#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Every request the client sends, built in one place so codes and field types match the server:
// integers stay JSON integers, "number" fields are single-precision values written as numbers.
namespace corvanta::request {

using Json = nlohmann::json;

struct Request {
    std::string code;
    Json data = Json::object();
};

// The identity part of "GAME_LOGIN"; the social fields are sent only for their kind.
struct LoginIdentity {
    std::string ult;  // "guest", "facebook" or "google"
    std::string un;
    std::string ue;
    std::optional<std::string> fid;
    std::optional<std::string> gid;
    std::optional<std::string> aid;
    std::optional<std::string> pp;
};

// The device part of "GAME_LOGIN", added for every kind.
struct LoginDevice {
    std::string det;
    std::string deviceId;    // also sent as "SerialNumber"
    std::string appVersion;  // "av" and "iv"
    std::string firebaseTokenId;
    std::optional<Json> notificationData;
};

Request GameLogin(const LoginIdentity& identity, const LoginDevice& device);
Request Rejoin(const std::string& userId, const std::string& tableId);  // "RJT"
Request SaveFirebaseToken(const std::string& token);
Request TutorialEnd(const std::string& userId);
Request DeleteAccount();
Request NotificationSetting(bool isNotification);  // "notiManage"
Request JoinListedTable(std::int32_t bv, std::int32_t target, const std::string& txt);  // "STAJ"
Request JoinPublicTable(float bv, std::int32_t ms, float target);   // "STAJ" from the create screen
Request MakePrivateTable(float bv, std::int32_t ms, float target);  // "MPR"
Request JoinPrivateTable(const std::string& code);                  // "JPR"
Request InviteFriendsList();                                        // "ITF"
Request PickFromDeck();                                             // "pickPileCard"
Request PickFromOpenPile();                                         // "PickFromThrownCard"
Request Discard(const std::string& card);                           // "thowCardOnDack"
Request Meld(const std::vector<std::string>& cards);                // "meldSet"
Request HitCard(std::int32_t meld, std::int32_t position, const std::string& card);
Request JokerReplace(std::int32_t meld, std::int32_t position, const std::string& card);
Request LeaveTable();  // "LT"
Request PlayAgain();
Request TableChat(const std::string& type, std::int32_t index);  // "COR"
Request BuyGift(const std::string& type, std::int32_t chips, std::int32_t giftIndex,
                std::int32_t fromSeat, std::int32_t toSeat);
Request ShowProfile(const std::string& userId);             // "MP"
Request RenamePlayer(const std::string& name);              // "UMP"
Request ChangeAvatar(const std::string& pictureReference);  // "UA"
Request BuyAvatar(std::int32_t index, std::int32_t chips);
Request AddFriend(const std::string& buddyId);      // "AB"
Request RemoveFriend(const std::string& buddyId);   // "RB"
Request BlockFriend(const std::string& buddyId);    // "BU"
Request UnblockFriend(const std::string& buddyId);  // "UBU"
// "pokeBuddy": the entry's "s", or its own id when "s" is empty.
Request PokeFriend(const std::string& friendId, const std::string& s);
Request AnswerFriendRequest(bool accepted, const std::string& s, const std::string& id);  // "HBR"
Request AcceptTableInvitation(const std::string& inviter, const std::string& tableId);    // "AIPR"
struct TableInvitation {
    std::string tableId;
    float bootAmount = 0;
    std::string invitedUserId;
    std::string senderUser;
    float senderCoins = 0;
    std::string senderpp;
};
Request InviteToTable(const TableInvitation& invitation);  // "IPR"
Request InviteFromLeaderboard(const std::string& userId);
Request FindFriendsByName(const std::string& name);
Request FriendsList();     // "BL"
Request BlockedList();     // "BUL"
Request FriendRequests();  // "buddyNotification"
Request TodayTop3();
Request WeeklyTop3();
Request AllLeaderboard();  // "AllleaderBoard"
Request ChatPartners();    // "CBL"
Request ChatPage(const std::string& partnerId,
                 const std::optional<std::string>& olderThan);                      // "SBCL"
Request SendChatMessage(const std::string& partnerId, const std::string& message);  // "SMTB"
Request CollectBonus(float bonus);
Request DailyBonusRewards();  // "dailyBonusEarnRewards"

}  // namespace corvanta::request
