#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta::server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One prepared statement. Bind by 1-based index, step, read columns by 0-based index.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view value);
    Statement& BindNull(int index);
    // True while a row is available; false once the statement is done.
    bool Step();
    // Runs to completion and resets, for statements that return no rows.
    void Run();
    void Reset();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };
    sqlite3* db_ = nullptr;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// The server's one SQLite file, in WAL mode. Every module adds its tables through Migrate.
class Database {
  public:
    // ":memory:" gives a private in-memory database (tests).
    explicit Database(const std::string& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement Prepare(std::string_view sql);
    void Execute(std::string_view sql);  // for fixed schema text only, never outside input

    // Applies the steps of `module` that this file has not seen yet, each in its own transaction,
    // and records how many have run. Steps are only ever appended to a module's list.
    void Migrate(std::string_view module, const std::vector<std::string>& steps);

    sqlite3* Handle() { return db_.get(); }

  private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

// BEGIN IMMEDIATE on construction; rolls back unless Commit() was called. Inside another
// transaction it is a savepoint, so a step that opens its own (a ledger credit) joins the caller's.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

  private:
    Database& db_;
    bool nested_ = false;
    bool done_ = false;
};

}  // namespace corvanta::server
