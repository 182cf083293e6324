/*
 * Builds the requests the client can send, each a code and a JSON object of fields, without
 * sending or checking anything. BuildRequestEnvelope later adds the device id and wraps the pair
 * for the socket. The codes and keys are the protocol itself, so their odd spellings and mixed
 * case must stay as they are. The JSON library sorts object keys by default, so the order of
 * fields in the source has no effect on the wire.
 */
#include "client/net/protocol/requests.hpp"

namespace corvanta::request {
namespace {

Request Empty(std::string code) {
    return {std::move(code), Json::object()};
}

// A single-precision value travels as a JSON number.
Json Number(float value) {
    // Widening keeps the float's exact value, so 0.1f goes out as 0.10000000149011612 and 500 as
    // 500.0.
    return static_cast<double>(value);
}

// Shared by the requests that name another player under the "BuId" key.
Request BuddyRequest(std::string code, const std::string& buddyId) {
    return {std::move(code), {{"BuId", buddyId}}};
}

}  // namespace

Request GameLogin(const LoginIdentity& identity, const LoginDevice& device) {
    Json data = Json::object();
    // An optional field without a value is left out rather than sent as null; un, ue and ult are
    // written in any case.
    if (identity.fid) data["fid"] = *identity.fid;
    if (identity.gid) data["gid"] = *identity.gid;
    if (identity.aid) data["aid"] = *identity.aid;
    data["un"] = identity.un;
    data["ue"] = identity.ue;
    if (identity.pp) data["pp"] = *identity.pp;
    data["ult"] = identity.ult;
    data["det"] = device.det;
    data["DeviceId"] = device.deviceId;
    // One device id fills both fields, and one version fills both av and iv below.
    data["SerialNumber"] = device.deviceId;
    data["av"] = device.appVersion;
    data["iv"] = device.appVersion;
    data["firebaseTokenId"] = device.firebaseTokenId;
    if (device.notificationData) data["notificationData"] = *device.notificationData;
    return {"GAME_LOGIN", std::move(data)};
}

Request Rejoin(const std::string& userId, const std::string& tableId) {
    return {"RJT", {{"_id", userId}, {"tbid", tableId}}};
}

Request SaveFirebaseToken(const std::string& token) {
    return {"saveFirebaseTokenId", {{"firebaseTokenId", token}}};
}

Request TutorialEnd(const std::string& userId) {
    return {"TutorialEnd", {{"uid", userId}}};
}

Request DeleteAccount() {
    return Empty("deleteAccount");
}

Request NotificationSetting(bool isNotification) {
    return {"notiManage", {{"isNotification", isNotification}}};
}

Request JoinListedTable(std::int32_t bv, std::int32_t target, const std::string& txt) {
    return {"STAJ", {{"_ip", 0}, {"bv", bv}, {"target", target}, {"txt", txt}}};
}

Request JoinPublicTable(float bv, std::int32_t ms, float target) {
    // Same code as JoinListedTable, but with ms instead of txt, and with bv and target as
    // floating-point numbers: 500 is written 500.0 here and 500 there.
    return {"STAJ", {{"bv", Number(bv)}, {"_ip", 0}, {"ms", ms}, {"target", Number(target)}}};
}

Request MakePrivateTable(float bv, std::int32_t ms, float target) {
    // Same fields as a public join; the code differs and _ip is 1 instead of 0.
    return {"MPR", {{"bv", Number(bv)}, {"_ip", 1}, {"ms", ms}, {"target", Number(target)}}};
}

Request JoinPrivateTable(const std::string& code) {
    return {"JPR", {{"code", code}}};
}
Request InviteFriendsList() {
    return Empty("ITF");
}
Request PickFromDeck() {
    return Empty("pickPileCard");
}
Request PickFromOpenPile() {
    return Empty("PickFromThrownCard");
}
Request Discard(const std::string& card) {
    return {"thowCardOnDack", {{"card", card}}};
}
Request Meld(const std::vector<std::string>& cards) {
    return {"meldSet", {{"meld", cards}}};
}

Request HitCard(std::int32_t meld, std::int32_t position, const std::string& card) {
    // index1 is the meld and index2 the position. Both are plain integers, so swapped arguments
    // still compile.
    return {"hitCard", {{"index1", meld}, {"index2", position}, {"card", card}}};
}

Request JokerReplace(std::int32_t meld, std::int32_t position, const std::string& card) {
    return {"jokerReplace", {{"index1", meld}, {"index2", position}, {"card", card}}};
}

Request LeaveTable() {
    return Empty("LT");
}
Request PlayAgain() {
    return Empty("playAgain");
}

Request TableChat(const std::string& type, std::int32_t index) {
    return {"COR", {{"type", type}, {"index", index}}};
}

// Four integers in a row: the compiler will not notice exchanged seats, or chips and gift index
// the wrong way round.
Request BuyGift(const std::string& type, std::int32_t chips, std::int32_t giftIndex,
                std::int32_t fromSeat, std::int32_t toSeat) {
    return {"buyGift",
            {{"type", type},
             {"chips", chips},
             {"gift_index", giftIndex},
             {"from", fromSeat},
             {"to", toSeat}}};
}

Request ShowProfile(const std::string& userId) {
    return {"MP", {{"uid", userId}}};
}
Request RenamePlayer(const std::string& name) {
    return {"UMP", {{"un", name}}};
}

Request ChangeAvatar(const std::string& pictureReference) {
    return {"UA", {{"AvatarImage", pictureReference}}};
}

Request BuyAvatar(std::int32_t index, std::int32_t chips) {
    return {"buyAvatar", {{"index", index}, {"chips", chips}}};
}

Request AddFriend(const std::string& buddyId) {
    return BuddyRequest("AB", buddyId);
}
Request RemoveFriend(const std::string& buddyId) {
    return BuddyRequest("RB", buddyId);
}
Request BlockFriend(const std::string& buddyId) {
    return BuddyRequest("BU", buddyId);
}
Request UnblockFriend(const std::string& buddyId) {
    return BuddyRequest("UBU", buddyId);
}

Request PokeFriend(const std::string& friendId, const std::string& s) {
    // A non-empty s wins over friendId: with friendId "a" and s "b" the request names "b", and
    // with an empty s it names "a".
    return BuddyRequest("pokeBuddy", s.empty() ? friendId : s);
}

Request AnswerFriendRequest(bool accepted, const std::string& s, const std::string& id) {
    // The answer travels as the number 1 or 0, unlike NotificationSetting, which sends a JSON
    // boolean.
    return {"HBR", {{"accepted", accepted ? 1 : 0}, {"s", s}, {"_id", id}}};
}

Request AcceptTableInvitation(const std::string& inviter, const std::string& tableId) {
    return {"AIPR", {{"userName", inviter}, {"tbid", tableId}}};
}

Request InviteToTable(const TableInvitation& invitation) {
    // inviteUser is a list even for one player; Json::array makes sure the single element is not
    // taken for a bare value.
    return {"IPR",
            {{"gameType", "classic"},
             {"tableId", invitation.tableId},
             {"bootAmount", Number(invitation.bootAmount)},
             {"inviteUser", Json::array({invitation.invitedUserId})},
             {"senderUser", invitation.senderUser},
             {"senderCoins", Number(invitation.senderCoins)},
             {"senderpp", invitation.senderpp}}};
}

Request InviteFromLeaderboard(const std::string& userId) {
    return {"InviteFromLeaderboard", {{"uid", userId}}};
}

Request FindFriendsByName(const std::string& name) {
    return {"findFriendsByName", {{"name", name}}};
}

Request FriendsList() {
    return Empty("BL");
}
Request BlockedList() {
    return Empty("BUL");
}
Request FriendRequests() {
    return Empty("buddyNotification");
}
Request TodayTop3() {
    return Empty("TodayTop3");
}
Request WeeklyTop3() {
    return Empty("WeeklyTop3");
}
Request AllLeaderboard() {
    return Empty("AllleaderBoard");
}
Request ChatPartners() {
    return Empty("CBL");
}

Request ChatPage(const std::string& partnerId, const std::optional<std::string>& olderThan) {
    Request r{"SBCL", {{"bid", partnerId}}};
    // Without olderThan the key is absent, not null, so a first page is asked for with "bid"
    // alone.
    if (olderThan) r.data["nextID"] = *olderThan;
    return r;
}

Request SendChatMessage(const std::string& partnerId, const std::string& message) {
    // The chat requests name the partner under "bid", not "BuId" as the buddy requests do.
    return {"SMTB", {{"bid", partnerId}, {"message", message}}};
}

Request CollectBonus(float bonus) {
    return {"collectBonus", {{"bonus", Number(bonus)}}};
}
Request DailyBonusRewards() {
    return Empty("dailyBonusEarnRewards");
}

}  // namespace corvanta::request
