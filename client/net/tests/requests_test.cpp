/*
 * Checks the request builders against the exact event code and JSON they must produce. The
 * catalogue test dumps each built request and compares it as text, which catches a changed number
 * kind or an extra key as well as a wrong value. The login test then shows which account and
 * device fields are sent or left out.
 */
#include "client/net/protocol/requests.hpp"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

using request::Request;

struct CatalogueCase {
    Request built;
    const char* code;
    const char* data;  // exact JSON, so integer/number kinds are checked too
};

TEST(RequestCatalogue, CodesAndFields) {
    // 250.5 is exact in binary and so prints unchanged. A float such as 0.1f would show extra
    // digits once widened to the double that Json stores.
    request::TableInvitation invitation{"t9", 250.5f, "u2", "Mira", 1000, "7"};
    // The same stake of 100 is sent as the integer 100 for a listed table but as 100.0 for a
    // public one, and the expected text keeps the two apart. PokeFriend uses its second id unless
    // that is empty, then falls back to the first. ChatPage leaves nextID out when there is none
    // instead of sending null. AnswerFriendRequest sends its bool as 1 or 0, while
    // NotificationSetting keeps a real bool.
    const CatalogueCase cases[] = {
        {request::Rejoin("u1", "t1"), "RJT", R"({"_id":"u1","tbid":"t1"})"},
        {request::NotificationSetting(false), "notiManage", R"({"isNotification":false})"},
        {request::JoinListedTable(100, 101, "Pro"), "STAJ",
         R"({"_ip":0,"bv":100,"target":101,"txt":"Pro"})"},
        {request::JoinPublicTable(100, 4, 201), "STAJ",
         R"({"_ip":0,"bv":100.0,"ms":4,"target":201.0})"},
        {request::MakePrivateTable(50.5f, 2, 0), "MPR",
         R"({"_ip":1,"bv":50.5,"ms":2,"target":0.0})"},
        {request::Discard("1-k-5"), "thowCardOnDack", R"({"card":"1-k-5"})"},
        {request::Meld({"1-k-5", "2-k-6"}), "meldSet", R"({"meld":["1-k-5","2-k-6"]})"},
        {request::HitCard(2, 0, "1-l-3"), "hitCard", R"({"card":"1-l-3","index1":2,"index2":0})"},
        {request::JokerReplace(1, 3, "j"), "jokerReplace", R"({"card":"j","index1":1,"index2":3})"},
        {request::BuyGift("all", 50, 3, 0, 2), "buyGift",
         R"({"chips":50,"from":0,"gift_index":3,"to":2,"type":"all"})"},
        {request::AnswerFriendRequest(true, "s1", "i1"), "HBR",
         R"({"_id":"i1","accepted":1,"s":"s1"})"},
        {request::AnswerFriendRequest(false, "s1", "i1"), "HBR",
         R"({"_id":"i1","accepted":0,"s":"s1"})"},
        {request::PokeFriend("own", ""), "pokeBuddy", R"({"BuId":"own"})"},
        {request::PokeFriend("own", "other"), "pokeBuddy", R"({"BuId":"other"})"},
        {request::InviteToTable(invitation), "IPR",
         R"({"bootAmount":250.5,"gameType":"classic","inviteUser":["u2"],"senderCoins":1000.0,)"
         R"("senderUser":"Mira","senderpp":"7","tableId":"t9"})"},
        {request::ChatPage("b", std::nullopt), "SBCL", R"({"bid":"b"})"},
        {request::ChatPage("b", "m9"), "SBCL", R"({"bid":"b","nextID":"m9"})"},
        {request::CollectBonus(500), "collectBonus", R"({"bonus":500.0})"},
        {request::BuyAvatar(4, 0), "buyAvatar", R"({"chips":0,"index":4})"},
        {request::PlayAgain(), "playAgain", "{}"},
        {request::AllLeaderboard(), "AllleaderBoard", "{}"},
        {request::DailyBonusRewards(), "dailyBonusEarnRewards", "{}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.built.code, c.code);
        // Objects dump with sorted keys, so the expected strings must list their keys in that
        // order too.
        EXPECT_EQ(c.built.data.dump(), c.data) << c.code;
    }
}

TEST(RequestCatalogue, LoginCarriesKindFieldsAndDeviceFields) {
    // One device id fills both DeviceId and SerialNumber, and one version fills both av and iv.
    // The empty last field keeps notificationData out of the guest login.
    request::LoginDevice device{"android", "dev-1", "1.0", "tok", std::nullopt};
    // The empty account fields must not appear in the output at all, not even as null or empty
    // text.
    const Request guest = request::GameLogin({"guest", "Guest", "EN", {}, {}, {}, {}}, device);
    EXPECT_EQ(guest.code, "GAME_LOGIN");
    EXPECT_EQ(guest.data.dump(),
              R"({"DeviceId":"dev-1","SerialNumber":"dev-1","av":"1.0","det":"android",)"
              R"("firebaseTokenId":"tok","iv":"1.0","ue":"EN","ult":"guest","un":"Guest"})");

    device.notificationData = nlohmann::json{{"type", "PLAY_INVITATION"}};
    const Request google =
        request::GameLogin({"google", "G", "g@x", {}, "gid1", {}, "http://p"}, device);
    EXPECT_EQ(google.data["gid"], "gid1");
    EXPECT_EQ(google.data["pp"], "http://p");
    // The Google login carries gid, but the id that was left empty is still omitted.
    EXPECT_FALSE(google.data.contains("fid"));
    EXPECT_EQ(google.data["notificationData"]["type"], "PLAY_INVITATION");
}

}  // namespace
}  // namespace corvanta
