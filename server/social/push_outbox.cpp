/*
 * Keeps each account's push settings and the notices recorded for it in two tables. Notify checks
 * the account's switch first and then adds a row stamped with the clock's time, so a notice is
 * stored only when the switch allows it. Notices reads those rows back in the order they were
 * added, and reading does not remove them.
 */
#include "server/social/push_outbox.hpp"

namespace corvanta::server {

PushOutbox::PushOutbox(Database& db, const Clock& clock) : db_(db), clock_(clock) {
    db_.Migrate(
        "social_push",
        {"CREATE TABLE push_devices (account TEXT PRIMARY KEY, token TEXT NOT NULL DEFAULT '',"
         " enabled INTEGER NOT NULL DEFAULT 1)",
         "CREATE TABLE push_outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL,"
         " kind TEXT NOT NULL, text TEXT NOT NULL, at_ms INTEGER NOT NULL)"});
}

// The upsert names only the token column, so saving a new token leaves an existing switch as it
// was. A first save creates the row with the switch on by default.
void PushOutbox::SaveToken(std::string_view account, std::string_view token) {
    db_.Prepare(
           "INSERT INTO push_devices (account, token) VALUES (?1, ?2)"
           " ON CONFLICT (account) DO UPDATE SET token = excluded.token")
        .Bind(1, account)
        .Bind(2, token)
        .Run();
}

// Works before any token is saved: the new row then takes the empty default token, and a later
// SaveToken fills it in without touching the switch.
void PushOutbox::SetEnabled(std::string_view account, bool enabled) {
    db_.Prepare(
           "INSERT INTO push_devices (account, enabled) VALUES (?1, ?2)"
           " ON CONFLICT (account) DO UPDATE SET enabled = excluded.enabled")
        .Bind(1, account)
        .Bind(2, std::int64_t{enabled ? 1 : 0})
        .Run();
}

bool PushOutbox::Enabled(std::string_view account) {
    auto stmt = db_.Prepare("SELECT enabled FROM push_devices WHERE account = ?1");
    stmt.Bind(1, account);
    // An account with no row counts as on, matching the column's default of 1.
    return !stmt.Step() || stmt.Int(0) != 0;
}

bool PushOutbox::Notify(std::string_view account, std::string_view kind, std::string_view text) {
    if (!Enabled(account)) return false;
    db_.Prepare("INSERT INTO push_outbox (account, kind, text, at_ms) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, account)
        .Bind(2, kind)
        .Bind(3, text)
        .Bind(4, clock_.NowMs())
        .Run();
    return true;
}

std::vector<PushNotice> PushOutbox::Notices(std::string_view account) {
    auto stmt =
        db_.Prepare("SELECT kind, text, at_ms FROM push_outbox WHERE account = ?1 ORDER BY id");
    stmt.Bind(1, account);
    std::vector<PushNotice> notices;
    while (stmt.Step())
        notices.push_back({std::string(account), stmt.Text(0), stmt.Text(1), stmt.Int(2)});
    return notices;
}

void PushOutbox::Forget(std::string_view account) {
    // Both deletes commit together, so a failure between them cannot leave notices behind for an
    // account whose device row is gone.
    Transaction tx(db_);
    db_.Prepare("DELETE FROM push_devices WHERE account = ?1").Bind(1, account).Run();
    db_.Prepare("DELETE FROM push_outbox WHERE account = ?1").Bind(1, account).Run();
    tx.Commit();
}

}  // namespace corvanta::server
