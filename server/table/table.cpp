/*
 * Runs one card table as a chain of phases: gathering players, collecting the entry fee,
 * countdown, deal, play, then the result and the next round or game. Timers drive the chain, each
 * callback calling the method that opens the next phase. Requests enter through Sit, Move and
 * Leave, and a refused one throws RequestRefused. A discard by a person or a computer ends in
 * AfterDiscard, which passes the turn or ends the round. The methods share the seats, the current
 * round, its log and the pot, so the phase must be checked before any of them is relied on.
 */
#include "server/table/table.hpp"

#include <algorithm>
#include <tuple>

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/core/router.hpp"
#include "server/rules/shuffle.hpp"

namespace corvanta::server {

namespace {

Card RequireCard(const nlohmann::json& data, const char* key) {
    const auto code = Text(data, key);
    if (!code) throw RequestRefused{"Please choose a card."};
    const auto card = ParseCard(*code);
    if (!card) throw RequestRefused{"Unknown card."};
    return *card;
}

// The upper bound keeps the cast to int exact. Whether the index names a meld on the table is left
// to the round.
int RequireIndex(const nlohmann::json& data, const char* key) {
    const auto value = WholeNumber(data, key);
    if (!value || *value < 0 || *value > 1000) throw RequestRefused{"There is no such meld."};
    return static_cast<int>(*value);
}

// Turns the error text of a round's result into a refusal. Empty text means success, so callers
// read the result's value only after this call.
void Require(const std::string& error) {
    if (!error.empty()) throw RequestRefused{error};
}

}  // namespace

// The timers are built from services_, not from the moved-from parameter, so services_ has to be
// declared before them in the class: members are initialised in the order of declaration.
Table::Table(TableSpec spec, TableServices services)
    : spec_(std::move(spec)),
      services_(std::move(services)),
      phaseTimer_(services_.timers),
      turnTimer_(services_.timers),
      computerTimer_(services_.timers),
      robotFillTimer_(services_.timers) {}

Table::~Table() = default;

// A departed player's seat still counts as taken, because it stays in seats_ until ReleaseSeat
// erases it.
int Table::FreeSeats() const {
    return spec_.seats - static_cast<int>(seats_.size());
}

int Table::SeatedHumans() const {
    return static_cast<int>(std::count_if(seats_.begin(), seats_.end(), [](const auto& entry) {
        return !entry.second.player.robot && !entry.second.departed;
    }));
}

bool Table::Seats(const std::string& account) const {
    return SeatOf(account) >= 0;
}

// Gives -1 when the account has no seat. Departed seats are passed over, so a player who left
// during a game counts as absent although a computer still plays that seat.
int Table::SeatOf(const std::string& account) const {
    for (const auto& [si, seat] : seats_) {
        if (seat.player.account == account && !seat.departed) return si;
    }
    return -1;
}

std::vector<std::pair<std::string, int>> Table::Seated() const {
    std::vector<std::pair<std::string, int>> seated;
    for (const auto& [si, seat] : seats_) {
        if (!seat.departed) seated.emplace_back(seat.player.account, si);
    }
    return seated;
}

// The pointer leads into seats_ and must not be used once ReleaseSeat or Close has removed the
// seat.
Table::Seat* Table::Find(const std::string& account) {
    const int si = SeatOf(account);
    return si < 0 ? nullptr : &seats_.at(si);
}

Table::Seat& Table::TurnSeat() {
    return seats_.at(round_->TurnSeat());
}

// Does nothing before the first deal, which creates the log. The log outlives its round, so the
// end of the game is written to the log of the last round.
void Table::LogMove(const std::string& type, nlohmann::json fields) {
    if (log_) log_->Write(type, std::move(fields));
}

// Sitting down twice is harmless: the second call only sends the snapshot again. The balance is
// checked here but nothing is charged before StartGame.
void Table::Sit(const PlayerInfo& player) {
    if (phase_ == Phase::Closed) throw RequestRefused{"This table is closed."};
    if (Seats(player.account)) {
        SendSnapshot(player.account);
        return;
    }
    if (FreeSeats() <= 0) throw RequestRefused{"This table is full."};
    if (services_.ledger.Balance(player.account) < spec_.bootValue) {
        throw RequestRefused{"You need at least " + std::to_string(spec_.bootValue) +
                             " chips to join this table."};
    }
    // Takes the lowest free number, so gaps are filled first: with seats 0 and 2 taken, the new
    // player gets 1.
    int si = 0;
    while (seats_.count(si) != 0) ++si;
    Seat seat;
    seat.si = si;
    seat.player = player;
    seat.computer = player.robot;
    const Seat& placed = seats_.emplace(si, std::move(seat)).first->second;
    for (const auto& [other, entry] : seats_) {
        if (other != si) SendTo(entry, Message("JT", SeatEntry(placed, entry.player.account)));
    }
    SendSnapshot(player.account);
    Consider();
}

// Has to run after each change of the seats while the table waits. A gather timer that is already
// running is left alone, so with gatherMs at 10000 a third player arriving after 4 seconds does
// not delay the start, while a table that fills up starts at once. Falling below two seats cancels
// the start.
void Table::Consider() {
    if (phase_ != Phase::Waiting) return;
    if (seats_.size() >= 2 && FreeSeats() == 0) {
        // Nobody else can join: no reason to wait.
        phaseTimer_.Start(0, [this] { StartGame(); });
    } else if (seats_.size() >= 2 && !phaseTimer_.Pending()) {
        phaseTimer_.Start(services_.timings.gatherMs, [this] { StartGame(); });
    }
    if (seats_.size() < 2) phaseTimer_.Cancel();
    ScheduleRobots();
}

void Table::ScheduleRobots() {
    if (spec_.isPrivate || !services_.robot || FreeSeats() <= 0 || SeatedHumans() == 0 ||
        robotFillTimer_.Pending())
        return;
    robotFillTimer_.Start(services_.timings.robotFillMs, [this] { FillWithRobots(); });
}

// Checked again because the game may have started, or the last person left, while the timer ran.
void Table::FillWithRobots() {
    if (phase_ != Phase::Waiting || SeatedHumans() == 0) return;
    while (FreeSeats() > 0) {
        const auto robot = services_.robot(spec_.bootValue);
        if (!robot) break;
        Sit(*robot);
    }
}

void Table::StartGame() {
    if (phase_ != Phase::Waiting) return;
    std::vector<int> unable;
    Ledger::Shares shares;
    // Balances are read again because chips may have been spent since the player sat down. Whoever
    // is short is only noted here, since ReleaseSeat erases from seats_ and would upset this loop.
    for (const auto& [si, seat] : seats_) {
        if (services_.ledger.Balance(seat.player.account) < spec_.bootValue) {
            unable.push_back(si);
        } else {
            shares.emplace_back(seat.player.account, spec_.bootValue);
        }
    }
    for (const int si : unable) ReleaseSeat(si, true);
    // The fee is taken from all or from nobody, so after a failure there is nothing to give back
    // and the table simply goes on waiting.
    if (shares.size() < 2 || !services_.ledger.PayIntoPot(PotId(), shares, "entry fee")) {
        Consider();
        return;
    }
    robotFillTimer_.Cancel();
    phase_ = Phase::Collecting;
    ++gameNumber_;
    roundNumber_ = 0;
    // Kept for RefundPot, which returns exactly these shares. Four players at a boot value of 500
    // give a pot of 2000, and the two must always agree.
    contributions_ = shares;
    pot_ = spec_.bootValue * static_cast<std::int64_t>(shares.size());
    nlohmann::json paid = nlohmann::json::array();
    // Those who could not pay have been released above, so every seat left has paid and is in the
    // game.
    for (auto& [si, seat] : seats_) {
        seat.inGame = true;
        seat.timeouts = 0;
        seat.points = 0;
        seat.roundPoints.clear();
        paid.push_back(si);
    }
    Broadcast(Message("CBV", {{"s", paid}}));
    for (const auto& entry : seats_) {
        SendTo(entry.second,
               Message("updateUserChips",
                       {{"chips", services_.ledger.Balance(entry.second.player.account)},
                        {"inTable", 0}}));
    }
    StartCountdown();
}

// Opens the first round and each later one. The finished round is dropped here, so round_ is null
// until Deal.
void Table::StartCountdown() {
    phase_ = Phase::RoundTimer;
    round_.reset();
    Broadcast(Message("RTS", {{"RTS", services_.timings.roundStartSeconds}}));
    phaseTimer_.Start(services_.timings.roundStartSeconds * 1000, [this] { Deal(); });
}

void Table::Deal() {
    // Departed seats are still in the game and get cards like the others; the computer plays them.
    std::vector<int> order;
    for (const auto& [si, seat] : seats_) {
        if (seat.inGame) order.push_back(si);
    }
    if (order.size() < 2) {
        EndGame({});
        return;
    }
    ++roundNumber_;
    // The order matters: the commitment covers the shoe as shuffled, and it is logged with the
    // deal, while the salt is logged only with the reveal. shoe_ keeps the starting order for that
    // reveal.
    shoe_ = MakeShoe();
    ShuffleCards(shoe_);
    salt_ = RandomHex(16);
    commitment_ = ShoeCommitment(salt_, shoe_);
    // The first turn moves on with each deal. With seats 0, 2 and 3 in the game and the counter at
    // 4, 4 % 3 is 1, so seat 2 begins.
    const int first = order[static_cast<std::size_t>(nextFirstSeat_++) % order.size()];
    round_ = std::make_unique<Round>(order, shoe_, first);
    // One log per round: table t7, game 2, round 3 gives t7-g2-r3. SettleInterruptedGames finds a
    // table's logs by the id followed by "-g", so both places must change together.
    log_ = std::make_unique<HandLog>(
        services_.historyFolder,
        spec_.id + "-g" + std::to_string(gameNumber_) + "-r" + std::to_string(roundNumber_),
        services_.timers.clock());
    LogMove("deal", {{"table", spec_.id},
                     {"game", gameNumber_},
                     {"round", roundNumber_},
                     {"seats", order},
                     {"firstSeat", first},
                     {"bootValue", spec_.bootValue},
                     {"deckRebuilds", services_.timings.deckRebuilds},
                     {"commitment", commitment_}});
    // The fees were collected before this game had a log of its own, so its first round records
    // them.
    if (roundNumber_ == 1) {
        nlohmann::json fees = nlohmann::json::array();
        for (const auto& [account, amount] : contributions_)
            fees.push_back({{"account", account}, {"chips", amount}});
        LogMove("entry_fees", {{"pot", pot_}, {"paid", fees}});
    }
    phase_ = Phase::Dealing;
    for (auto& entry : seats_) entry.second.hadTurn = false;
    for (const auto& [viewerSi, viewer] : seats_) SendTo(viewer, DealFor(viewerSi, order));
    // Moves are refused until this timer sets the phase to Playing, which leaves the clients time
    // to show the deal.
    phaseTimer_.Start(services_.timings.dealMs, [this] {
        phase_ = Phase::Playing;
        StartTurn();
    });
}

void Table::StartTurn() {
    Seat& seat = TurnSeat();
    Broadcast(Message("UTS", {{"nt", seat.si},
                              {"firstturn", seat.hadTurn ? 0 : 1},
                              {"cc", static_cast<int>(round_->Hand(seat.si).size())}}));
    seat.hadTurn = true;
    // Runs for computer seats too, and so ends a computer's turn that found nothing to draw. With
    // 30 seconds and a grace of 2000 ms it fires after 32000 ms.
    turnTimer_.Start(services_.timings.turnSeconds * 1000 + services_.timings.turnGraceMs,
                     [this] { OnTurnTimeout(); });
    if (seat.computer) computerTimer_.Start(HalfThink(), [this] { PlayComputerTurn(); });
}

// Checks the seat and the phase, then leaves the rules of play to the round. Each branch passes
// the round's error to Require before it logs or broadcasts, so a refused move is neither recorded
// nor shown to the others. Only the discard ends the turn; after the other moves the turn timer
// runs on.
void Table::Move(const std::string& account, const std::string& code, const nlohmann::json& data) {
    Seat* seat = Find(account);
    if (seat == nullptr || !seat->inGame)
        throw RequestRefused{"You are not playing at this table."};
    if (phase_ != Phase::Playing || !round_) throw RequestRefused{"The round has not started yet."};
    if (seat->computer) throw RequestRefused{"A computer player has taken your seat."};
    const int si = seat->si;
    if (code == "pickPileCard" || code == "PickFromThrownCard") {
        const bool fromDeck = code == "pickPileCard";
        const auto drawn = fromDeck ? round_->DrawFromDeck(si) : round_->DrawFromOpen(si);
        Require(drawn.error);
        LogMove("draw",
                {{"si", si}, {"from", fromDeck ? "deck" : "open"}, {"card", drawn.value->Code()}});
        AnnounceDraw(si, code, *drawn.value);
    } else if (code == "meldSet") {
        const auto it = data.find("meld");
        if (it == data.end() || !it->is_array() || it->size() > 14)
            throw RequestRefused{"Please choose the cards to meld."};
        // All cards are parsed before the round sees any, so one bad code refuses the whole meld.
        std::vector<Card> cards;
        for (const auto& item : *it) {
            const auto card = item.is_string() ? ParseCard(item.get<std::string>()) : std::nullopt;
            if (!card) throw RequestRefused{"Unknown card."};
            cards.push_back(*card);
        }
        Require(round_->Meld(si, cards).error);
        LogMove("meld", {{"si", si}, {"cards", Codes(cards)}});
        Broadcast(Message("meldSet", {{"si", si}, {"meld", Codes(cards)}}));
    } else if (code == "hitCard" || code == "jokerReplace") {
        const Card card = RequireCard(data, "card");
        const int meld = RequireIndex(data, "index1");
        const int position = RequireIndex(data, "index2");
        const bool hit = code == "hitCard";
        Require(hit ? round_->Hit(si, meld, position, card).error
                    : round_->ReplaceJoker(si, meld, position, card).error);
        LogMove(hit ? "hit" : "replace",
                {{"si", si}, {"meld", meld}, {"position", position}, {"card", card.Code()}});
        Broadcast(Message(
            code, {{"si", si}, {"index1", meld}, {"index2", position}, {"card", card.Code()}}));
    } else if (code == "thowCardOnDack") {
        const Card card = RequireCard(data, "card");
        const auto result = round_->Discard(si, card);
        Require(result.error);
        AfterDiscard(si, card, *result.value);
    } else {
        throw RequestRefused{"Unknown move."};
    }
}

// Serves both the deal and the reshuffle, so a shuffle given in the services decides the order in
// both.
void Table::ShuffleCards(std::vector<Card>& cards) const {
    if (services_.shuffle) {
        services_.shuffle(cards);
    } else {
        Shuffle(cards);
    }
}

// Has a side effect: when the allowed rebuilds are used up, it ends the round without a winner.
// With deckRebuilds at 1, a round that needs cards goes on while Rebuilds() is 0 and ends when it
// is 1. Call it before ReshuffleFields, which would otherwise rebuild the deck without regard to
// the limit.
bool Table::DeckRanOut() {
    if (!round_->NeedsReshuffle() || round_->Rebuilds() < services_.timings.deckRebuilds)
        return false;
    round_->EndWithoutWinner();
    LogMove("deck_ran_out", {{"rebuilds", round_->Rebuilds()}});
    return true;
}

// Gives an empty object when no reshuffle is due, so merging it changes nothing. The log gets the
// new order of the deck, the players only its size.
nlohmann::json Table::ReshuffleFields() {
    nlohmann::json fields = nlohmann::json::object();
    if (!round_->NeedsReshuffle()) return fields;
    const auto& deck = round_->Reshuffle([this](std::vector<Card>& cards) { ShuffleCards(cards); });
    LogMove("reshuffle", {{"deck", Codes(deck)}});
    fields["newPickPile"] = true;
    fields["pickCardPileCount"] = static_cast<int>(deck.size());
    return fields;
}

void Table::AfterDiscard(int si, const Card& card, const Discarded& result) {
    // Both timers belong to the turn that has just ended; left running, they would fire during the
    // next one.
    turnTimer_.Cancel();
    computerTimer_.Cancel();
    LogMove(
        "discard",
        {{"si", si}, {"card", card.Code()}, {"wentOut", result.wentOut}, {"rummy", result.rummy}});
    nlohmann::json data = {{"si", si}, {"card", card.Code()}};
    // When the player went out, DeckRanOut must not run, as it could end the same round a second
    // time without a winner. The short circuit sees to that.
    const bool over = result.wentOut || DeckRanOut();
    if (result.wentOut) {
        data["rummyOut"] = result.rummy;
    } else if (!over) {
        data.update(ReshuffleFields());
    }
    // Sent before EndRound, so the clients see the last card fall before the result arrives.
    Broadcast(Message("thowCardOnDack", data));
    if (over) {
        EndRound();
        return;
    }
    round_->NextTurn();
    StartTurn();
}

void Table::OnTurnTimeout() {
    if (phase_ != Phase::Playing || !round_) return;
    computerTimer_.Cancel();
    Seat& seat = TurnSeat();
    // Counted over the whole game: only StartGame sets it back to 0, so lives lost in one round
    // still count in the next.
    ++seat.timeouts;
    // The round finishes the turn by itself. The message then carries either the card it threw or,
    // under the other key, the one it returned, which is empty when there was none.
    const TimedOut result = round_->Timeout(seat.si);
    LogMove("timeout", {{"si", seat.si},
                        {"count", seat.timeouts},
                        {"thrown", result.thrown ? result.thrown->Code() : ""},
                        {"returned", result.returned ? result.returned->Code() : ""}});
    nlohmann::json data = {{"turnSeatIndex", seat.si}, {"TimeOutCount", seat.timeouts}};
    if (result.thrown) {
        data["ctth"] = result.thrown->Code();
    } else {
        data["tctth"] = result.returned ? result.returned->Code() : "";
    }
    const bool over = result.wentOut || DeckRanOut();
    if (!over) data.update(ReshuffleFields());
    Broadcast(Message("TUT", data));
    // With lives at 3, the third timeout hands over the seat. It stays in seats_ and in the game,
    // but marking it departed frees the account at once. A seat the computer already plays is not
    // handed over again.
    if (seat.timeouts >= services_.timings.lives && !seat.computer) {
        // Out of lives: a computer player finishes the game in this seat.
        Broadcast(
            Message("LT", {{"uid", seat.player.account}, {"si", seat.si}, {"isComputer", 1}}));
        seat.computer = true;
        seat.departed = true;
        if (services_.released) services_.released(seat.player.account);
    }
    if (over) {
        EndRound();
        return;
    }
    round_->NextTurn();
    StartTurn();
}

// Adds the round's scores to the totals, logs the result and the reveal, then either ends the game
// or schedules the next countdown. round_ must still exist, as scores, hands and melds are read
// from it.
void Table::EndRound() {
    phase_ = Phase::RoundResult;
    turnTimer_.Cancel();
    computerTimer_.Cancel();
    const auto scores = round_->Scores();
    nlohmann::json logged = nlohmann::json::array();
    for (const auto& score : scores) {
        Seat& seat = seats_.at(score.seat);
        seat.points += score.gained;
        seat.roundPoints.push_back(score.gained);
        logged.push_back({{"si", score.seat},
                          {"deadwood", score.deadwood},
                          {"gained", score.gained},
                          {"total", seat.points},
                          {"hand", Codes(round_->Hand(score.seat))}});
    }
    nlohmann::json melds = nlohmann::json::array();
    for (const auto& meld : round_->Melds()) melds.push_back(Codes(meld));
    LogMove("round_end", {{"winner", round_->Winner().value_or(-1)},
                          {"rummy", round_->Rummy()},
                          {"scores", logged},
                          {"melds", melds},
                          {"openPile", Codes(round_->OpenPile())},
                          {"deckCount", static_cast<int>(round_->Deck().size())}});
    // Also marks the log as finished: a start after a crash appends an abort only to logs without
    // this entry.
    LogMove("reveal", {{"salt", salt_}, {"shoe", Codes(shoe_)}});
    // A target of 0 or less makes a game of one round. Otherwise totals are compared after each
    // round: with a target of 100, a seat going from 95 to 105 ends the game.
    const bool gameOver =
        spec_.target <= 0 || std::any_of(seats_.begin(), seats_.end(), [&](const auto& entry) {
            return entry.second.inGame && entry.second.points >= spec_.target;
        });
    if (gameOver) {
        EndGame(scores);
        return;
    }
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& score : scores) {
        entries.push_back(
            ResultEntry(seats_.at(score.seat), &score, 0, round_->Winner() == score.seat));
    }
    Broadcast(Message("roundResult",
                      {{"isVideo", false}, {"pi", entries}, {"shoeReveal", ShoeReveal()}}));
    phaseTimer_.Start(services_.timings.nextRoundSeconds * 1000, [this] { StartCountdown(); });
}

// Picks the winner, empties the pot and reports the outcome. The scores are those of the last
// round, and are empty when Deal found fewer than two seats in the game.
void Table::EndGame(const std::vector<SeatScore>& scores) {
    turnTimer_.Cancel();
    computerTimer_.Cancel();
    // The highest total wins; on a tie the winner of the last round, then the least deadwood
    // left in it (a round nobody finished), then the lower seat.
    const auto deadwood = [&](int si) {
        const auto score = std::find_if(scores.begin(), scores.end(),
                                        [&](const SeatScore& s) { return s.seat == si; });
        return score == scores.end() ? 0 : score->deadwood;
    };
    // Tuples compare from left to right and deadwood is negated so that less ranks higher: at 120
    // points each and no last winner, 12 deadwood beats 30 because -12 is greater than -30.
    const auto rank = [&](const Seat& seat) {
        const bool lastWinner = round_ && round_->Winner() == seat.si;
        return std::make_tuple(seat.points, lastWinner, -deadwood(seat.si));
    };
    const Seat* winner = nullptr;
    for (const auto& [si, seat] : seats_) {
        if (!seat.inGame) continue;
        if (winner == nullptr || rank(seat) > rank(*winner)) winner = &seat;
    }
    std::int64_t payout = 0;
    if (winner != nullptr && pot_ > 0) {
        // The division rounds down and the winner gets the remainder: at 5 percent a pot of 2000
        // gives a fee of 100 and a payout of 1900, a pot of 30 a fee of 1 and a payout of 29. Fee
        // and payout together are the whole pot.
        const std::int64_t fee = pot_ * services_.timings.houseFeePercent / 100;
        if (fee > 0) services_.ledger.TakeFee(PotId(), fee, "house fee");
        payout = pot_ - fee;
        if (payout > 0)
            services_.ledger.PayOutOfPot(PotId(), {{winner->player.account, payout}}, "game won");
    }
    LogMove("game_end", {{"winner", winner ? winner->si : -1}, {"pot", pot_}, {"payout", payout}});
    // The outcome below still needs the amount. Clearing pot_ and the contributions keeps a later
    // Close from refunding a game that has been paid out.
    const std::int64_t pot = pot_;
    pot_ = 0;
    contributions_.clear();
    nlohmann::json entries = nlohmann::json::array();
    GameOutcome outcome{spec_.id, pot, {}};
    for (const auto& [si, seat] : seats_) {
        if (!seat.inGame) continue;
        const int seatNumber = si;
        const auto score = std::find_if(scores.begin(), scores.end(),
                                        [&](const SeatScore& s) { return s.seat == seatNumber; });
        const bool won = winner == &seat;
        entries.push_back(
            ResultEntry(seat, score != scores.end() ? &*score : nullptr, won ? payout : 0, won));
        outcome.players.push_back(
            PlayerOutcome{seat.player.account, seat.player.robot, won, seat.points});
    }
    phase_ = Phase::GameResult;
    nlohmann::json result = {{"isVideo", false}, {"pi", entries}};
    if (round_) result["shoeReveal"] = ShoeReveal();
    Broadcast(Message("WD", result));
    if (winner != nullptr) {
        SendTo(*winner, Message("updateUserChips",
                                {{"chips", services_.ledger.Balance(winner->player.account)},
                                 {"inTable", 0}}));
    }
    if (services_.gameOver) services_.gameOver(outcome);
    phaseTimer_.Start(services_.timings.nextGameSeconds * 1000, [this] { ResetForNextGame(); });
}

// Seats given up during the game are removed only now, since they had to be played to the end.
// They are gathered first because ReleaseSeat erases from seats_.
void Table::ResetForNextGame() {
    std::vector<int> leaving;
    for (const auto& [si, seat] : seats_) {
        if (seat.departed) leaving.push_back(si);
    }
    for (const int si : leaving) ReleaseSeat(si, true);
    round_.reset();
    for (auto& entry : seats_) entry.second.inGame = false;
    phase_ = Phase::Waiting;
    // Robots alone do not keep a table open.
    if (SeatedHumans() == 0) {
        Close("no players left");
        return;
    }
    Consider();
}

void Table::ReleaseSeat(int si, bool announce) {
    const auto it = seats_.find(si);
    if (it == seats_.end()) return;
    // A copy, because the entry is erased before the account is reported as released. A departed
    // seat was reported when its player left, so it is not reported again.
    const Seat seat = it->second;
    if (announce)
        Broadcast(Message("LT", {{"uid", seat.player.account}, {"si", si}, {"isComputer", 0}}));
    seats_.erase(it);
    if (!seat.departed && services_.released) services_.released(seat.player.account);
}

void Table::Leave(const std::string& account) {
    Seat* seat = Find(account);
    if (seat == nullptr) return;
    // The result phase still counts as playing, because inGame is cleared only in
    // ResetForNextGame. Leaving then marks the seat departed, and the reset removes it.
    const bool playing = seat->inGame && phase_ != Phase::Waiting && phase_ != Phase::Closed;
    if (playing) {
        Broadcast(Message("LT", {{"uid", account}, {"si", seat->si}, {"isComputer", 1}}));
        seat->computer = true;
        seat->departed = true;
        if (services_.released) services_.released(account);
        // StartTurn set no computer timer for a person's turn, so without this the seat would sit
        // idle until the turn timer ran out.
        if (phase_ == Phase::Playing && round_->TurnSeat() == seat->si &&
            !computerTimer_.Pending()) {
            computerTimer_.Start(HalfThink(), [this] { PlayComputerTurn(); });
        }
    } else {
        // The seat pointer is dead after this call, which is why playing was worked out
        // beforehand.
        ReleaseSeat(seat->si, true);
    }
    // A running game is played out by the computer players even when no person is left, so
    // leaving never takes an entry fee back; the table closes when the game ends.
    if (SeatedHumans() == 0 && !playing) {
        Close("all players left");
        return;
    }
    Consider();
}

void Table::PlayAgain(const std::string& account) {
    if (Seats(account)) Broadcast(Message("playAgain", {{"uid", account}}));
}

// Does nothing once the pot is paid out or before a fee was taken, so Close can call it in any
// phase.
void Table::RefundPot(const std::string& reason) {
    if (pot_ <= 0 || contributions_.empty()) return;
    services_.ledger.PayOutOfPot(PotId(), contributions_, reason);
    LogMove("refund", {{"reason", reason}, {"pot", pot_}});
    pot_ = 0;
    contributions_.clear();
}

void Table::Close(const std::string& reason) {
    if (phase_ == Phase::Closed) return;
    // Worked out once, so that the reveal before the refund and the abort after it are written
    // together or not at all.
    const bool unfinished = round_ && !round_->Finished() && log_;
    // The shoe is still known here, so even an abandoned round can be checked against its
    // commitment.
    if (unfinished) LogMove("reveal", {{"salt", salt_}, {"shoe", Codes(shoe_)}});
    RefundPot("refund: " + reason);
    if (unfinished) LogMove("aborted", {{"reason", reason}});
    // Set before the callbacks below, so a Close called from one of them returns at once.
    phase_ = Phase::Closed;
    phaseTimer_.Cancel();
    turnTimer_.Cancel();
    computerTimer_.Cancel();
    robotFillTimer_.Cancel();
    // The accounts are copied out because the seats are cleared before the callbacks run, which
    // then find an empty table. Departed players are left out, having been released when they
    // went.
    std::vector<std::string> humans;
    for (const auto& entry : seats_) {
        if (!entry.second.player.robot && !entry.second.departed)
            humans.push_back(entry.second.player.account);
    }
    seats_.clear();
    if (services_.released) {
        for (const auto& account : humans) services_.released(account);
    }
}

}  // namespace corvanta::server
