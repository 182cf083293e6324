#include "client/net/dispatch/dispatcher.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "client/session/json/field_readers.hpp"
#include "client/session/state/preference_keys.hpp"
#include "engine/core/log.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

std::string PlainDigits(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// A seat number of the boot list: -1 when the text is not a whole number.
std::int32_t SeatNumber(const Json& seat) {
    const std::string text = TrimQuotes(seat.is_string() ? seat.get<std::string>() : seat.dump());
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace

Dispatcher::Dispatcher(SessionState& state, PreferenceStore& prefs, SessionActions& actions,
                       ScreenDirectory& screens)
    : state_(state), prefs_(prefs), actions_(actions), screens_(screens) {}

void Dispatcher::SocketHandler_OnSocketResponse(const Json& message) {
    const std::string status = STRING_ParseAndGetValue(message, "status", "error");
    const std::string code = STRING_ParseAndGetValue(message, "en");
    const std::string text = STRING_ParseAndGetValue(message, "message");
    const Json data = JSON_ParseAndGetValue(message, "data");

    actions_.HideLoadingIndicators();
    if (status == "error") {
        actions_.ShowAlertNow(text);
        if (code == "GAME_LOGIN") actions_.ShowLoginUI();
        if (code == "GT") actions_.OpenScreenUI("Dashboard");
        return;
    }
    if (!DispatchSession(code, data, text)) DispatchTable(code, data);
}

bool Dispatcher::DispatchSession(const std::string& code, const Json& data,
                                 const std::string& text) {
    DashboardPort* dashboard = ScreenDirectory::Find(screens_.dashboard);
    FriendsPort* friends = ScreenDirectory::Find(screens_.friends);
    PrivateChatPort* chat = ScreenDirectory::Find(screens_.privateChat);

    if (code == "GAME_LOGIN") {
        GameLogin(data);
    } else if (code == "multiLogin" || code == "userLogout") {
        actions_.ShowAlertNow(text);
        actions_.ShowLoginUI();
    } else if (code == "TL") {
        state_.config_.tableLists_ = TableDetails::ListFromJson(data);
        if (dashboard) dashboard->setClassicTableLists();
    } else if (code == "MMOF") {
        state_.config_.updateMMConfig(data, actions_.Now());
        if (state_.config_.MMSFLAG) {
            actions_.StartMaintenanceTimer();
        } else {
            actions_.StopMaintenanceTimer();
        }
    } else if (code == "updateUserChips") {
        const double chips = DOUBLE_ParseAndGetValue(data, "chips", 0);
        const bool inTable = INT_ParseAndGetValue(data, "inTable", 0) == 1;
        const double balance = inTable ? chips + state_.myProfile.userCoins : chips;
        SetBalance(balance);
        actions_.ShowSmallAlert(PlainDigits(balance) + " chips updated to account.", 2);
    } else if (code == "UC") {
        if (STRING_ParseAndGetValue(data, "t") == "rewardedBonusVideo" &&
            STRING_ParseAndGetValue(data, "coin_type") == "chips") {
            engine::LogInfo("Daily Watch Ad Reward Added");
            return true;
        }
        SetBalance(DOUBLE_ParseAndGetValue(data, "chips", 0));
    } else if (code == "collectBonus") {
        if (dashboard) dashboard->ChipBurst(100);
        if (HasKey(data, "bonus")) {
            actions_.ShowSmallAlert(
                STRING_ParseAndGetValue(data, "bonus") + " bonus coins added to your account.", 2);
        }
    } else if (code == "dailyBonusEarnRewards") {
        DailyBonusPort* bonus = ScreenDirectory::Find(screens_.dailyBonus);
        if (dashboard && bonus) {
            bonus->earnRewardedCoinsResponse(INT_ParseAndGetValue(data, "bonus", 100));
        }
    } else if (code == "LVLUP") {
        const msg::LevelUp up = msg::ParseLevelUp(data);
        state_.XP_ = up.xp;
        state_.levelUPChip = up.bonus;
        state_.myProfile.lvc = up.lvc;
        state_.myProfile.ulp = up.ulp;
        state_.myProfile.tlp = up.tlp;
        if (TablePort* table = ScreenDirectory::Find(screens_.table); table && state_.XP_ > 0) {
            table->ShowXPAfter(2.0);
        }
    } else if (code == "avatarStore") {
        state_.avatarPrices = msg::PriceList(data, "avatars");
        state_.GiftVoList.clear();
        std::int32_t id = 0;
        for (std::int32_t price : msg::PriceList(data, "gifts")) {
            state_.GiftVoList.push_back({id++, price});
        }
    } else if (code == "RML") {
        state_.chatList_ = msg::StringList(JSON_ParseAndGetValue(data, "MessageList"));
    } else if (code == "MP") {
        if (state_.currentState == UIState::Play) {
            if (TablePort* table = ScreenDirectory::Find(screens_.table)) table->OpenProfile(data);
        } else if (dashboard) {
            dashboard->OpenProfile(data);
        }
    } else if (code == "UMP") {
        if (ProfilePort* profile = ScreenDirectory::Find(screens_.profile)) profile->SaveName();
    } else if (code == "TodayTop3" || code == "WeeklyTop3" || code == "AllleaderBoard") {
        if (dashboard) dashboard->openLeaderboard(code, data);
    } else if (code == "BL" || code == "BUL") {
        if (friends) {
            friends->InitList(data);
        } else if (dashboard) {
            dashboard->OpenBuddiesUI(data);
        }
    } else if (code == "buddyNotification") {
        if (friends) friends->InitList(data);
    } else if (code == "findFriendsByName") {
        if (friends) friends->showSearchFriends(data);
    } else if (code == "HBR") {
        if (INT_ParseAndGetValue(data, "accepted", 0) == 1) {
            const std::string s = STRING_ParseAndGetValue(data, "s");
            state_.myFriends.push_back(s == state_.myProfile.id_ ? STRING_ParseAndGetValue(data, "_id")
                                                                 : s);
        }
    } else if (code == "CBL") {
        if (chat) chat->SetBuddiesListData(data);
    } else if (code == "SBCL") {
        if (chat) chat->SetChatData(data);
    } else if (code == "SMTB") {
        if (chat) chat->AddMessage(data);
    } else {
        return false;
    }
    return true;
}

void Dispatcher::SetBalance(double balance) {
    state_.myProfile.userCoins = balance;
    if (DashboardPort* dashboard = ScreenDirectory::Find(screens_.dashboard)) {
        dashboard->DashboardDataUI();
    }
    if (TablePort* table = ScreenDirectory::Find(screens_.table);
        table && state_.currentState == UIState::Play) {
        table->ShowLocalChips(balance);
    }
}

void Dispatcher::GameLogin(const Json& data) {
    actions_.AfterLoginServices();
    actions_.HideTutorial();
    if (const auto bonus = msg::ParseLoginBonus(data)) {
        state_.isDailyBonus = true;
        state_.total_chips = bonus->total_chips;
        state_.bonus_index = bonus->bonus_index;
        state_.DAY_BONUS = bonus->day_bonus;
        state_.DAY = bonus->day;
    }
    state_.myProfile = PlayerDetail::FromJson(data);
    state_.game_session = GameSessionFromLoginType(STRING_ParseAndGetValue(data, "ult", "guest"));
    StoreSignInKeys();
    if (DashboardPort* dashboard = ScreenDirectory::Find(screens_.dashboard)) {
        dashboard->DashboardDataUI();
    }
    state_.myFriends.clear();
    state_.PurchasedAvatarList.clear();
    if (HasKey(data, "avatars")) state_.PurchasedAvatarList = msg::IntList(data["avatars"]);
    if (HasKey(data, "friends")) state_.myFriends = msg::StringList(data["friends"]);
    if (HasKey(data, "adV")) state_.myProfile.adsPanel = Adv::FromJson(data["adV"]);

    const std::string tableId = STRING_ParseAndGetValue(data, "tbid");
    if (tableId.empty()) {
        actions_.OpenScreenUI("Dashboard");
    } else {
        actions_.ShowLoadingOverlay(10, 1);
        actions_.Send(request::Rejoin(state_.myProfile.id_, tableId));
    }
    actions_.FetchMoreGames();
    actions_.FetchSupportConversation();
}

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
        case GameSession::guest:
        case GameSession::none:
            break;
    }
    prefs_.SetInt(prefkey::kSession, static_cast<std::int32_t>(state_.game_session));
    prefs_.Flush();
}

void Dispatcher::TableSnapshot(const Json& data) {
    msg::TableSnapshot snapshot = msg::ParseTableSnapshot(data);
    state_.gameTable_ = snapshot.table;
    actions_.OpenScreenUI("Play");
    for (const Json& entry : snapshot.pi) {
        if (!HasKey(entry, "ui")) continue;
        const Json& ui = entry["ui"];
        if (STRING_ParseAndGetValue(ui, "_id") == state_.myProfile.id_) {
            state_.myProfile.si = INT_ParseAndGetValue(ui, "si", 0);
        }
    }
    state_.tableStatus = snapshot.tst;
    if (TablePort* table = ScreenDirectory::Find(screens_.table)) table->ApplySnapshot(snapshot);
}

void Dispatcher::LocalLeave() {
    actions_.CloseAlertWithFade();
    actions_.OpenScreenUI("Dashboard");
    TablePort* table = ScreenDirectory::Find(screens_.table);
    const bool resultWasAbsent = table ? table->LocalPlayerLeft() : true;
    if (state_.levelUPChip == 0) {
        const std::int32_t f = actions_.DrawDigit();
        if (f <= 2 && state_.game_session == GameSession::guest) {
            if (DashboardPort* dashboard = ScreenDirectory::Find(screens_.dashboard)) {
                dashboard->ShowSocialSignInPrompt();
            }
        }
    }
    if (resultWasAbsent) {
        if (actions_.DrawDigit() <= 5) {
            actions_.ShowInterstitial(actions_.DrawDigit() < 6);
            return;
        }
    }
    if (!prefs_.Has(prefkey::kRate) && actions_.DrawDigit() <= 3) actions_.ShowRatePrompt();
}

void Dispatcher::DispatchTable(const std::string& code, const Json& data) {
    if (code == "GT") {
        TableSnapshot(data);
        return;
    }
    if (code == "CBV") state_.tableStatus = "CollectingBootValue";
    if (code == "RTS") state_.tableStatus = "RoundTimerStarted";
    if (code == "SDC") {
        state_.tableStatus = "StartDealingCard";
        if (state_.gameTable_) state_.gameTable_->round = INT_ParseAndGetValue(data, "round", 1);
    }
    if (code == "UTS") {
        state_.tableStatus = "RoundStarted";
    }
    if (code == "pickPileCard" || code == "PickFromThrownCard") state_.isMyFirstTurn = 1;
    if (code == "roundResult") state_.tableStatus = "roundResult";
    if (code == "WD") state_.tableStatus = "winnerDeclare";

    TablePort* table = ScreenDirectory::Find(screens_.table);
    if (code == "LT") {
        const msg::Leave leave = msg::ParseLeave(data);
        if (leave.uid == state_.myProfile.id_) {
            LocalLeave();
        } else if (table) {
            table->LeaveUser(data);
        }
        return;
    }
    if (code == "COR") {
        if (!table || !table->SeatChat(msg::ParseTableChat(data))) {
            engine::LogWarn("No player found!");
        }
        return;
    }
    if (!table) return;
    if (code == "JT") {
        if (!table->HasPlayer(STRING_ParseAndGetValue(data, "_id"))) table->AddTablePlayerDetail(data);
    } else if (code == "CBV") {
        // A seat that is not a number names no seat (-1), never seat 0.
        std::vector<std::int32_t> seats;
        for (const Json& seat : JSON_ParseAndGetValue(data, "s")) {
            seats.push_back(SeatNumber(seat));
        }
        table->CollectBootAmount(seats);
    } else if (code == "SDC") {
        table->DealingCard(msg::ParseDeal(data));
    } else if (code == "RTS") {
        table->StartGameRound(INT_ParseAndGetValue(data, "RTS", state_.config_.RST));
    } else if (code == "UTS") {
        const msg::TurnStart turn = msg::ParseTurnStart(data);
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
        table->ShowResult(msg::ParseResult(data), code == "WD");
    } else if (code == "playAgain") {
        table->PlayAgainReply(data);
    } else if (code == "buyGift") {
        table->SendGift(data);
    } else if (code == "ABR" || code == "InviteFromLeaderboard" || code == "IPR") {
        table->RequestArrive(data, code == "IPR");
    } else if (code == "ITF") {
        if (!table->InviteScreenOpen()) table->OpenInviteFriends(data);
    }
}

}  // namespace corvanta
