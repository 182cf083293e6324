/*
 * Wraps SQLite so that a failed call becomes a DatabaseError and handles are freed by their
 * owners. A Database opens and configures the connection, and hands out Statements that are bound,
 * stepped and read. Migrate brings a module's tables up to date, using a Transaction for each
 * step.
 */
#include "server/storage/database.hpp"

#include "server/storage/owner_only.hpp"

namespace corvanta::server {

namespace {

void Check(sqlite3* db, int rc, std::string_view what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr),
          "prepare");
    stmt_.reset(raw);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(db_, sqlite3_bind_int64(stmt_.get(), index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    const char* text = value.data() != nullptr ? value.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone by the time
    // the statement runs.
    Check(db_,
          sqlite3_bind_text(stmt_.get(), index, text, static_cast<int>(value.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(db_, sqlite3_bind_null(stmt_.get(), index), "bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Copied before the reset, because a later SQLite call may overwrite the message.
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt_.get());
    throw DatabaseError("step: " + message);
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    sqlite3_reset(stmt_.get());
    // A reset alone keeps the bound values; clearing them makes a forgotten Bind give NULL instead
    // of the value from the last run.
    sqlite3_clear_bindings(stmt_.get());
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_.get(), column);
}

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_.get(), column);
    // NULL reads as an empty string; use IsNull to tell the two apart.
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column)));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    // SQLite gives the journal files the database file's permissions.
    if (path != ":memory:") CreateOwnerOnlyFile(path);
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually returns a handle even when opening fails, so it is owned before the check and
    // gets closed if the constructor throws.
    db_.reset(raw);
    if (rc != SQLITE_OK)
        throw DatabaseError("open " + path + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory"));
    sqlite3_busy_timeout(raw, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    // SQLite keeps this setting per connection, not in the file, so it has to be set at every
    // opening.
    Execute("PRAGMA foreign_keys=ON");
    Execute(
        "CREATE TABLE IF NOT EXISTS schema_versions (module TEXT PRIMARY KEY, version INTEGER NOT "
        "NULL)");
}

Statement Database::Prepare(std::string_view sql) {
    return Statement(db_.get(), sql);
}

void Database::Execute(std::string_view sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_.get(), std::string(sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError("exec: " + message);
    }
}

void Database::Migrate(std::string_view module, const std::vector<std::string>& steps) {
    auto read = Prepare("SELECT version FROM schema_versions WHERE module = ?");
    read.Bind(1, module);
    const std::int64_t done = read.Step() ? read.Int(0) : 0;
    read.Reset();
    // With 2 steps recorded and 4 in the list, steps 2 and 3 (counted from 0) run and record
    // versions 3 and 4. The version is written in the step's own transaction, so a failed step
    // leaves neither behind and runs again next time.
    for (std::size_t i = static_cast<std::size_t>(done); i < steps.size(); ++i) {
        Transaction tx(*this);
        Execute(steps[i]);
        Prepare(
            "INSERT INTO schema_versions(module, version) VALUES(?, ?) "
            "ON CONFLICT(module) DO UPDATE SET version = excluded.version")
            .Bind(1, module)
            .Bind(2, static_cast<std::int64_t>(i + 1))
            .Run();
        tx.Commit();
    }
}

Transaction::Transaction(Database& db)
    : db_(db), nested_(sqlite3_get_autocommit(db.Handle()) == 0) {
    // Deeper levels can share the name, since SQLite takes the most recent savepoint with it.
    db_.Execute(nested_ ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (done_) return;
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so it needs the RELEASE too.
    const char* undo = nested_ ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK";
    // Ignores the result, because throwing from a destructor would end the program.
    sqlite3_exec(db_.Handle(), undo, nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    db_.Execute(nested_ ? "RELEASE nested" : "COMMIT");
    // Set only after the commit has succeeded, so a failed one is still rolled back.
    done_ = true;
}

}  // namespace corvanta::server
