/*
 * Handles the sign-in message and builds its reply. SignIn reads the form from the message, gets
 * the account, binds the connection to it, claims the day's bonus and then sends GAME_LOGIN
 * followed by the table list, TL. LoginData puts the account, balance and bonus under the client's
 * short field names.
 */
#include "server/accounts/sign_in.hpp"

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/lobby/lobby.hpp"

namespace corvanta::server {

SignInService::SignInService(Accounts& accounts, Ledger& ledger, ConnectionRegistry& registry,
                             Lobby& lobby)
    : accounts_(accounts), ledger_(ledger), registry_(registry), lobby_(lobby) {}

// GAME_LOGIN is open to Anyone because its sender has no account yet. TutorialEnd takes the
// account from the request itself, not from an id in the message data.
void SignInService::Register(Router& router) {
    router.Register("GAME_LOGIN", Router::Access::Anyone, [this](const Request& r) { SignIn(r); });
    router.Register("TutorialEnd", Router::Access::SignedIn,
                    [this](const Request& r) { accounts_.FinishTutorial(r.account); });
}

nlohmann::json SignInService::LoginData(const Account& account, std::int64_t chips,
                                        const std::optional<DailyBonus>& bonus,
                                        const std::string& tableId) const {
    nlohmann::json data = {
        {"un", account.name},
        {"ue", account.email},
        {"chips", chips},
        {"_id", account.id},
        {"fid", account.facebookId},
        {"aid", ""},
        {"gid", account.googleId},
        {"lvc", account.level},
        {"ulp", account.levelPoints},
        {"tlp", Accounts::LevelTarget(account.level)},
        {"pp", account.picture},
        {"thp", account.gamesPlayed},
        {"hpw", account.gamesWon},
        {"collect2xBonusProb", 50},
        {"createTableByWatchAd", false},
        {"joinTableByWatchAd", false},
        {"iOnly", false},
        {"referralCode", account.id.substr(0, 8)},
        {"adV",
         {{"settings", 30},
          {"leaderboard", 30},
          {"buddies", 30},
          {"profile", 30},
          {"moregames", 30},
          {"rules", 30},
          {"WR", 70},
          {"WI", 50},
          {"LTR", 0},
          {"LTI", 0}}},
        {"ad", true},
        {"friendRequestCount", 0},
        {"addFriendsByAd", false},
        {"isTutorial", account.tutorialPending ? 1 : 0},
        {"ult", account.kind},
        {"avatars", nlohmann::json::array()},
        {"friends", nlohmann::json::array()},
        {"tbid", tableId},
    };
    // Without a claim, as on a second sign-in the same day, the reply has no "bonus" key at all.
    if (bonus) {
        data["bonus"] = {{"total_chips", bonus->total},
                         {"bonus_index", bonus->wheelIndex},
                         {"day_bonus", bonus->dayBonus},
                         {"day", bonus->day}};
    }
    // Extensions run last, in the order they were added, so one can replace a default set above,
    // such as the empty "friends" and "avatars" lists.
    for (const auto& extension : extensions_) extension(account.id, data);
    return data;
}

void SignInService::SignIn(const Request& request) {
    SignInForm form;
    // A message without "ult" is a guest sign-in, and one without "DeviceId" falls back to the
    // device id the request carries.
    form.kind = Text(request.data, "ult").value_or("guest");
    form.deviceId = Text(request.data, "DeviceId").value_or(request.deviceId);
    form.facebookId = Text(request.data, "fid").value_or("");
    form.googleId = Text(request.data, "gid").value_or("");
    form.name = Text(request.data, "un").value_or("");
    form.email = Text(request.data, "ue").value_or("");
    form.picture = Text(request.data, "pp").value_or("");
    // A refusal is thrown here, before the connection is bound, so it leaves an earlier sign-in of
    // the account undisturbed.
    const Account account = accounts_.SignInOrCreate(form);
    const ConnectionId previous = registry_.Bind(request.connection, account.id);
    // A nonzero id is the connection that held this account before; it gets its notice before the
    // new connection gets its reply.
    if (previous != 0) {
        nlohmann::json notice = Message("multiLogin");
        notice["message"] = "Your account was signed in on another device.";
        registry_.SendToConnection(previous, notice);
    }
    // The day's bonus is credited here and the reply reports the balance with it, as every later
    // balance message does; collecting it on the wheel adds nothing more.
    const auto bonus = accounts_.ClaimDailyBonus(account.id);
    registry_.SendToConnection(request.connection,
                               Message("GAME_LOGIN", LoginData(account, ledger_.Balance(account.id),
                                                               bonus, lobby_.TableOf(account.id))));
    registry_.SendToConnection(request.connection, Message("TL", lobby_.TableList()));
}

}  // namespace corvanta::server
