/*
 * Keeps the chips of accounts and pots in SQLite and writes a ledger entry for every change. The
 * public operations check the amount, open a Transaction, test the balance and then go through
 * Add, so a balance and its entry change together. Returning before Commit undoes everything done
 * so far. Chips moved between holders leave two opposite entries, while credits and fees leave
 * one. OpenPots reads the entries back to work out who has chips in a pot.
 */
#include "server/storage/ledger.hpp"

#include <algorithm>
#include <stdexcept>

namespace corvanta::server {

namespace {

// These names are stored in the entries and read back by FlowFromName and SumOfFlow, so changing
// one would cut off the rows already written.
const char* FlowName(Flow flow) {
    switch (flow) {
        case Flow::Transfer:
            return "transfer";
        case Flow::Credit:
            return "credit";
        case Flow::Fee:
            return "fee";
    }
    return "transfer";
}

Flow FlowFromName(std::string_view name) {
    if (name == "credit") return Flow::Credit;
    if (name == "fee") return Flow::Fee;
    return Flow::Transfer;
}

// A negative amount would pass the balance checks and move chips the wrong way, so it is refused
// with an exception, unlike a short balance, which is an ordinary result.
void RequirePositive(std::int64_t amount) {
    if (amount <= 0) throw std::invalid_argument("chip amounts must be positive");
}

}  // namespace

Ledger::Ledger(Database& db, const Clock& clock) : db_(db), clock_(clock) {
    // The CHECK constraints are the last guard: an update that would take a balance below zero
    // throws instead of being stored.
    db_.Migrate(
        "ledger",
        {
            "CREATE TABLE balances (account_id TEXT PRIMARY KEY, chips INTEGER NOT NULL "
            "CHECK (chips >= 0))",
            "CREATE TABLE pots (pot_id TEXT PRIMARY KEY, chips INTEGER NOT NULL CHECK (chips >= "
            "0))",
            "CREATE TABLE ledger_entries (id INTEGER PRIMARY KEY AUTOINCREMENT, at_ms INTEGER NOT "
            "NULL, account_id TEXT, pot_id TEXT, delta INTEGER NOT NULL, flow TEXT NOT NULL, "
            "reason "
            "TEXT NOT NULL, ref TEXT NOT NULL DEFAULT '')",
            "CREATE INDEX ledger_entries_account ON ledger_entries(account_id)",
        });
}

std::int64_t Ledger::Balance(std::string_view account) {
    auto stmt = db_.Prepare("SELECT chips FROM balances WHERE account_id = ?");
    stmt.Bind(1, account);
    // An account without a row has 0 chips; reading does not create the row.
    return stmt.Step() ? stmt.Int(0) : 0;
}

std::int64_t Ledger::PotBalance(std::string_view pot) {
    auto stmt = db_.Prepare("SELECT chips FROM pots WHERE pot_id = ?");
    stmt.Bind(1, pot);
    return stmt.Step() ? stmt.Int(0) : 0;
}

// A balance holder: an account or a pot, each with its own table; the entry names the one moved.
struct Ledger::Holder {
    const char* ensure;
    const char* update;
    const char* entry;
};

// The statements of both holders take their parameters in the same order, which lets Add bind them
// without knowing which one it has.
const Ledger::Holder Ledger::kAccountHolder{
    "INSERT OR IGNORE INTO balances(account_id, chips) VALUES(?, 0)",
    "UPDATE balances SET chips = chips + ? WHERE account_id = ?",
    "INSERT INTO ledger_entries(at_ms, account_id, pot_id, delta, flow, reason, ref) VALUES(?, ?, "
    "NULL, ?, ?, ?, ?)"};
const Ledger::Holder Ledger::kPotHolder{"INSERT OR IGNORE INTO pots(pot_id, chips) VALUES(?, 0)",
                                        "UPDATE pots SET chips = chips + ? WHERE pot_id = ?",
                                        "INSERT INTO ledger_entries(at_ms, account_id, pot_id, "
                                        "delta, flow, reason, ref) VALUES(?, NULL, ?, ?, ?, ?, ?)"};

// Creates the row with 0 chips if it is missing, since the update would otherwise change nothing,
// then moves the chips and writes the entry. These are three separate writes, so the caller must
// hold a Transaction.
void Ledger::Add(const Holder& holder, std::string_view id, std::int64_t delta, Flow flow,
                 std::string_view reason, std::string_view ref) {
    db_.Prepare(holder.ensure).Bind(1, id).Run();
    db_.Prepare(holder.update).Bind(1, delta).Bind(2, id).Run();
    db_.Prepare(holder.entry)
        .Bind(1, clock_.NowMs())
        .Bind(2, id)
        .Bind(3, delta)
        .Bind(4, FlowName(flow))
        .Bind(5, reason)
        .Bind(6, ref)
        .Run();
}

void Ledger::AddAccount(std::string_view account, std::int64_t delta, Flow flow,
                        std::string_view reason, std::string_view ref) {
    Add(kAccountHolder, account, delta, flow, reason, ref);
}

void Ledger::AddPot(std::string_view pot, std::int64_t delta, Flow flow, std::string_view reason,
                    std::string_view ref) {
    Add(kPotHolder, pot, delta, flow, reason, ref);
}

std::int64_t Ledger::Credit(std::string_view account, std::int64_t amount, std::string_view reason,
                            std::string_view ref) {
    RequirePositive(amount);
    Transaction tx(db_);
    AddAccount(account, amount, Flow::Credit, reason, ref);
    tx.Commit();
    return Balance(account);
}

std::optional<std::int64_t> Ledger::Charge(std::string_view account, std::int64_t amount,
                                           std::string_view reason, std::string_view ref) {
    RequirePositive(amount);
    Transaction tx(db_);
    // The Transaction already holds the write lock, so no other connection can spend the chips
    // between this test and the charge. A balance equal to the amount is enough and ends at 0.
    if (Balance(account) < amount) return std::nullopt;
    AddAccount(account, -amount, Flow::Fee, reason, ref);
    tx.Commit();
    return Balance(account);
}

bool Ledger::Transfer(std::string_view from, std::string_view to, std::int64_t amount,
                      std::string_view reason, std::string_view ref) {
    RequirePositive(amount);
    Transaction tx(db_);
    if (Balance(from) < amount) return false;
    // Both halves use Flow::Transfer, so they cancel out in SumOfFlow.
    AddAccount(from, -amount, Flow::Transfer, reason, ref);
    AddAccount(to, amount, Flow::Transfer, reason, ref);
    tx.Commit();
    return true;
}

// Takes all the shares or none: if A pays 50 and B is then found short, the early return also
// gives A the 50 back. An account listed twice is tested against what its first share left.
bool Ledger::PayIntoPot(std::string_view pot, const Shares& payers, std::string_view reason) {
    Transaction tx(db_);
    for (const auto& [account, amount] : payers) {
        RequirePositive(amount);
        if (Balance(account) < amount) return false;
        AddAccount(account, -amount, Flow::Transfer, reason, pot);
        // The pot's entry names the account in `ref`, and the account's entry names the pot.
        // OpenPots depends on the former to find the payers.
        AddPot(pot, amount, Flow::Transfer, reason, account);
    }
    tx.Commit();
    return true;
}

bool Ledger::PayOutOfPot(std::string_view pot, const Shares& payees, std::string_view reason) {
    Transaction tx(db_);
    std::int64_t total = 0;
    for (const auto& share : payees) {
        RequirePositive(share.second);
        total += share.second;
    }
    // Tested for the whole list before anything moves: shares of 60 and 50 from a pot of 100
    // return false, where paying one by one would run into the CHECK constraint and throw. A
    // smaller total leaves the rest in the pot.
    if (total > PotBalance(pot)) return false;
    for (const auto& [account, amount] : payees) {
        AddPot(pot, -amount, Flow::Transfer, reason, account);
        AddAccount(account, amount, Flow::Transfer, reason, pot);
    }
    tx.Commit();
    return true;
}

bool Ledger::TakeFee(std::string_view pot, std::int64_t amount, std::string_view reason) {
    RequirePositive(amount);
    Transaction tx(db_);
    if (PotBalance(pot) < amount) return false;
    // The chips leave the pot and no account receives them. The empty `ref` is how OpenPots
    // recognises a fee.
    AddPot(pot, -amount, Flow::Fee, reason, {});
    tx.Commit();
    return true;
}

std::vector<std::pair<std::string, Ledger::Shares>> Ledger::OpenPots() {
    std::vector<std::pair<std::string, Shares>> open;
    auto pots = db_.Prepare("SELECT pot_id FROM pots WHERE chips > 0 ORDER BY pot_id");
    while (pots.Step()) {
        // A pot row names the account it moved chips from or to; replaying them since the pot was
        // last empty gives each payer's stake.
        auto rows =
            db_.Prepare("SELECT delta, ref FROM ledger_entries WHERE pot_id = ? ORDER BY id");
        rows.Bind(1, pots.Text(0));
        std::int64_t balance = 0;
        std::vector<std::pair<std::string, std::int64_t>> stakes;
        while (rows.Step()) {
            const std::int64_t delta = rows.Int(0);
            const std::string ref = rows.Text(1);
            balance += delta;
            // At zero the pot is settled and earlier payments no longer count. If A pays in 50, 50
            // is paid out and B then pays 30, only B's 30 remains as a stake.
            if (balance == 0) {
                stakes.clear();
                continue;
            }
            if (ref.empty()) continue;  // a house fee
            auto stake = std::find_if(stakes.begin(), stakes.end(),
                                      [&](const auto& s) { return s.first == ref; });
            // A new payer goes to the end, so shares come out in the order of first payment.
            if (stake == stakes.end()) stake = stakes.insert(stakes.end(), {ref, 0});
            stake->second += delta;
        }
        Shares shares;
        for (const auto& [account, amount] : stakes) {
            // An account that took out more than it put in has no stake left: 50 in and 60 out
            // gives -10 and is dropped.
            if (amount > 0) shares.emplace_back(account, amount);
        }
        open.emplace_back(pots.Text(0), std::move(shares));
    }
    return open;
}

std::vector<LedgerEntry> Ledger::Entries(std::string_view account) {
    auto stmt = db_.Prepare(
        "SELECT id, at_ms, account_id, pot_id, delta, flow, reason, ref FROM ledger_entries WHERE "
        "account_id = ? "
        "ORDER BY id");
    stmt.Bind(1, account);
    std::vector<LedgerEntry> entries;
    while (stmt.Step()) {
        // The column numbers follow the SELECT list, so the two must change together. `pot_id` is
        // NULL in an account's entry and reads as an empty string.
        entries.push_back(LedgerEntry{stmt.Int(0), stmt.Int(1), stmt.Text(2), stmt.Text(3),
                                      stmt.Int(4), FlowFromName(stmt.Text(5)), stmt.Text(6),
                                      stmt.Text(7)});
    }
    return entries;
}

std::int64_t Ledger::SumOfBalances() {
    // SUM over no rows is NULL, which COALESCE turns into 0. The query yields one row even for an
    // empty table, so the result of Step needs no test.
    auto stmt = db_.Prepare("SELECT COALESCE(SUM(chips), 0) FROM balances");
    stmt.Step();
    return stmt.Int(0);
}

std::int64_t Ledger::SumOfPots() {
    auto stmt = db_.Prepare("SELECT COALESCE(SUM(chips), 0) FROM pots");
    stmt.Step();
    return stmt.Int(0);
}

// The sum keeps its sign: credits are positive, fees negative and transfers cancel to 0. Balances
// and pots together therefore equal credits plus fees: 1000 credited and 100 charged gives 1000 +
// (-100) = 900.
std::int64_t Ledger::SumOfFlow(Flow flow) {
    auto stmt = db_.Prepare("SELECT COALESCE(SUM(delta), 0) FROM ledger_entries WHERE flow = ?");
    stmt.Bind(1, FlowName(flow));
    stmt.Step();
    return stmt.Int(0);
}

}  // namespace corvanta::server
