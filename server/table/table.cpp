#include "server/table/table.hpp"

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/core/router.hpp"
#include "server/robots/robot_brain.hpp"
#include "server/robots/robot_roster.hpp"
#include "server/rules/shuffle.hpp"

#include <algorithm>

namespace corvanta::server {

namespace {

// Other players' cards travel as this placeholder: the count is public, the faces are not.
constexpr const char* kHiddenCard = "0-j-0";

nlohmann::json Hidden(std::size_t count) { return nlohmann::json(std::vector<std::string>(count, kHiddenCard)); }

Card RequireCard(const nlohmann::json& data, const char* key) {
  const auto code = Text(data, key);
  if (!code) throw RequestRefused{"Please choose a card."};
  const auto card = ParseCard(*code);
  if (!card) throw RequestRefused{"Unknown card."};
  return *card;
}

int RequireIndex(const nlohmann::json& data, const char* key) {
  const auto value = WholeNumber(data, key);
  if (!value || *value < 0 || *value > 1000) throw RequestRefused{"There is no such meld."};
  return static_cast<int>(*value);
}

void Require(const std::string& error) {
  if (!error.empty()) throw RequestRefused{error};
}

}  // namespace

Table::Table(TableSpec spec, TableServices services)
    : spec_(std::move(spec)),
      services_(std::move(services)),
      phaseTimer_(services_.timers),
      turnTimer_(services_.timers),
      computerTimer_(services_.timers),
      robotFillTimer_(services_.timers) {}

Table::~Table() = default;

int Table::FreeSeats() const { return spec_.seats - static_cast<int>(seats_.size()); }

int Table::SeatedHumans() const {
  return static_cast<int>(std::count_if(seats_.begin(), seats_.end(), [](const auto& entry) {
    return !entry.second.player.robot && !entry.second.departed;
  }));
}

bool Table::Seats(const std::string& account) const { return SeatOf(account) >= 0; }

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

Table::Seat* Table::Find(const std::string& account) {
  const int si = SeatOf(account);
  return si < 0 ? nullptr : &seats_.at(si);
}

Table::Seat& Table::TurnSeat() { return seats_.at(round_->TurnSeat()); }

void Table::SendTo(const Seat& seat, const nlohmann::json& message) {
  if (!seat.player.robot && !seat.departed) services_.send(seat.player.account, message);
}

void Table::Broadcast(const nlohmann::json& message) {
  for (const auto& entry : seats_) SendTo(entry.second, message);
}

void Table::LogMove(const std::string& type, nlohmann::json fields) {
  if (log_) log_->Write(type, std::move(fields));
}

std::string Table::Status() const {
  switch (phase_) {
    case Phase::Collecting: return "CollectingBootValue";
    case Phase::RoundTimer: return "RoundTimerStarted";
    case Phase::Dealing: return "StartDealingCard";
    case Phase::Playing: return "RoundStarted";
    case Phase::RoundResult: return "roundResult";
    case Phase::GameResult: return "winnerDeclare";
    case Phase::Waiting:
    case Phase::Closed: return "";
  }
  return "";
}

nlohmann::json Table::SeatEntry(const Seat& seat, const std::string& viewer) const {
  const bool inRound = round_ && seat.inGame && !round_->Finished();
  const bool own = seat.player.account == viewer;
  const bool onTurn = inRound && phase_ == Phase::Playing && round_->TurnSeat() == seat.si;
  std::string status;
  if (inRound) {
    status = "p";
    if (onTurn && round_->Drawn()) status = round_->HitThisTurn() ? "HIT" : round_->LaidThisTurn() ? "SPRD" : "PPC";
  } else if (seat.inGame) {
    status = "p";
  }
  nlohmann::json cards = nlohmann::json::array();
  if (inRound) {
    const auto& hand = round_->Hand(seat.si);
    cards = own ? nlohmann::json(Codes(hand)) : Hidden(hand.size());
  }
  const bool tookOpen = onTurn && round_->PickedOpen().has_value();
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
  const bool live = round_ && !round_->Finished() && (phase_ == Phase::Playing || phase_ == Phase::Dealing);
  if (live) {
    for (const auto& meld : round_->Melds()) melds.push_back(Codes(meld));
    openPile = Codes(round_->OpenPile());
    deck = Hidden(round_->Deck().size());
  }
  const std::int64_t now = services_.timers.clock().NowMs();
  int timer = 0;
  if (phase_ == Phase::RoundTimer && phaseTimer_.Pending()) {
    timer = static_cast<int>((phaseTimer_.DueMs() - now + 999) / 1000);
  } else if (phase_ == Phase::Playing && turnTimer_.Pending()) {
    const std::int64_t clientLeft = turnTimer_.DueMs() - now - (services_.timings.turnGraceMs - 1500);
    timer = static_cast<int>(std::clamp<std::int64_t>(clientLeft / 1000, 0, services_.timings.turnSeconds));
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
  if (const Seat* seat = Find(account)) SendTo(*seat, Message("GT", Snapshot(account)));
}

void Table::Sit(const PlayerInfo& player) {
  if (phase_ == Phase::Closed) throw RequestRefused{"This table is closed."};
  if (Seats(player.account)) {
    SendSnapshot(player.account);
    return;
  }
  if (FreeSeats() <= 0) throw RequestRefused{"This table is full."};
  if (services_.ledger.Balance(player.account) < spec_.bootValue) {
    throw RequestRefused{"You need at least " + std::to_string(spec_.bootValue) + " chips to join this table."};
  }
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
  if (spec_.isPrivate || !services_.robot || FreeSeats() <= 0 || SeatedHumans() == 0 || robotFillTimer_.Pending()) return;
  robotFillTimer_.Start(services_.timings.robotFillMs, [this] { FillWithRobots(); });
}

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
  for (const auto& [si, seat] : seats_) {
    if (services_.ledger.Balance(seat.player.account) < spec_.bootValue) {
      unable.push_back(si);
    } else {
      shares.emplace_back(seat.player.account, spec_.bootValue);
    }
  }
  for (const int si : unable) ReleaseSeat(si, true);
  if (shares.size() < 2 || !services_.ledger.PayIntoPot(PotId(), shares, "entry fee")) {
    Consider();
    return;
  }
  robotFillTimer_.Cancel();
  phase_ = Phase::Collecting;
  ++gameNumber_;
  roundNumber_ = 0;
  contributions_ = shares;
  pot_ = spec_.bootValue * static_cast<std::int64_t>(shares.size());
  nlohmann::json paid = nlohmann::json::array();
  for (auto& [si, seat] : seats_) {
    seat.inGame = true;
    seat.timeouts = 0;
    seat.points = 0;
    seat.roundPoints.clear();
    paid.push_back(si);
  }
  Broadcast(Message("CBV", {{"s", paid}}));
  for (const auto& entry : seats_) {
    SendTo(entry.second, Message("updateUserChips", {{"chips", services_.ledger.Balance(entry.second.player.account)},
                                                     {"inTable", 0}}));
  }
  StartCountdown();
}

void Table::StartCountdown() {
  phase_ = Phase::RoundTimer;
  round_.reset();
  Broadcast(Message("RTS", {{"RTS", services_.timings.roundStartSeconds}}));
  phaseTimer_.Start(services_.timings.roundStartSeconds * 1000, [this] { Deal(); });
}

void Table::Deal() {
  std::vector<int> order;
  for (const auto& [si, seat] : seats_) {
    if (seat.inGame) order.push_back(si);
  }
  if (order.size() < 2) {
    EndGame({});
    return;
  }
  ++roundNumber_;
  shoe_ = MakeShoe();
  Shuffle(shoe_);
  salt_ = RandomHex(16);
  const int first = order[static_cast<std::size_t>(nextFirstSeat_++) % order.size()];
  round_ = std::make_unique<Round>(order, shoe_, first);
  log_ = std::make_unique<HandLog>(services_.historyFolder,
                                   spec_.id + "-g" + std::to_string(gameNumber_) + "-r" + std::to_string(roundNumber_),
                                   services_.timers.clock());
  LogMove("deal", {{"table", spec_.id},
                   {"game", gameNumber_},
                   {"round", roundNumber_},
                   {"seats", order},
                   {"firstSeat", first},
                   {"bootValue", spec_.bootValue},
                   {"commitment", ShoeCommitment(salt_, shoe_)}});
  if (roundNumber_ == 1) {
    nlohmann::json fees = nlohmann::json::array();
    for (const auto& [account, amount] : contributions_) fees.push_back({{"account", account}, {"chips", amount}});
    LogMove("entry_fees", {{"pot", pot_}, {"paid", fees}});
  }
  phase_ = Phase::Dealing;
  for (auto& entry : seats_) entry.second.hadTurn = false;
  for (const auto& [viewerSi, viewer] : seats_) {
    nlohmann::json dealt = nlohmann::json::array();
    for (const int si : order) {
      const auto& hand = round_->Hand(si);
      dealt.push_back({{"si", si}, {"cards", si == viewerSi ? nlohmann::json(Codes(hand)) : Hidden(hand.size())}});
    }
    SendTo(viewer, Message("SDC", {{"round", roundNumber_},
                                   {"throwCardPile", round_->FirstOpenCard().Code()},
                                   {"s", dealt}}));
  }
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
  turnTimer_.Start(services_.timings.turnSeconds * 1000 + services_.timings.turnGraceMs, [this] { OnTurnTimeout(); });
  if (seat.computer) computerTimer_.Start(HalfThink(), [this] { PlayComputerTurn(); });
}

void Table::Move(const std::string& account, const std::string& code, const nlohmann::json& data) {
  Seat* seat = Find(account);
  if (seat == nullptr || !seat->inGame) throw RequestRefused{"You are not playing at this table."};
  if (phase_ != Phase::Playing || !round_) throw RequestRefused{"The round has not started yet."};
  if (seat->computer) throw RequestRefused{"A computer player has taken your seat."};
  const int si = seat->si;
  if (code == "pickPileCard" || code == "PickFromThrownCard") {
    const bool fromDeck = code == "pickPileCard";
    const auto drawn = fromDeck ? round_->DrawFromDeck(si) : round_->DrawFromOpen(si);
    Require(drawn.error);
    LogMove("draw", {{"si", si}, {"from", fromDeck ? "deck" : "open"}, {"card", drawn.value->Code()}});
    for (const auto& entry : seats_) {
      SendTo(entry.second, Message(code, {{"si", si}, {"card", entry.first == si ? drawn.value->Code() : ""}}));
    }
  } else if (code == "meldSet") {
    const auto it = data.find("meld");
    if (it == data.end() || !it->is_array() || it->size() > 14) throw RequestRefused{"Please choose the cards to meld."};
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
    Require(hit ? round_->Hit(si, meld, position, card).error : round_->ReplaceJoker(si, meld, position, card).error);
    LogMove(hit ? "hit" : "replace", {{"si", si}, {"meld", meld}, {"position", position}, {"card", card.Code()}});
    Broadcast(Message(code, {{"si", si}, {"index1", meld}, {"index2", position}, {"card", card.Code()}}));
  } else if (code == "thowCardOnDack") {
    const Card card = RequireCard(data, "card");
    const auto result = round_->Discard(si, card);
    Require(result.error);
    AfterDiscard(si, card, *result.value);
  } else {
    throw RequestRefused{"Unknown move."};
  }
}

nlohmann::json Table::ReshuffleFields() {
  nlohmann::json fields = nlohmann::json::object();
  if (!round_->NeedsReshuffle()) return fields;
  const auto& deck = round_->Reshuffle([](std::vector<Card>& cards) { Shuffle(cards); });
  LogMove("reshuffle", {{"deck", Codes(deck)}});
  fields["newPickPile"] = true;
  fields["pickCardPileCount"] = static_cast<int>(deck.size());
  return fields;
}

void Table::AfterDiscard(int si, const Card& card, const Discarded& result) {
  turnTimer_.Cancel();
  computerTimer_.Cancel();
  LogMove("discard", {{"si", si}, {"card", card.Code()}, {"wentOut", result.wentOut}, {"rummy", result.rummy}});
  nlohmann::json data = {{"si", si}, {"card", card.Code()}};
  if (result.wentOut) {
    data["rummyOut"] = result.rummy;
  } else {
    data.update(ReshuffleFields());
  }
  Broadcast(Message("thowCardOnDack", data));
  if (result.wentOut) {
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
  ++seat.timeouts;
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
  if (!result.wentOut) data.update(ReshuffleFields());
  Broadcast(Message("TUT", data));
  if (seat.timeouts >= services_.timings.lives && !seat.computer) {
    // Out of lives: a computer player finishes the game in this seat.
    Broadcast(Message("LT", {{"uid", seat.player.account}, {"si", seat.si}, {"isComputer", 1}}));
    seat.computer = true;
    seat.departed = true;
    if (services_.released) services_.released(seat.player.account);
  }
  if (result.wentOut) {
    EndRound();
    return;
  }
  round_->NextTurn();
  StartTurn();
}

std::int64_t Table::HalfThink() const {
  // A computer turn is two steps (draw, then lay and discard), so each takes half a think time.
  return RandomBetween(services_.timings.robotThinkMinMs, services_.timings.robotThinkMaxMs) / 2;
}

void Table::PlayComputerTurn() {
  if (phase_ != Phase::Playing || !round_) return;
  const int si = round_->TurnSeat();
  if (!round_->Drawn()) {
    const auto& pile = round_->OpenPile();
    const bool takeOpen = !pile.empty() && (round_->Deck().empty() || robot::WantsOpenCard(round_->Hand(si), pile.back()));
    const auto drawn = takeOpen ? round_->DrawFromOpen(si) : round_->DrawFromDeck(si);
    if (!drawn.ok()) return;  // nothing to draw: the turn runs out
    const std::string code = takeOpen ? "PickFromThrownCard" : "pickPileCard";
    LogMove("draw", {{"si", si}, {"from", takeOpen ? "open" : "deck"}, {"card", drawn.value->Code()}});
    for (const auto& entry : seats_) {
      SendTo(entry.second, Message(code, {{"si", si}, {"card", entry.first == si ? drawn.value->Code() : ""}}));
    }
    computerTimer_.Start(HalfThink(), [this] { PlayComputerTurn(); });
    return;
  }
  for (const auto& meld : robot::FindMelds(round_->Hand(si))) {
    if (round_->Meld(si, meld).ok()) {
      LogMove("meld", {{"si", si}, {"cards", Codes(meld)}});
      Broadcast(Message("meldSet", {{"si", si}, {"meld", Codes(meld)}}));
    }
  }
  for (int attempts = 0; attempts < kHandSize; ++attempts) {
    const auto hit = robot::FindHit(round_->Hand(si), round_->Melds());
    if (!hit || !round_->Hit(si, hit->meldIndex, hit->position, hit->card).ok()) break;
    LogMove("hit", {{"si", si}, {"meld", hit->meldIndex}, {"position", hit->position}, {"card", hit->card.Code()}});
    Broadcast(Message("hitCard", {{"si", si},
                                  {"index1", hit->meldIndex},
                                  {"index2", hit->position},
                                  {"card", hit->card.Code()}}));
  }
  const Card card = robot::ChooseDiscard(round_->Hand(si), round_->PickedOpen());
  const auto result = round_->Discard(si, card);
  if (result.ok()) AfterDiscard(si, card, *result.value);
}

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
  LogMove("reveal", {{"salt", salt_}, {"shoe", Codes(shoe_)}});
  const bool gameOver = spec_.target <= 0 || std::any_of(seats_.begin(), seats_.end(), [&](const auto& entry) {
                          return entry.second.inGame && entry.second.points >= spec_.target;
                        });
  if (gameOver) {
    EndGame(scores);
    return;
  }
  nlohmann::json entries = nlohmann::json::array();
  for (const auto& score : scores) {
    const Seat& seat = seats_.at(score.seat);
    nlohmann::json entry = {{"si", seat.si},
                            {"ui", {{"si", seat.si}, {"chips", services_.ledger.Balance(seat.player.account)}}},
                            {"s", "p"},
                            {"inRound", ""},
                            {"ps", seat.points},
                            {"RoundPoints", seat.roundPoints},
                            {"cards", Codes(round_->Hand(seat.si))},
                            {"points", score.gained},
                            {"dw", score.deadwood},
                            {"rummyOut", round_->Rummy() && round_->Winner() == seat.si},
                            {"winChips", 0}};
    if (round_->Winner() == seat.si) entry["w"] = true;
    entries.push_back(entry);
  }
  Broadcast(Message("roundResult", {{"isVideo", false}, {"pi", entries}}));
  phaseTimer_.Start(services_.timings.nextRoundSeconds * 1000, [this] { StartCountdown(); });
}

void Table::EndGame(const std::vector<SeatScore>& scores) {
  turnTimer_.Cancel();
  computerTimer_.Cancel();
  // The highest total wins; on a tie the winner of the last round.
  const Seat* winner = nullptr;
  for (const auto& [si, seat] : seats_) {
    if (!seat.inGame) continue;
    const bool lastWinner = round_ && round_->Winner() == si;
    if (winner == nullptr || seat.points > winner->points ||
        (seat.points == winner->points && lastWinner)) {
      winner = &seat;
    }
  }
  std::int64_t payout = 0;
  if (winner != nullptr && pot_ > 0) {
    const std::int64_t fee = pot_ * services_.timings.houseFeePercent / 100;
    if (fee > 0) services_.ledger.TakeFee(PotId(), fee, "house fee");
    payout = pot_ - fee;
    if (payout > 0) services_.ledger.PayOutOfPot(PotId(), {{winner->player.account, payout}}, "game won");
  }
  LogMove("game_end", {{"winner", winner ? winner->si : -1}, {"pot", pot_}, {"payout", payout}});
  const std::int64_t pot = pot_;
  pot_ = 0;
  contributions_.clear();
  nlohmann::json entries = nlohmann::json::array();
  GameOutcome outcome{spec_.id, pot, {}};
  for (const auto& [si, seat] : seats_) {
    if (!seat.inGame) continue;
    const int seatNumber = si;
    const auto score =
        std::find_if(scores.begin(), scores.end(), [&](const SeatScore& s) { return s.seat == seatNumber; });
    const bool won = winner == &seat;
    nlohmann::json entry = {{"si", si},
                            {"ui", {{"si", si}, {"chips", services_.ledger.Balance(seat.player.account)}}},
                            {"s", "p"},
                            {"inRound", ""},
                            {"ps", seat.points},
                            {"RoundPoints", seat.roundPoints},
                            {"cards", round_ ? nlohmann::json(Codes(round_->Hand(si))) : nlohmann::json::array()},
                            {"points", score != scores.end() ? score->gained : 0},
                            {"dw", score != scores.end() ? score->deadwood : 0},
                            {"rummyOut", round_ && round_->Rummy() && round_->Winner() == si},
                            {"winChips", won ? payout : 0}};
    if (won) entry["w"] = true;
    entries.push_back(entry);
    outcome.players.push_back(PlayerOutcome{seat.player.account, seat.player.robot, won, seat.points});
  }
  phase_ = Phase::GameResult;
  Broadcast(Message("WD", {{"isVideo", false}, {"pi", entries}}));
  if (winner != nullptr) {
    SendTo(*winner, Message("updateUserChips", {{"chips", services_.ledger.Balance(winner->player.account)},
                                                {"inTable", 0}}));
  }
  if (services_.gameOver) services_.gameOver(outcome);
  phaseTimer_.Start(services_.timings.nextGameSeconds * 1000, [this] { ResetForNextGame(); });
}

void Table::ResetForNextGame() {
  std::vector<int> leaving;
  for (const auto& [si, seat] : seats_) {
    if (seat.departed) leaving.push_back(si);
  }
  for (const int si : leaving) ReleaseSeat(si, true);
  round_.reset();
  for (auto& entry : seats_) entry.second.inGame = false;
  phase_ = Phase::Waiting;
  if (SeatedHumans() == 0) {
    Close("no players left");
    return;
  }
  Consider();
}

void Table::ReleaseSeat(int si, bool announce) {
  const auto it = seats_.find(si);
  if (it == seats_.end()) return;
  const Seat seat = it->second;
  if (announce) Broadcast(Message("LT", {{"uid", seat.player.account}, {"si", si}, {"isComputer", 0}}));
  seats_.erase(it);
  if (!seat.departed && services_.released) services_.released(seat.player.account);
}

void Table::Leave(const std::string& account) {
  Seat* seat = Find(account);
  if (seat == nullptr) return;
  const bool playing = seat->inGame && phase_ != Phase::Waiting && phase_ != Phase::Closed;
  if (playing) {
    Broadcast(Message("LT", {{"uid", account}, {"si", seat->si}, {"isComputer", 1}}));
    seat->computer = true;
    seat->departed = true;
    if (services_.released) services_.released(account);
    if (phase_ == Phase::Playing && round_->TurnSeat() == seat->si && !computerTimer_.Pending()) {
      computerTimer_.Start(HalfThink(), [this] { PlayComputerTurn(); });
    }
  } else {
    ReleaseSeat(seat->si, true);
  }
  if (SeatedHumans() == 0) {
    Close("all players left");
    return;
  }
  Consider();
}

void Table::PlayAgain(const std::string& account) {
  if (Seats(account)) Broadcast(Message("playAgain", {{"uid", account}}));
}

void Table::RefundPot(const std::string& reason) {
  if (pot_ <= 0 || contributions_.empty()) return;
  services_.ledger.PayOutOfPot(PotId(), contributions_, reason);
  LogMove("refund", {{"reason", reason}, {"pot", pot_}});
  pot_ = 0;
  contributions_.clear();
}

void Table::Close(const std::string& reason) {
  if (phase_ == Phase::Closed) return;
  RefundPot("refund: " + reason);
  phase_ = Phase::Closed;
  phaseTimer_.Cancel();
  turnTimer_.Cancel();
  computerTimer_.Cancel();
  robotFillTimer_.Cancel();
  std::vector<std::string> humans;
  for (const auto& entry : seats_) {
    if (!entry.second.player.robot && !entry.second.departed) humans.push_back(entry.second.player.account);
  }
  seats_.clear();
  if (services_.released) {
    for (const auto& account : humans) services_.released(account);
  }
}

}  // namespace corvanta::server
