// What a table tells its players: seat entries, snapshots, deals, draws and results.
#include <algorithm>

#include "server/core/message.hpp"
#include "server/robots/robot_roster.hpp"
#include "server/table/table.hpp"

namespace corvanta::server {

namespace {

// Other players' cards travel as this placeholder: the count is public, the faces are not.
constexpr const char* kHiddenCard = "0-j-0";

// A count of 3 gives ["0-j-0","0-j-0","0-j-0"], and 0 gives an empty array, not null, so clients
// can take the length either way.
nlohmann::json Hidden(std::size_t count) {
    return nlohmann::json(std::vector<std::string>(count, kHiddenCard));
}

}  // namespace

void Table::SendTo(const Seat& seat, const nlohmann::json& message) {
    // The one gate for outgoing messages: Broadcast, SendSnapshot and AnnounceDraw all pass
    // through it. A departed seat still holds the account of the human who left, so without the
    // second test that account would keep receiving this table's messages.
    if (!seat.player.robot && !seat.departed) services_.send(seat.player.account, message);
}

void Table::Broadcast(const nlohmann::json& message) {
    for (const auto& entry : seats_) SendTo(entry.second, message);
}

std::string Table::Status() const {
    switch (phase_) {
        case Phase::Collecting:
            return "CollectingBootValue";
        case Phase::RoundTimer:
            return "RoundTimerStarted";
        case Phase::Dealing:
            return "StartDealingCard";
        case Phase::Playing:
            return "RoundStarted";
        case Phase::RoundResult:
            return "roundResult";
        case Phase::GameResult:
            return "winnerDeclare";
        case Phase::Waiting:
        case Phase::Closed:
            return "";
    }
    // Reached only if phase_ holds a value outside the enum. Leaving out a default case lets the
    // compiler warn when a new phase has no string.
    return "";
}

nlohmann::json Table::SeatEntry(const Seat& seat, const std::string& viewer) const {
    // False as soon as the round finishes, even while round_ still exists, so from then on the
    // entry carries an empty card list. ResultEntry is what shows the final hands.
    const bool inRound = round_ && seat.inGame && !round_->Finished();
    const bool own = seat.player.account == viewer;
    // True only when inRound is, so the code below may use round_ wherever onTurn holds without
    // testing the pointer again.
    const bool onTurn = inRound && phase_ == Phase::Playing && round_->TurnSeat() == seat.si;
    std::string status;
    if (inRound) {
        status = "p";
        // Before the draw the seat on turn reads "p" like the others. Afterwards the later checks
        // are fallbacks: a player who both laid a meld and hit a card reports "HIT", one who only
        // laid reports "SPRD", and one who only drew reports "PPC".
        if (onTurn && round_->Drawn())
            status = round_->HitThisTurn() ? "HIT" : round_->LaidThisTurn() ? "SPRD" : "PPC";
    } else if (seat.inGame) {
        status = "p";
    }
    nlohmann::json cards = nlohmann::json::array();
    if (inRound) {
        const auto& hand = round_->Hand(seat.si);
        cards = own ? nlohmann::json(Codes(hand)) : Hidden(hand.size());
    }
    // Everyone learns through "rdStatus" that the open card was taken, but "drawCard" names it
    // only to the player who took it. This flag also guards the dereference of PickedOpen() there.
    const bool tookOpen = onTurn && round_->PickedOpen().has_value();
    // A departed seat shows the computer's name and picture, while the ids and the chip balance
    // below still come from seat.player.
    const std::string name = seat.departed ? std::string(kComputerName) : seat.player.name;
    const std::string picture = seat.departed ? std::string(kComputerPicture) : seat.player.picture;
    return {{"_id", seat.player.account},
            {"si", seat.si},
            {"s", status},
            {"inRound", (round_ && !seat.inGame) ? "out" : ""},
            {"ps", seat.points},
            {"cards", cards},
            {"TimeOutCount", seat.timeouts},
            {"firstturn", seat.hadTurn ? 0 : 1},
            {"RoundPoints", seat.roundPoints},
            {"rdStatus", tookOpen ? "PTC" : ""},
            {"drawCard", (tookOpen && own) ? round_->PickedOpen()->Code() : ""},
            {"ui",
             {{"_id", seat.player.account},
              {"un", name},
              {"si", seat.si},
              {"pp", picture},
              {"chips", services_.ledger.Balance(seat.player.account)},
              {"RoundPoints", seat.roundPoints}}}};
}

nlohmann::json Table::Snapshot(const std::string& viewer) const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& entry : seats_) players.push_back(SeatEntry(entry.second, viewer));
    nlohmann::json melds = nlohmann::json::array();
    nlohmann::json openPile = nlohmann::json::array();
    nlohmann::json deck = nlohmann::json::array();
    // Outside a running round the melds, open pile and deck go out as empty arrays. The flag also
    // protects the TurnSeat() call in "tos", which is -1 when nobody is on turn.
    const bool live =
        round_ && !round_->Finished() && (phase_ == Phase::Playing || phase_ == Phase::Dealing);
    if (live) {
        for (const auto& meld : round_->Melds()) melds.push_back(Codes(meld));
        openPile = Codes(round_->OpenPile());
        deck = Hidden(round_->Deck().size());
    }
    const std::int64_t now = services_.timers.clock().NowMs();
    int timer = 0;
    if (phase_ == Phase::RoundTimer && phaseTimer_.Pending()) {
        // Rounds up, so the countdown does not show 0 while time is left: 4200 ms gives 5199 /
        // 1000 = 5, and exactly 4000 ms gives 4.
        timer = static_cast<int>((phaseTimer_.DueMs() - now + 999) / 1000);
    } else if (phase_ == Phase::Playing && turnTimer_.Pending()) {
        // The server waits longer than the client's ring, so the part of the grace beyond the
        // ring's extra 1.5 s is taken off. With the default 2500 ms grace that is 1000 ms: a timer
        // due in 20000 ms leaves 19000, sent as 19.
        const std::int64_t clientLeft =
            turnTimer_.DueMs() - now - (services_.timings.turnGraceMs - 1500);
        // Rounds down and keeps the result within the ring: 32500 ms to go would give 31 and is
        // sent as 30, and a timer in its last second gives 0, not a negative number.
        timer = static_cast<int>(
            std::clamp<std::int64_t>(clientLeft / 1000, 0, services_.timings.turnSeconds));
    }
    return {{"_id", spec_.id},
            {"round", std::max(1, roundNumber_)},
            {"ms", spec_.seats},
            {"target", spec_.target},
            {"txt", spec_.label},
            {"joinCode", spec_.joinCode},
            {"bv", spec_.bootValue},
            {"potValue", pot_},
            {"_ip", spec_.isPrivate ? 1 : 0},
            {"pi", players},
            {"meld", melds},
            {"throwCardPile", openPile},
            {"pickCardPile", deck},
            {"Timer", timer},
            {"tos", live && phase_ == Phase::Playing ? round_->TurnSeat() : -1},
            {"tst", Status()},
            {"ap", static_cast<int>(seats_.size())}};
}

void Table::SendSnapshot(const std::string& account) {
    // An account with no seat here gets nothing and no error.
    if (const Seat* seat = Find(account)) SendTo(*seat, Message("GT", Snapshot(account)));
}

// Needs a dealt round_. The message differs per viewer, since only the viewer's own hand is
// written in clear, so it must be built once for each recipient and not broadcast.
nlohmann::json Table::DealFor(int viewerSi, const std::vector<int>& order) const {
    nlohmann::json dealt = nlohmann::json::array();
    for (const int si : order) {
        const auto& hand = round_->Hand(si);
        dealt.push_back(
            {{"si", si},
             {"cards", si == viewerSi ? nlohmann::json(Codes(hand)) : Hidden(hand.size())}});
    }
    return Message("SDC", {{"round", roundNumber_},
                           {"throwCardPile", round_->FirstOpenCard().Code()},
                           {"s", dealt},
                           {"shoeCommitment", commitment_}});
}

nlohmann::json Table::ShoeReveal() const {
    // Holds the faces of the whole shoe, so sending it while the round is still being played would
    // give away the hidden hands and the deck.
    return {{"salt", salt_}, {"shoe", Codes(shoe_)}};
}

void Table::AnnounceDraw(int si, const std::string& code, const Card& card) {
    // The open pile's top card is public; a deck card is seen only by its taker.
    for (const auto& entry : seats_) {
        const bool seen = entry.first == si || code == "PickFromThrownCard";
        // Built separately for each seat because the card field varies; a single Broadcast would
        // either show a deck card to all or hide it from its taker.
        SendTo(entry.second,
               Message(code, {{"si", si}, {"card", seen ? card.Code() : kHiddenCard}}));
    }
}

nlohmann::json Table::ResultEntry(const Seat& seat, const SeatScore* score, std::int64_t winChips,
                                  bool winner) const {
    // The balance is read while the entry is built, so a payout shows in "chips" only if it
    // reached the ledger first. Hands are in clear for every recipient, and a null score yields
    // zero points and deadwood.
    nlohmann::json entry = {
        {"si", seat.si},
        {"ui", {{"si", seat.si}, {"chips", services_.ledger.Balance(seat.player.account)}}},
        {"s", "p"},
        {"inRound", ""},
        {"ps", seat.points},
        {"RoundPoints", seat.roundPoints},
        {"cards", round_ ? nlohmann::json(Codes(round_->Hand(seat.si))) : nlohmann::json::array()},
        {"points", score != nullptr ? score->gained : 0},
        {"dw", score != nullptr ? score->deadwood : 0},
        {"rummyOut", round_ && round_->Rummy() && round_->Winner() == seat.si},
        {"winChips", winChips}};
    // The key is absent for the others rather than false.
    if (winner) entry["w"] = true;
    return entry;
}

}  // namespace corvanta::server
