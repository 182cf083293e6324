#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/history/hand_log.hpp"
#include "server/rules/round.hpp"
#include "server/table/table_types.hpp"

namespace corvanta::server {

// One table's state machine: waiting → fees ("CBV") → countdown ("RTS") → deal ("SDC") → turns
// ("UTS", moves, "TUT") → "roundResult" or "WD" → next round or game. Runs on the logic thread;
// its timers live in the shared timer queue. Every refusal is a RequestRefused with the text.
class Table {
  public:
    enum class Phase {
        Waiting,
        Collecting,
        RoundTimer,
        Dealing,
        Playing,
        RoundResult,
        GameResult,
        Closed
    };

    Table(TableSpec spec, TableServices services);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableSpec& Spec() const { return spec_; }
    Phase CurrentPhase() const { return phase_; }
    int FreeSeats() const;
    int SeatedHumans() const;
    bool Seats(const std::string& account) const;
    // Seats the player (throws RequestRefused when full or short of chips) and sends the snapshot.
    void Sit(const PlayerInfo& player);
    // Leaving during a game hands the seat to a computer player; otherwise the seat is freed.
    void Leave(const std::string& account);
    void SendSnapshot(const std::string& account);
    void PlayAgain(const std::string& account);

    // Turn moves by request code: "pickPileCard", "PickFromThrownCard", "meldSet", "hitCard",
    // "jokerReplace", "thowCardOnDack".
    void Move(const std::string& account, const std::string& code, const nlohmann::json& data);

    // Ends the table: a running game's pot goes back to those who paid it.
    void Close(const std::string& reason);

    // For tests and the replay check.
    const Round* CurrentRound() const { return round_.get(); }
    const HandLog* CurrentLog() const { return log_.get(); }
    int SeatOf(const std::string& account) const;
    // Who sits here now: account and seat number.
    std::vector<std::pair<std::string, int>> Seated() const;

  private:
    struct Seat {
        int si = 0;
        PlayerInfo player;
        bool computer = false;  // a robot, or a computer player standing in for a human
        bool departed = false;  // the human left during the game
        bool inGame = false;    // paid this game's fee
        int timeouts = 0;
        int points = 0;
        std::vector<int> roundPoints;
        bool hadTurn = false;
    };

    // Outgoing messages (table_messages.cpp).
    void Broadcast(const nlohmann::json& message);
    void SendTo(const Seat& seat, const nlohmann::json& message);
    nlohmann::json SeatEntry(const Seat& seat, const std::string& viewer) const;
    nlohmann::json Snapshot(const std::string& viewer) const;
    std::string Status() const;
    nlohmann::json DealFor(int viewerSi, const std::vector<int>& order) const;
    // The round's shoe and salt for a result message, so a player can check the commitment
    // the deal carried; nothing when no round was dealt.
    nlohmann::json ShoeReveal() const;
    void AnnounceDraw(int si, const std::string& code, const Card& card);
    nlohmann::json ResultEntry(const Seat& seat, const SeatScore* score, std::int64_t winChips,
                               bool winner) const;

    // The computer's turn (computer_turn.cpp).
    void PlayComputerTurn();
    std::int64_t HalfThink() const;

    // The state machine (table.cpp).
    Seat* Find(const std::string& account);
    Seat& TurnSeat();

    void Consider();
    void ScheduleRobots();
    void FillWithRobots();
    void StartGame();
    void StartCountdown();
    void Deal();
    void StartTurn();
    void OnTurnTimeout();
    void AfterDiscard(int si, const Card& card, const Discarded& result);
    void ShuffleCards(std::vector<Card>& cards) const;
    // After a discard or time-out: an empty deck already rebuilt as often as the rules allow
    // ends the round with no winner.
    bool DeckRanOut();
    nlohmann::json ReshuffleFields();
    void EndRound();
    void EndGame(const std::vector<SeatScore>& scores);
    void ResetForNextGame();
    void ReleaseSeat(int si, bool announce);
    void RefundPot(const std::string& reason);
    std::string PotId() const { return "table:" + spec_.id; }
    void LogMove(const std::string& type, nlohmann::json fields);

    TableSpec spec_;
    TableServices services_;
    Phase phase_ = Phase::Waiting;
    std::map<int, Seat> seats_;
    std::unique_ptr<Round> round_;
    std::unique_ptr<HandLog> log_;
    std::string salt_;
    std::string commitment_;  // published with the deal, before any card is seen
    std::vector<Card> shoe_;
    int roundNumber_ = 0;
    int gameNumber_ = 0;
    int nextFirstSeat_ = 0;
    std::int64_t pot_ = 0;
    Ledger::Shares contributions_;
    TimerSlot phaseTimer_;
    TimerSlot turnTimer_;
    TimerSlot computerTimer_;
    TimerSlot robotFillTimer_;
};

}  // namespace corvanta::server
