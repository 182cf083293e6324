/*
 * Routes lobby and move requests from signed-in accounts to tables, and opens, fills and drops
 * those tables. Join, CreatePrivate, JoinPrivate and JoinTable check the request in their own ways
 * and then meet in Seat, which records the account in seatedAt_. Each Table gets callbacks into
 * the lobby for sending messages, reporting results, releasing players and, on public tables,
 * borrowing robots. A closed table stays in tables_ until a timer sweep removes it, so lookups
 * have to allow for one. Refusals are thrown as RequestRefused with text meant for the player.
 */
#include "server/lobby/lobby.hpp"

#include <algorithm>

#include "server/core/fields.hpp"
#include "server/core/message.hpp"
#include "server/robots/robot_roster.hpp"
#include "server/rules/shuffle.hpp"

namespace corvanta::server {

namespace {

// These codes share one handler, which passes the code on to Table::Move; a code added here is
// routed there without further changes.
const std::vector<std::string> kMoves = {"pickPileCard", "PickFromThrownCard", "meldSet",
                                         "hitCard",      "jokerReplace",       "thowCardOnDack"};

// The 2 to 4 limit applies to the requested number only; `fallback` is returned as it is when "ms"
// gives none.
int SeatCount(const nlohmann::json& data, int fallback) {
    const auto seats = WholeNumber(data, "ms");
    if (!seats) return fallback;
    if (*seats < 2 || *seats > 4) throw RequestRefused{"A table has 2 to 4 seats."};
    return static_cast<int>(*seats);
}

}  // namespace

// The four services are kept as references, so they must outlive the lobby.
Lobby::Lobby(TimerQueue& timers, Ledger& ledger, Accounts& accounts, ConnectionRegistry& registry,
             LobbySettings settings)
    : timers_(timers),
      ledger_(ledger),
      accounts_(accounts),
      registry_(registry),
      settings_(std::move(settings)),
      sweep_(timers) {}

Lobby::~Lobby() = default;

// The handlers capture `this`, so the router must not dispatch to them once the lobby is gone.
void Lobby::Register(Router& router) {
    using Access = Router::Access;
    router.Register("STAJ", Access::SignedIn, [this](const Request& r) { Join(r); });
    router.Register("MPR", Access::SignedIn, [this](const Request& r) { CreatePrivate(r); });
    router.Register("JPR", Access::SignedIn, [this](const Request& r) { JoinPrivate(r); });
    router.Register("RJT", Access::SignedIn, [this](const Request& r) { Rejoin(r); });
    router.Register("LT", Access::SignedIn, [this](const Request& r) { Leave(r); });
    router.Register("playAgain", Access::SignedIn, [this](const Request& r) {
        // A playAgain from an account without a seat is dropped silently, while the moves below
        // answer with a refusal.
        if (Table* table = SeatedTable(r.account)) table->PlayAgain(r.account);
    });
    for (const auto& code : kMoves) {
        router.Register(code, Access::SignedIn, [this](const Request& r) {
            Table* table = SeatedTable(r.account);
            if (table == nullptr) throw RequestRefused{"You are not seated at a table."};
            table->Move(r.account, r.code, r.data);
        });
    }
}

// Join finds a kind by its "bv" and "target", not by "_id", so two kinds sharing both values could
// not be told apart there.
nlohmann::json Lobby::TableList() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& kind : settings_.kinds) {
        list.push_back({{"_id", kind.id},
                        {"bv", kind.bootValue},
                        {"lvc", kind.level},
                        {"target", kind.target},
                        {"txt", kind.label}});
    }
    return list;
}

std::string Lobby::TableOf(const std::string& account) const {
    const auto it = seatedAt_.find(account);
    return it == seatedAt_.end() ? std::string() : it->second;
}

Table* Lobby::Find(const std::string& tableId) {
    const auto it = tables_.find(tableId);
    return it == tables_.end() ? nullptr : it->second.get();
}

// A seatedAt_ entry alone is not enough: the table it names must still exist and must itself still
// seat the account.
Table* Lobby::SeatedTable(const std::string& account) {
    Table* table = Find(TableOf(account));
    return (table != nullptr && table->Seats(account)) ? table : nullptr;
}

PlayerInfo Lobby::Player(const std::string& account) {
    const auto found = accounts_.Find(account);
    if (!found) throw RequestRefused{"Please sign in again."};
    return PlayerInfo{found->id, found->name, found->picture, false};
}

// Returns a reference that stays valid while other tables come and go, because the map holds each
// Table through a unique_ptr; only SweepClosed and Shutdown destroy it.
Table& Lobby::Open(TableSpec spec) {
    spec.id = RandomHex(8);
    TableServices services{
        timers_,           ledger_, nullptr, nullptr, nullptr, nullptr, settings_.historyFolder,
        settings_.timings, nullptr};
    services.send = [this](const std::string& account, const nlohmann::json& message) {
        registry_.SendToAccount(account, message);
    };
    // Without this callback the table has no robots to borrow, which is the case for private
    // tables and when robots are switched off.
    if (settings_.robots && !spec.isPrivate) {
        services.robot = [this](std::int64_t bootValue) { return LendRobot(bootValue); };
    }
    services.gameOver = [this](const GameOutcome& outcome) { OnGameOver(outcome); };
    services.released = [this](const std::string& account) { OnReleased(account); };
    const std::string id = spec.id;
    auto& table = tables_[id];
    table = std::make_unique<Table>(std::move(spec), std::move(services));
    return *table;
}

// The account is recorded only after Sit returns, so a refusal thrown by Player leaves no entry in
// seatedAt_.
void Lobby::Seat(Table& table, const std::string& account) {
    table.Sit(Player(account));
    seatedAt_[account] = table.Spec().id;
}

const TableKind* Lobby::KindOf(std::int64_t bootValue, int target) const {
    const auto kind = std::find_if(
        settings_.kinds.begin(), settings_.kinds.end(),
        [&](const TableKind& k) { return k.bootValue == bootValue && k.target == target; });
    return kind == settings_.kinds.end() ? nullptr : &*kind;
}

int Lobby::RequiredLevel(const TableSpec& spec) const {
    if (spec.isPrivate) return 1;
    if (const TableKind* kind = KindOf(spec.bootValue, spec.target)) return kind->level;
    // With kinds of boot 100 at level 1, 500 at level 3 and 1000 at level 5, a boot of 500 with an
    // unlisted target needs max(1, 3) = level 3.
    int level = 1;
    for (const auto& kind : settings_.kinds) {
        if (kind.bootValue <= spec.bootValue) level = std::max(level, kind.level);
    }
    return level;
}

// An unknown account passes this check; Player refuses it later, when it is about to be seated.
void Lobby::RequireUnlocked(const std::string& account, int level) {
    const auto found = accounts_.Find(account);
    if (found && found->level < level) {
        throw RequestRefused{"This table unlocks at level " + std::to_string(level) + "."};
    }
}

void Lobby::Join(const Request& request) {
    if (SeatedTable(request.account) != nullptr)
        throw RequestRefused{"You are already seated at a table."};
    const std::int64_t boot = RequireWholeNumber(request.data, "bv", "Please choose a table.");
    const int target = static_cast<int>(WholeNumber(request.data, "target").value_or(0));
    const TableKind* kind = KindOf(boot, target);
    TableSpec spec;
    spec.bootValue = boot;
    spec.target = target;
    // RequiredLevel reads only isPrivate, bootValue and target, so the level can be checked before
    // seats and label are filled in.
    RequireUnlocked(request.account, RequiredLevel(spec));
    if (kind != nullptr) {
        spec.seats = SeatCount(request.data, kind->seats);
        spec.label = kind->label;
    } else {
        // A boot and target that match no classic kind can still make a public table, provided
        // each is on the private lists. Such a table has 4 seats unless the request says
        // otherwise.
        const auto& boots = settings_.privateBootValues;
        const auto& targets = settings_.privateTargets;
        if (std::find(boots.begin(), boots.end(), boot) == boots.end() ||
            std::find(targets.begin(), targets.end(), target) == targets.end()) {
            throw RequestRefused{"There is no such table."};
        }
        spec.seats = SeatCount(request.data, 4);
        spec.label = target == 0 ? "Quick" : std::to_string(target) + " Points";
    }
    // Only compares the balance; no chips are taken at this point.
    if (ledger_.Balance(request.account) < boot) {
        throw RequestRefused{"You need at least " + std::to_string(boot) +
                             " chips to join this table."};
    }
    // Joins the first waiting public table with the same boot, target and seat count that has
    // room. The seat count is part of the match, so someone asking for 2 seats is not put at a
    // table for 4.
    for (auto& [id, table] : tables_) {
        const auto& s = table->Spec();
        if (!s.isPrivate && s.bootValue == spec.bootValue && s.target == spec.target &&
            s.seats == spec.seats && table->CurrentPhase() == Table::Phase::Waiting &&
            table->FreeSeats() > 0) {
            Seat(*table, request.account);
            return;
        }
    }
    Seat(Open(spec), request.account);
}

std::string Lobby::NewJoinCode() const {
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    while (true) {
        std::string code;
        // The alphabet has no I, O, 0 or 1, which are easily mistaken for each other. The -1 drops
        // the string's terminating zero, leaving 32 characters and 32^6, about 1.07 billion,
        // codes. A code already in use is drawn again.
        for (int i = 0; i < 6; ++i) code += kAlphabet[RandomBelow(sizeof kAlphabet - 1)];
        if (joinCodes_.count(code) == 0) return code;
    }
}

void Lobby::CreatePrivate(const Request& request) {
    if (SeatedTable(request.account) != nullptr)
        throw RequestRefused{"You are already seated at a table."};
    const std::int64_t boot =
        RequireWholeNumber(request.data, "bv", "Please choose an entry amount.");
    const int target = static_cast<int>(WholeNumber(request.data, "target").value_or(0));
    const auto& boots = settings_.privateBootValues;
    const auto& targets = settings_.privateTargets;
    if (std::find(boots.begin(), boots.end(), boot) == boots.end())
        throw RequestRefused{"Please choose an entry amount."};
    if (std::find(targets.begin(), targets.end(), target) == targets.end())
        throw RequestRefused{"Please choose a target."};
    if (ledger_.Balance(request.account) < boot) {
        throw RequestRefused{"You need at least " + std::to_string(boot) +
                             " chips to create this table."};
    }
    TableSpec spec;
    spec.isPrivate = true;
    spec.bootValue = boot;
    spec.target = target;
    // Private tables default to 2 seats, unlike the 4 that Join uses for a table without a classic
    // kind.
    spec.seats = SeatCount(request.data, 2);
    spec.label = target == 0 ? "Quick" : std::to_string(target) + " Points";
    spec.joinCode = NewJoinCode();
    Table& table = Open(spec);
    // From here on JoinPrivate can find the table; SweepClosed removes the code together with the
    // table.
    joinCodes_[table.Spec().joinCode] = table.Spec().id;
    Seat(table, request.account);
}

void Lobby::JoinPrivate(const Request& request) {
    if (SeatedTable(request.account) != nullptr)
        throw RequestRefused{"You are already seated at a table."};
    std::string code = RequireText(request.data, "code", "Please enter a table code.");
    // Codes are made in capitals, so lower-case input is raised to match. The unsigned char
    // parameter matters because std::toupper is undefined for negative values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto it = joinCodes_.find(code);
    Table* table = it == joinCodes_.end() ? nullptr : Find(it->second);
    // A closed table can still be found by its code until the sweep runs, so its phase is checked
    // as well.
    if (table == nullptr || table->CurrentPhase() == Table::Phase::Closed) {
        throw RequestRefused{"No table found with this code."};
    }
    if (table->FreeSeats() <= 0) throw RequestRefused{"This table is full."};
    Seat(*table, request.account);
}

// Returns refusals as text instead of throwing, because it is not called with a Request;
// std::nullopt means the account now has a seat.
std::optional<std::string> Lobby::JoinTable(const std::string& account,
                                            const std::string& tableId) {
    Table* table = Find(tableId);
    if (table == nullptr || table->CurrentPhase() == Table::Phase::Closed)
        return "This table has finished.";
    if (SeatedTable(account) != nullptr) return "You are already seated at a table.";
    try {
        // An invitation does not open a public table the player has not unlocked yet.
        RequireUnlocked(account, RequiredLevel(table->Spec()));
        Seat(*table, account);
    } catch (const RequestRefused& refused) {
        return refused.message;
    }
    return std::nullopt;
}

// "tbid" is optional. When given, it must name the table the account sits at now, so a client
// holding on to an earlier table is told that it has finished.
void Lobby::Rejoin(const Request& request) {
    const auto tableId = Text(request.data, "tbid").value_or("");
    Table* table = SeatedTable(request.account);
    if (table == nullptr || (!tableId.empty() && table->Spec().id != tableId)) {
        registry_.SendToConnection(request.connection,
                                   ErrorMessage("GT", "This table has finished."));
        return;
    }
    table->SendSnapshot(request.account);
}

void Lobby::Leave(const Request& request) {
    Table* table = SeatedTable(request.account);
    // Leaving without a seat is still confirmed, but only to the asking connection, so a repeated
    // request gets an answer rather than an error.
    if (table == nullptr) {
        registry_.SendToConnection(
            request.connection,
            Message("LT", {{"uid", request.account}, {"si", 0}, {"isComputer", 0}}));
        return;
    }
    table->Leave(request.account);
}

std::optional<PlayerInfo> Lobby::LendRobot(std::int64_t bootValue) {
    std::string id;
    // An idle robot is used before a new one is made, which keeps the number of robot accounts
    // down to the most needed at once.
    if (!idleRobots_.empty()) {
        id = *idleRobots_.begin();
        idleRobots_.erase(idleRobots_.begin());
    } else {
        const int number = ++robotCount_;
        // Numbers start at 1 and the index wraps: with 10 names, robot 11 gets (11 - 1) % 10 = 0,
        // the first name again. The pictures use the same index, so that list must be as long as
        // the names.
        const auto index = static_cast<std::size_t>(number - 1) % kRobotNames.size();
        id = accounts_
                 .Robot(number, std::string(kRobotNames[index]), std::string(kRobotPictures[index]))
                 .id;
    }
    // The credit is added to what is left: at boot 500 a robot holding 300 gets 10000 and ends
    // with 10300.
    if (ledger_.Balance(id) < bootValue) ledger_.Credit(id, bootValue * 20, "robot stake");
    const auto account = accounts_.Find(id);
    if (!account) return std::nullopt;
    // The empty table id only marks the robot as lent out; SeatedTable finds no table for it, and
    // OnReleased erases the entry.
    seatedAt_[id] = "";
    return PlayerInfo{account->id, account->name, account->picture, true};
}

void Lobby::OnReleased(const std::string& account) {
    seatedAt_.erase(account);
    if (account.rfind("robot-", 0) == 0) idleRobots_.insert(account);
    // Runs inside a call from the Table, which must not be destroyed while its own code is still
    // running, so removal waits for a timer with no delay. One pending sweep serves several
    // releases.
    if (!sweep_.Pending()) sweep_.Start(0, [this] { SweepClosed(); });
}

void Lobby::SweepClosed() {
    for (auto it = tables_.begin(); it != tables_.end();) {
        if (it->second->CurrentPhase() == Table::Phase::Closed) {
            // The code is read from the table's spec, so it has to go before the table does.
            // Public tables never entered a code, and for them this erases nothing.
            joinCodes_.erase(it->second->Spec().joinCode);
            it = tables_.erase(it);
        } else {
            ++it;
        }
    }
}

void Lobby::OnGameOver(const GameOutcome& outcome) {
    for (const auto& player : outcome.players) {
        // Robots gain no experience and are not reported to the win listeners.
        if (player.robot) continue;
        const LevelProgress progress = accounts_.RecordGame(player.account, player.won);
        registry_.SendToAccount(player.account, Message("LVLUP", {{"xp", progress.xp},
                                                                  {"bonus", progress.levelUpBonus},
                                                                  {"lvc", progress.level},
                                                                  {"ulp", progress.levelPoints},
                                                                  {"tlp", progress.levelTarget}}));
        if (player.won) {
            for (const auto& listener : gameWon_) listener(player.account);
        }
    }
}

void Lobby::Shutdown() {
    // Close can call back into the lobby while this loop walks tables_, so those callbacks must
    // not erase tables; OnReleased only starts the sweep. The maps are cleared after the last
    // table has closed.
    for (auto& entry : tables_) entry.second->Close("server shutting down");
    tables_.clear();
    joinCodes_.clear();
    seatedAt_.clear();
}

}  // namespace corvanta::server
