// Random JSON messages through the dispatcher, with every screen port present: no crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/net/dispatch/dispatcher.hpp"

namespace {

using Json = nlohmann::json;
using namespace corvanta;

// Every callback does nothing, so a run exercises the dispatcher and its parsers alone. Now gives
// a fixed date, so the same input meets the same clock each time.
struct QuietSession : SessionPort {
    void HideLoadingIndicators() override {}
    void ShowAlertNow(const std::string&) override {}
    void ShowSmallAlert(const std::string&, double) override {}
    void LoginRefused() override {}
    void TableRefused() override {}
    void SignedOut() override {}
    void LoginStarting() override {}
    void LoginFinished(const std::string&) override {}
    void TableSnapshotArrived() override {}
    void LocalPlayerLeft() override {}
    void MaintenanceScheduled() override {}
    void MaintenanceCancelled() override {}
    DateTime Now() override { return EarliestDate(); }
};

// One object serves as both the table port and the seat port. Its answers depend on nothing but
// the seat number: no player is known, seat 0 is the local one, the local player has left and no
// invite screen is open.
struct QuietTable : TableGamePort, SeatSocialPort {
    void ApplySnapshot(const msg::TableSnapshot&) override {}
    bool HasPlayer(const std::string&) const override { return false; }
    bool IsLocalSeat(std::int32_t si) const override { return si == 0; }
    void AddTablePlayerDetail(const msg::SeatEntry&) override {}
    void CollectBootAmount(const std::vector<std::int32_t>&) override {}
    void DealingCard(const msg::Deal&) override {}
    void StartGameRound(std::int32_t) override {}
    void TurnStarted(const msg::TurnStart&, std::int32_t) override {}
    void CardTaken(const msg::CardTaken&) override {}
    void CardDiscarded(const msg::Discarded&) override {}
    void TurnTimedOut(const msg::TurnTimeout&) override {}
    void MeldLaid(const msg::MeldLaid&) override {}
    void HitCard(const msg::MeldEdit&) override {}
    void JokerReplaced(const msg::MeldEdit&) override {}
    void ShowResult(const msg::Result&, bool) override {}
    void PlayAgainReply(const msg::PlayAgain&) override {}
    bool LocalPlayerLeft() override { return true; }
    void LeaveUser(const msg::Leave&) override {}
    void ShowLocalChips(double) override {}
    void ShowXP() override {}
    bool SeatChat(const msg::TableChat&) override { return true; }
    void SendGift(const msg::Gift&) override {}
    void RequestArrive(const msg::IncomingRequest&, bool) override {}
    bool InviteScreenOpen() const override { return false; }
    void OpenInviteFriends(const std::vector<msg::InviteFriend>&) override {}
    void OpenProfile(const msg::Profile&) override {}
};

// The first input byte modulo the table size picks an entry. With these 44 entries byte 0 gives
// GAME_LOGIN and byte 45 gives multiLogin. Adding, removing or moving entries changes which code a
// saved input reaches.
const char* const kCodes[] = {"GAME_LOGIN",
                              "multiLogin",
                              "userLogout",
                              "TL",
                              "MMOF",
                              "updateUserChips",
                              "UC",
                              "collectBonus",
                              "dailyBonusEarnRewards",
                              "LVLUP",
                              "avatarStore",
                              "RML",
                              "MP",
                              "UMP",
                              "TodayTop3",
                              "BL",
                              "buddyNotification",
                              "findFriendsByName",
                              "HBR",
                              "ABR",
                              "IPR",
                              "ITF",
                              "CBL",
                              "SBCL",
                              "SMTB",
                              "GT",
                              "JT",
                              "CBV",
                              "SDC",
                              "RTS",
                              "UTS",
                              "pickPileCard",
                              "PickFromThrownCard",
                              "thowCardOnDack",
                              "TUT",
                              "meldSet",
                              "hitCard",
                              "jokerReplace",
                              "roundResult",
                              "WD",
                              "playAgain",
                              "LT",
                              "COR",
                              "buyGift"};

}  // namespace

// Sends one message, and a second when the first carries "data". The state, preferences and
// dispatcher are built afresh in each run, so they carry nothing from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // With no first byte there is no code to pick, and size - 1 would wrap round to a huge length.
    if (size == 0) return 0;
    SessionState state;
    MemoryPreferences prefs;
    QuietSession session;
    QuietTable table;
    ScreenDirectory screens;
    // The getters refer to table, which is declared before the dispatcher and so is destroyed
    // after it.
    screens.table = [&table]() -> TableGamePort* { return &table; };
    screens.seatSocial = [&table]() -> SeatSocialPort* { return &table; };
    Dispatcher dispatcher(state, prefs, session, screens);

    // The first byte picks a known code so the parsers are reached, the rest is the message.
    const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    // With exceptions turned off, malformed text gives a discarded value instead of a throw that
    // would end the run.
    Json message = Json::parse(text, nullptr, false);
    // Text that does not parse is still used, as a message with a code and a status but no data.
    if (message.is_discarded()) message = Json::object();
    // A message with its own "en" keeps it, so unknown codes get through too. Arrays, numbers and
    // other non-objects go in unchanged.
    if (message.is_object() && !message.contains("en")) {
        message["en"] = kCodes[bytes[0] % std::size(kCodes)];
        // ServerEnvelope::Read takes a missing status for "error", so one is filled in to get past
        // that case.
        if (!message.contains("status")) message["status"] = "success";
    }
    dispatcher.SocketHandler_OnSocketResponse(message);
    // The same data goes in again under the code from the first byte, to a dispatcher that still
    // holds whatever the first message left. Input that brought its own "en" reaches a listed code
    // this way.
    if (message.is_object() && message.contains("data")) {
        dispatcher.SocketHandler_OnSocketResponse(Json{{"en", kCodes[bytes[0] % std::size(kCodes)]},
                                                       {"status", "ok"},
                                                       {"data", message["data"]}});
    }
    return 0;
}
