/*
 * Routes each decoded server message to the shared session state and to whichever screens are
 * currently open. A message is first checked for an error status, then offered to the
 * session-level codes, and only if none matches to the table-level ones. State is generally
 * updated before a screen is told, because several screen calls carry no data and because the
 * screen may be absent. Screens are looked up afresh for each message and may be null.
 */
#include "client/net/dispatch/dispatcher.hpp"

#include <cmath>
#include <cstdio>

#include "client/model/json/field_readers.hpp"
#include "client/model/state/preference_keys.hpp"
#include "engine/core/log.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

// Fixed notation without decimals keeps a large balance from appearing with an exponent in the
// alert.
std::string PlainDigits(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

}  // namespace

Dispatcher::Dispatcher(SessionState& state, PreferenceStore& prefs, SessionPort& session,
                       ScreenDirectory& screens)
    : state_(state), prefs_(prefs), session_(session), screens_(screens) {}

// A message without "status" is treated as an error, so an incomplete reply never changes the
// state. Missing "data" becomes an empty object, which lets the handlers below read their fields
// and get defaults.
void Dispatcher::SocketHandler_OnSocketResponse(const Json& message) {
    const std::string status = STRING_ParseAndGetValue(message, "status", "error");
    const std::string code = STRING_ParseAndGetValue(message, "en");
    const std::string text = STRING_ParseAndGetValue(message, "message");
    const Json data = JSON_ParseAndGetValue(message, "data");

    // Done before the status is examined, so that a refused request also ends its loading
    // indicator.
    session_.HideLoadingIndicators();
    if (status == "error") {
        session_.ShowAlertNow(text);
        // Login and table requests need more than the alert: the session is told, so that it can
        // react to the refusal.
        if (code == "GAME_LOGIN") session_.LoginRefused();
        if (code == "GT") session_.TableRefused();
        return;
    }
    if (!DispatchSession(code, data, text)) DispatchTable(code, data);
}

// Returns true when the code belongs to this group, even if the screen concerned is not open and
// nothing was shown. False means only that the code is unknown here, and sends the message on to
// DispatchTable().
bool Dispatcher::DispatchSession(const std::string& code, const Json& data,
                                 const std::string& text) {
    DashboardPort* dashboard = ScreenDirectory::Find(screens_.dashboard);
    FriendsPort* friends = ScreenDirectory::Find(screens_.friends);
    PrivateChatPort* chat = ScreenDirectory::Find(screens_.privateChat);

    if (code == "GAME_LOGIN") {
        GameLogin(data);
    } else if (code == "multiLogin" || code == "userLogout") {
        session_.ShowAlertNow(text);
        session_.SignedOut();
    } else if (code == "TL") {
        state_.config_.tableLists_ = TableDetails::ListFromJson(data);
        if (dashboard) dashboard->setClassicTableLists();
    } else if (code == "MMOF") {
        // The flag is read after the update, so a message that omits MMSFLAG acts on the value
        // kept from before.
        state_.config_.updateMMConfig(data, session_.Now());
        if (state_.config_.MMSFLAG) {
            session_.MaintenanceScheduled();
        } else {
            session_.MaintenanceCancelled();
        }
    } else if (code == "updateUserChips") {
        const double chips = DOUBLE_ParseAndGetValue(data, "chips", 0);
        const bool inTable = INT_ParseAndGetValue(data, "inTable", 0) == 1;
        // With inTable equal to 1 the amount is added to the balance held: 200 chips on top of
        // 1000 give 1200. Otherwise the amount is the new balance and replaces the old one.
        const double balance = inTable ? chips + state_.myProfile.userCoins : chips;
        SetBalance(balance);
        session_.ShowSmallAlert(PlainDigits(balance) + " chips updated to account.", 2);
    } else if (code == "UC") {
        // This reward is only logged. Returning early leaves the balance as it is, and true still
        // marks the message as handled.
        if (STRING_ParseAndGetValue(data, "t") == "rewardedBonusVideo" &&
            STRING_ParseAndGetValue(data, "coin_type") == "chips") {
            engine::LogInfo("Daily Watch Ad Reward Added");
            return true;
        }
        SetBalance(DOUBLE_ParseAndGetValue(data, "chips", 0));
    } else if (code == "collectBonus") {
        if (dashboard) dashboard->ChipBurst(100);
        if (HasKey(data, "bonus")) {
            session_.ShowSmallAlert(
                STRING_ParseAndGetValue(data, "bonus") + " bonus coins added to your account.", 2);
        }
    } else if (code == "dailyBonusEarnRewards") {
        // The server has credited the extra coins (its balance message follows); they join the
        // total the wheel shows, whether or not the screen is still there.
        const std::int32_t coins = INT_ParseAndGetValue(data, "bonus", 100);
        if (state_.isDailyBonus) state_.total_chips += coins;
        DailyBonusPort* bonus = ScreenDirectory::Find(screens_.dailyBonus);
        // The total has already grown above, so a closed bonus screen misses only the display and
        // not the coins.
        if (dashboard && bonus) bonus->earnRewardedCoinsResponse(coins);
    } else if (code == "LVLUP") {
        const msg::LevelUp up = msg::ParseLevelUp(data);
        // The values must be stored before ShowXP(), which receives no arguments.
        state_.XP_ = up.xp;
        state_.levelUPChip = up.bonus;
        state_.myProfile.lvc = up.lvc;
        state_.myProfile.ulp = up.ulp;
        state_.myProfile.tlp = up.tlp;
        if (TableGamePort* table = ScreenDirectory::Find(screens_.table); table && state_.XP_ > 0) {
            table->ShowXP();
        }
    } else if (code == "avatarStore") {
        state_.avatarPrices = msg::PriceList(data, "avatars");
        // The list is rebuilt from scratch, so a repeated message does not double the gifts. A
        // gift's id is its position in the price list: prices 10 and 25 become ids 0 and 1.
        state_.GiftVoList.clear();
        std::int32_t id = 0;
        for (std::int32_t price : msg::PriceList(data, "gifts")) {
            state_.GiftVoList.push_back({id++, price});
        }
    } else if (code == "RML") {
        state_.chatList_ = msg::StringList(JSON_ParseAndGetValue(data, "MessageList"));
    } else if (code == "MP") {
        const msg::Profile profile = msg::ParseProfile(data);
        // During play the profile goes only to the seat screen; if that is missing, the dashboard
        // is not used in its place.
        if (state_.currentState == UIState::Play) {
            if (SeatSocialPort* seats = ScreenDirectory::Find(screens_.seatSocial)) {
                seats->OpenProfile(profile);
            }
        } else if (dashboard) {
            dashboard->OpenProfile(profile);
        }
    } else if (code == "UMP") {
        if (ProfilePort* profile = ScreenDirectory::Find(screens_.profile)) profile->SaveName();
    } else if (code == "TodayTop3" || code == "WeeklyTop3" || code == "AllleaderBoard") {
        if (dashboard) dashboard->openLeaderboard(code, msg::ParseLeaderboard(data));
    } else if (code == "BL" || code == "BUL") {
        // An open friends screen is refreshed in place; otherwise the dashboard opens the list.
        // The notification code further down only refreshes and never opens anything.
        if (friends) {
            friends->InitList(msg::ParseBuddies(data));
        } else if (dashboard) {
            dashboard->OpenBuddiesUI(msg::ParseBuddies(data));
        }
    } else if (code == "buddyNotification") {
        if (friends) friends->InitList(msg::ParseBuddies(data));
    } else if (code == "findFriendsByName") {
        if (friends) friends->showSearchFriends(msg::ParseBuddies(data));
    } else if (code == "HBR") {
        // The message names two people, "s" and "_id", and the local player may be either. If "s"
        // is the local id the new friend is "_id"; otherwise it is "s". Requests not accepted
        // leave the list unchanged.
        if (INT_ParseAndGetValue(data, "accepted", 0) == 1) {
            const std::string s = STRING_ParseAndGetValue(data, "s");
            state_.myFriends.push_back(
                s == state_.myProfile.id_ ? STRING_ParseAndGetValue(data, "_id") : s);
        }
    } else if (code == "CBL") {
        if (chat) chat->SetBuddiesListData(msg::ParseChatPartners(data));
    } else if (code == "SBCL") {
        if (chat) chat->SetChatData(msg::ParseChatMessages(data));
    } else if (code == "SMTB") {
        if (chat) chat->AddMessage(msg::ParseChatMessage(data));
    } else {
        return false;
    }
    return true;
}

// The common path for a new balance. It is stored first because DashboardDataUI() takes no value,
// and the table gets the amount only while the player is in play.
void Dispatcher::SetBalance(double balance) {
    state_.myProfile.userCoins = balance;
    if (DashboardPort* dashboard = ScreenDirectory::Find(screens_.dashboard)) {
        dashboard->DashboardDataUI();
    }
    if (TableGamePort* table = ScreenDirectory::Find(screens_.table);
        table && state_.currentState == UIState::Play) {
        table->ShowLocalChips(balance);
    }
}

// Replaces the previous player's state with the login reply. The order matters: the profile and
// session type must be set before StoreSignInKeys() reads them, and the session hears that login
// has finished only after the lists are filled.
void Dispatcher::GameLogin(const Json& data) {
    session_.LoginStarting();
    // A bonus left uncollected in an earlier session is not offered again.
    state_.isDailyBonus = false;
    state_.total_chips = 0;
    // Without a bonus in the reply the index and day fields keep their old values, so isDailyBonus
    // has to be checked before they are used.
    if (const auto bonus = msg::ParseLoginBonus(data)) {
        state_.isDailyBonus = true;
        state_.total_chips = bonus->total_chips;
        state_.bonus_index = bonus->bonus_index;
        state_.DAY_BONUS = bonus->day_bonus;
        state_.DAY = bonus->day;
    }
    state_.myProfile = PlayerDetail::FromJson(data);
    // A reply without "ult" counts as a guest login.
    state_.game_session = GameSessionFromLoginType(STRING_ParseAndGetValue(data, "ult", "guest"));
    StoreSignInKeys();
    if (DashboardPort* dashboard = ScreenDirectory::Find(screens_.dashboard)) {
        dashboard->DashboardDataUI();
    }
    // Cleared first, because the reply may omit either list and the entries of an earlier login
    // must not remain.
    state_.myFriends.clear();
    state_.PurchasedAvatarList.clear();
    if (HasKey(data, "avatars")) state_.PurchasedAvatarList = msg::IntList(data["avatars"]);
    if (HasKey(data, "friends")) state_.myFriends = msg::StringList(data["friends"]);
    if (HasKey(data, "adV")) state_.myProfile.adsPanel = Adv::FromJson(data["adV"]);

    session_.LoginFinished(STRING_ParseAndGetValue(data, "tbid"));
}

// Saves the identity of the sign-in method in use; keys stored for the other methods are not
// touched.
void Dispatcher::StoreSignInKeys() {
    const PlayerDetail& p = state_.myProfile;
    switch (state_.game_session) {
        case GameSession::apple:
            prefs_.SetString(prefkey::kAppleId, p.apple_id);
            prefs_.SetString(prefkey::kAppleName, p.userName);
            prefs_.SetString(prefkey::kAppleEmail, p.useremail);
            break;
        case GameSession::google:
            prefs_.SetString(prefkey::kGoogleId, p.google_id);
            prefs_.SetString(prefkey::kGoogleName, p.userName);
            prefs_.SetString(prefkey::kGoogleEmail, p.useremail);
            prefs_.SetString(prefkey::kGooglePicture, p.profileUrl);
            break;
        case GameSession::facebook:
            prefs_.SetString(prefkey::kFacebookId, p.facebook_id);
            prefs_.SetString(prefkey::kFacebookName, p.userName);
            prefs_.SetString(prefkey::kFacebookEmail, p.useremail);
            prefs_.SetString(prefkey::kFacebookPicture, p.profileUrl);
            break;
        // These sessions have no provider identity to save, but the session type below is still
        // written.
        case GameSession::guest:
        case GameSession::none:
            break;
    }
    // The enum is stored as its number, so renumbering GameSession would change the meaning of
    // values already saved on devices.
    prefs_.SetInt(prefkey::kSession, static_cast<std::int32_t>(state_.game_session));
    prefs_.Flush();
}

void Dispatcher::TableSnapshot(const Json& data) {
    msg::TableSnapshot snapshot = msg::ParseTableSnapshot(data);
    state_.gameTable_ = snapshot.table;
    // The table screen is looked up only after this call, further down, so a screen that becomes
    // available during it still receives the snapshot.
    session_.TableSnapshotArrived();
    // The local seat index is found by matching the player id. If no entry matches, si keeps its
    // former value.
    for (const msg::SeatEntry& entry : snapshot.pi) {
        if (entry.hasUi && entry.player.id == state_.myProfile.id_) {
            state_.myProfile.si = entry.player.si;
        }
    }
    state_.tableStatus = snapshot.tst;
    if (TableGamePort* table = ScreenDirectory::Find(screens_.table))
        table->ApplySnapshot(snapshot);
}

// Works in three stages: shared state first, then codes that concern the session or the seats, and
// last those that need the table screen. The status is therefore kept current even while no table
// screen is open. Codes that match nothing are dropped silently.
void Dispatcher::DispatchTable(const std::string& code, const Json& data) {
    if (code == "GT") {
        TableSnapshot(data);
        return;
    }
    if (code == "CBV") state_.tableStatus = "CollectingBootValue";
    if (code == "RTS") state_.tableStatus = "RoundTimerStarted";
    if (code == "SDC") {
        state_.tableStatus = "StartDealingCard";
        // Before the first snapshot there is no table record to carry the round number.
        if (state_.gameTable_) state_.gameTable_->round = INT_ParseAndGetValue(data, "round", 1);
    }
    if (code == "UTS") {
        state_.tableStatus = "RoundStarted";
    }
    if (code == "pickPileCard" || code == "PickFromThrownCard") state_.isMyFirstTurn = 1;
    if (code == "roundResult") state_.tableStatus = "roundResult";
    if (code == "WD") state_.tableStatus = "winnerDeclare";

    TableGamePort* table = ScreenDirectory::Find(screens_.table);
    SeatSocialPort* seats = ScreenDirectory::Find(screens_.seatSocial);
    if (code == "LT") {
        const msg::Leave leave = msg::ParseLeave(data);
        // The local player's own departure is a session matter and is handled without a table
        // screen; for others the table only removes them from view.
        if (leave.uid == state_.myProfile.id_) {
            session_.LocalPlayerLeft();
        } else if (table) {
            table->LeaveUser(leave);
        }
        return;
    }
    if (code == "COR") {
        // The warning covers both a missing seat screen and a chat whose sender SeatChat() could
        // not place.
        if (!seats || !seats->SeatChat(msg::ParseTableChat(data))) {
            engine::LogWarn("No player found!");
        }
        return;
    }
    if (seats) {
        if (code == "buyGift") {
            seats->SendGift(msg::ParseGift(data));
        } else if (code == "ABR" || code == "InviteFromLeaderboard" || code == "IPR") {
            seats->RequestArrive(msg::ParseIncomingRequest(data), code == "IPR");
        } else if (code == "ITF") {
            // An invite screen that is already open is left alone, so a second reply does not open
            // it again.
            if (!seats->InviteScreenOpen()) seats->OpenInviteFriends(msg::ParseInviteFriends(data));
        }
    }
    // From here on each code needs the table screen. The state changes above have already been
    // made, so returning loses only the display.
    if (!table) return;
    if (code == "JT") {
        const msg::SeatEntry entry = msg::ParseSeatEntry(data);
        // A join for an entry id already seated is ignored, so a repeated message does not add the
        // player twice.
        if (!table->HasPlayer(entry.entryId)) table->AddTablePlayerDetail(entry);
    } else if (code == "CBV") {
        table->CollectBootAmount(msg::IntList(JSON_ParseAndGetValue(data, "s"), -1));
    } else if (code == "SDC") {
        table->DealingCard(msg::ParseDeal(data));
    } else if (code == "RTS") {
        // The configured RST serves as the countdown when the message does not bring its own.
        table->StartGameRound(INT_ParseAndGetValue(data, "RTS", state_.config_.RST));
    } else if (code == "UTS") {
        const msg::TurnStart turn = msg::ParseTurnStart(data);
        // Only a turn of the local seat updates the flag; turns of other players leave it as it
        // was.
        if (table->IsLocalSeat(turn.nt)) state_.isMyFirstTurn = turn.firstturn;
        table->TurnStarted(turn, state_.config_.STT);
    } else if (code == "pickPileCard" || code == "PickFromThrownCard") {
        table->CardTaken(msg::ParseCardTaken(data, code == "pickPileCard"));
    } else if (code == "thowCardOnDack") {
        table->CardDiscarded(msg::ParseDiscarded(data));
    } else if (code == "TUT") {
        table->TurnTimedOut(msg::ParseTurnTimeout(data));
    } else if (code == "meldSet") {
        table->MeldLaid(msg::ParseMeldLaid(data));
    } else if (code == "hitCard") {
        table->HitCard(msg::ParseMeldEdit(data));
    } else if (code == "jokerReplace") {
        table->JokerReplaced(msg::ParseMeldEdit(data));
    } else if (code == "roundResult" || code == "WD") {
        // Round end and final winner share one result path; the second argument tells them apart.
        table->ShowResult(msg::ParseResult(data), code == "WD");
    } else if (code == "playAgain") {
        table->PlayAgainReply(msg::ParsePlayAgain(data));
    }
}

}  // namespace corvanta
